/*
 * Turns numeric codes into display names through constant tables of code and name. codeName picks
 * the table and one of two readings: named looks for one exact code, while bitNames takes the code
 * as a set of flags and joins their names. Both end in raiseUnknown for a code they cannot name
 * completely, so a caller gets a full name or an error, never an empty or partial text. Attribute
 * data types are the exception in source: their names come from the type catalog after a range
 * check here.
 */
#include "repository/model/codenames.h"

#include "com/error.h"
#include "repository/model/typecatalog.h"

#include <QStringList>

#include <span>
#include <utility>

namespace repository {

namespace {

using Entry = std::pair<int32_t, const char*>;

constexpr Entry kClassIds[] = {
    {1, "Application"}, {2, "Project"}, {3, "Requirement"}, {4, "Requirements"}, {5, "ReqType"}, {6, "ReqTypes"},
    {7, "Attr"}, {8, "Attrs"}, {9, "AttrValue"}, {10, "AttrValues"}, {11, "ListItem"}, {12, "ListItemValue"},
    {13, "Relationship"}, {14, "Revision"}, {15, "Document"}, {16, "DocType"}, {17, "Package"}, {18, "View"},
    {19, "Query"}, {20, "User"}, {21, "Group"}, {22, "Discussion"}, {23, "RelatedProjectContext"},
    {24, "ServerInformation"}};
// The codes have gaps: 5 to 7 are not held and raise. Names are read as Latin-1, so a new entry in
// these tables must keep to that character set.
constexpr Entry kEventTypes[] = {{1, "Project opened"}, {2, "Project closed"}, {3, "Requirement saved"},
                                 {4, "Requirement deleted"}, {8, "Project structure changed"}};
constexpr Entry kContextStates[] = {{0, "Not connected"}, {1, "Connected"}};
constexpr Entry kDirections[] = {{1, "To"}, {2, "From"}, {3, "Parent"}, {4, "Child"}};
constexpr Entry kRelationshipTypes[] = {{0, "Trace"}, {1, "Hierarchy"}};
constexpr Entry kQueryBaseTypes[] = {{1, "Requirements"}, {2, "Documents"}, {3, "Discussions"}};
constexpr Entry kEventSubTypes[] = {{0, "None"}, {1, "Added"}, {2, "Changed"}, {3, "Deleted"}};
constexpr Entry kEventDataTypes[] = {{0, "None"}, {1, "Number"}, {2, "Text"}, {3, "Object"}};
// Each code in a bit table must be a single distinct bit, because bitNames tests the entries one
// by one and adds up what it recognised.
constexpr Entry kWeightBits[] = {{1, "Core"}, {2, "Document and version data"}, {4, "Attribute values"},
                                 {8, "Traces"}, {16, "Hierarchy"}, {32, "Revisions"}};
constexpr Entry kViewVisibilities[] = {{0, "Project-wide"}, {1, "Personal"}};
constexpr Entry kViewTypes[] = {{1, "Attribute Matrix"}, {2, "Traceability Matrix"}, {3, "Traceability Tree"}};
// Matched as whole codes, not as flags: 8192 gives "Array", but 8192 + 8 = 8200 equals no entry
// and raises.
constexpr Entry kValueTypes[] = {{0, "Empty"},  {1, "Null"},    {2, "Integer"}, {3, "Long"},     {4, "Single"},
                                 {5, "Double"}, {6, "Currency"}, {7, "Date"},   {8, "String"},   {9, "Object"},
                                 {10, "Error"}, {11, "Boolean"}, {12, "Variant"}, {17, "Byte"}, {8192, "Array"}};
constexpr Entry kDatabaseTypes[] = {{1, "SQLite"}, {2, "PostgreSQL"}};
constexpr Entry kPermissionBits[] = {{1, "Read"}, {2, "Write"}, {4, "Create"}, {8, "Delete"}, {16, "Security"}};
constexpr Entry kPermissionClasses[] = {{1, "Project"}, {2, "Requirement type"}, {3, "Document type"},
                                        {4, "Attribute"}, {5, "Package"}};
constexpr Entry kColors[] = {{0, "Black"},      {1, "Blue"},        {2, "Green"},          {3, "Cyan"},
                             {4, "Red"},        {5, "Magenta"},     {6, "Yellow"},         {7, "White"},
                             {8, "Gray"},       {9, "Light Blue"},  {10, "Light Green"},   {11, "Light Cyan"},
                             {12, "Light Red"}, {13, "Light Magenta"}, {14, "Light Yellow"}, {15, "Bright White"}};
constexpr Entry kStyleBits[] = {{1, "Bold"}, {2, "Italic"}, {4, "Underline"}, {8, "Strikethrough"}};
// Bits 4 and 8 have no entry here, so 17 gives "Document text editing, AES-128 encryption" while 5
// raises for its bit 4.
constexpr Entry kProjectFlagBits[] = {{1, "Document text editing"}, {2, "Track changes refused"}, {16, "AES-128 encryption"}};
constexpr Entry kEMailStatuses[] = {{0, "Ready"}, {1, "Disabled for the project"}, {5, "Outbound mail needs configuring"}};

// Being noreturn lets named and codeName end in this call without a return value after it.
[[noreturn]] void raiseUnknown(int32_t code) {
    throw com::Error(com::kErrInvalidProcedureCall, QStringLiteral("Veltra40.ServerInformation"),
                     QStringLiteral("The code %1 has no name here.").arg(code));
}

// Scans from the front and returns the first match, so with a duplicate code the later entry would
// never be seen. The tables are short and need not be sorted.
QString named(std::span<const Entry> entries, int32_t code) {
    for (const auto& [value, name] : entries)
        if (value == code)
            return QString::fromLatin1(name);
    raiseUnknown(code);
}

// The names of the bits set, joined by ", "; `none` for 0.
QString bitNames(std::span<const Entry> bits, int32_t code, const char* none) {
    // Zero sets no bit and would otherwise come out as an empty text; the wording differs by
    // table, such as "Everything" for weights and "Normal" for styles.
    if (code == 0)
        return QString::fromLatin1(none);
    QStringList names;
    // Collects the bits that found a name. For permissions, code 5 matches 1 and 4, known becomes
    // 5 and the result is "Read, Create", in table order.
    int32_t known = 0;
    for (const auto& [bit, name] : bits)
        if (code & bit) {
            names << QString::fromLatin1(name);
            known |= bit;
        }
    // A bit without an entry leaves known short of the code. Permission code 33 yields known = 1,
    // so it raises rather than passing for plain "Read".
    if (known != code)
        raiseUnknown(code);
    return names.join(QStringLiteral(", "));
}

}  // namespace

QString codeName(CodeTable table, int32_t code) {
    // There is no default label, so a compiler that checks enum switches can report a new
    // CodeTable value that has no case.
    switch (table) {
    case CodeTable::ClassId: return named(kClassIds, code);
    case CodeTable::EventType: return named(kEventTypes, code);
    case CodeTable::ContextState: return named(kContextStates, code);
    case CodeTable::AttrValueDataType:
        // Accepts the range from SingleList to Time plus MultiList, which is tested by itself so
        // that it passes even outside that range. The check comes first so that an unknown code
        // raises the same error as in the other tables.
        if (code < datatype::SingleList || (code > datatype::Time && code != datatype::MultiList))
            raiseUnknown(code);
        return datatype::name(code);
    case CodeTable::RelationshipDirection: return named(kDirections, code);
    case CodeTable::RelationshipType: return named(kRelationshipTypes, code);
    case CodeTable::QueryBaseType: return named(kQueryBaseTypes, code);
    case CodeTable::EventSubType: return named(kEventSubTypes, code);
    case CodeTable::EventDataType: return named(kEventDataTypes, code);
    case CodeTable::RequirementWeight: return bitNames(kWeightBits, code, "Everything");
    case CodeTable::ViewVisibility: return named(kViewVisibilities, code);
    case CodeTable::ViewType: return named(kViewTypes, code);
    case CodeTable::ValueType: return named(kValueTypes, code);
    case CodeTable::DatabaseType: return named(kDatabaseTypes, code);
    case CodeTable::Permissions: return bitNames(kPermissionBits, code, "None");
    case CodeTable::PermissionClass: return named(kPermissionClasses, code);
    case CodeTable::ReqTypeColor: return named(kColors, code);
    case CodeTable::ReqTypeStyle: return bitNames(kStyleBits, code, "Normal");
    case CodeTable::ProjectFlags: return bitNames(kProjectFlagBits, code, "None");
    case CodeTable::DiscussionEMailStatus: return named(kEMailStatuses, code);
    }
    // Reached only when table holds a number that is none of the enumerators, for instance after a
    // cast.
    raiseUnknown(code);
}

int32_t relationshipTypeOfDirection(int32_t direction) {
    // Called only for its check; the name is dropped. Without it, direction 0 would count as a
    // trace and 9 as a hierarchy.
    named(kDirections, direction);
    // Relies on the numbering in kDirections: 2 (From) gives 0, a trace, and 3 (Parent) gives 1, a
    // hierarchy.
    return direction <= 2 ? 0 : 1;
}

}  // namespace repository
