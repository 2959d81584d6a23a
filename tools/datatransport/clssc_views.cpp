// Query definitions and views, with the keys inside a view's property text.
#include "clssc.h"

#include "modprojectmove.h"
#include "recordfields.h"
#include "viewproperties.h"


#include "vb/collection.h"
#include "vb/conversions.h"

namespace datatransport {
namespace {

using repository::DataRecordset;
using repository::TypedValue;

const QString kAttributeKeys = QStringLiteral("attributeKeys");
const QString kColumnWidths = QStringLiteral("columnWidths");
const QString kExternalProject = QStringLiteral("externalProjectID");
const QString kExternalProjectHoriz = QStringLiteral("externalProjectIDHoriz");
const QString kHorizReqTypeKey = QStringLiteral("horizReqTypeKey");
const QString kDictionaryLetter = QStringLiteral("d");
constexpr int32_t kUnparsable = 5;  // invalid procedure call or argument


}  // namespace

// Tests only that the entry for the chosen axis exists; its value is not compared with a pointer
// key. Text that parses without settings gives false, and so does a com::Error, after it has been
// reported.
bool clsSC::IsExternalProjectInString(const QString& properties, bool horizontal) {
    try {
        const ParsedProperties parsed = parseViewProperties(properties);
        return parsed.settings && viewSetting(*parsed.settings, horizontal ? kExternalProjectHoriz : kExternalProject);
    } catch (const com::Error& e) {
        modProjectMove::ReportError(m_move, QStringLiteral("IsExternalProjectInString"), e);
        return false;
    }
}

// Changes the entries of the parsed settings in place and then writes the text from parsed.result,
// so settings without an entry handled here come back as they were parsed. A com::Error on the way
// is reported as a notice and the caller gets the original text back.
QString clsSC::ConvertViewProperties(const QString& properties) {
    try {
        const ParsedProperties parsed = parseViewProperties(properties);
        // Thrown to reach the catch below, which hands back the unread text unchanged.
        if (!parsed.result)
            throw com::Error(kUnparsable, QStringLiteral("clsSC"),
                             QStringLiteral("The view properties cannot be read: %1").arg(properties));
        if (!parsed.settings)
            return parsed.result->settingsText();
        scripting::Dictionary& settings = *parsed.settings;
        const KeyMaps& maps = m_move.keyMaps;
        // A key without a mapping keeps its value.
        const auto mapped = [this](const clsKeys& map, const com::Variant& value) -> com::Variant {
            // Text that is not a number cannot be a key, so it passes through. With 3 mapped to
            // 17, a value of 3 becomes 17, while 4 without a mapping stays 4.
            if (!vb::isNumeric(value))
                return value;
            const int32_t key = GetNewKey(map, QString::number(vb::cLng(value)));
            return key > 0 ? com::Variant(key) : value;
        };
        if (const auto e = viewSetting(settings, kAttributeKeys)) {
            if (const auto items = com::objectAs<vb::Collection>(e->value())) {
                // The list is rebuilt from new TypedValue objects and swapped in as a whole, so
                // the old collection is not altered while it is being read.
                const auto converted = vb::Collection::create();
                const int32_t count = items->count();
                // A VB collection counts from 1, so the last item is at count.
                for (int32_t i = 1; i <= count; ++i) {
                    const auto x = com::objectAs<TypedValue>(items->item(com::Variant(i)));
                    // Items that are not typed values are left out of the new list.
                    if (!x)
                        continue;
                    auto y = com::makeObject<TypedValue>();
                    // The type letter and the attachment go across unchanged; only the value is a
                    // key.
                    y->setTypeLetter(x->typeLetter());
                    y->setAttachment(x->attachment());
                    y->setValue(mapped(maps.FieldKeyMap, x->value()));
                    converted->add(com::Variant(y));
                }
                e->setValue(com::Variant(converted));
            }
        }
        // The entry is converted only when its type letter marks it as a dictionary.
        if (const auto e = viewSetting(settings, kColumnWidths); e && e->typeLetter() == kDictionaryLetter) {
            const auto widths = com::objectAs<scripting::Dictionary>(e->value());
            if (widths && widths->count() > 0) {
                // The field ids are the keys of this dictionary, so it is filled anew. Renaming in
                // place could meet an id not yet converted, as when 3 becomes 4 while the old 4 is
                // still there.
                const auto converted = com::makeObject<scripting::Dictionary>();
                for (const com::Variant& id : widths->keyList()) {
                    const com::Variant width = widths->item(id);
                    const com::Variant newId = mapped(maps.FieldKeyMap, id);
                    // The new id is stored as text, whether it was mapped or kept.
                    converted->add(com::Variant(vb::cStr(newId)), width);
                }
                e->setValue(com::Variant(converted));
            }
        }
        if (const auto e = viewSetting(settings, kExternalProject))
            e->setValue(mapped(maps.ExtProjectKeyMap, e->value()));
        // The horizontal requirement type is mapped only when no horizontal external project is
        // set. With one set, the type belongs to that other project and ReqTypeKeyMap of this move
        // does not apply; VlViews keeps the same rule for its columns.
        if (const auto e = viewSetting(settings, kExternalProjectHoriz))
            e->setValue(mapped(maps.ExtProjectKeyMap, e->value()));
        else if (const auto e = viewSetting(settings, kHorizReqTypeKey))
            e->setValue(mapped(maps.ReqTypeKeyMap, e->value()));
        return parsed.result->settingsText();
    } catch (const com::Error& e) {
        modProjectMove::ReportNotice(m_move, QStringLiteral("ConvertViewProperties"), e);
        return properties;
    }
}

// PROJECTID comes from the destination project file, not from a key map, and the query text is
// emptied. VlViews looks up its query ids in QueryKeyMap, so the mappings of the queries must be
// there before the views are converted.
void clsSC::VlQueryDefinitions(RecordsetRef& oDestRS, RecordsetRef&) {
    try {
        DataRecordset& row = *oDestRS;
        giveNewKey(row, QStringLiteral("ID"), QStringLiteral("Query"), m_move.keyMaps.QueryKeyMap);
        remap(row, QStringLiteral("QUERYUSERID"), m_move.keyMaps.UserKeyMap);
        setFieldValue(row, QStringLiteral("QUERYSTRING"), QString());
        setFieldValue(row, QStringLiteral("PROJECTID"),
                      m_move.destProjectFile->keyValue(QStringLiteral("Project"), QStringLiteral("Key")));
    } catch (const com::Error& e) {
        modProjectMove::ReportError(m_move, QStringLiteral("clsSC - VlQueryDefinitions"), e);
    }
}

// The property text is taken from keptViewProperties, not from the row, so it must belong to this
// row when the method is called. There is no catch here: an error from the row access goes on to
// the caller.
void clsSC::VlViews(RecordsetRef& oDestRS, RecordsetRef&) {
    DataRecordset& row = *oDestRS;
    const QString& properties = m_move.keptViewProperties;
    giveNewKey(row, QStringLiteral("ID"), QStringLiteral("View"), m_move.keyMaps.ViewKeyMap);
    remap(row, QStringLiteral("VIEWUSERID"), m_move.keyMaps.UserKeyMap);
    remap(row, QStringLiteral("PROJECTID"), m_move.keyMaps.ProjectKeyMap);
    // Converts one requirement type column. Null, empty, zero and negative values stay, and so
    // does a type whose axis shows an external project. A type without a mapping keeps its old
    // key.
    const auto requirementType = [&](const QString& column, bool horizontal) {
        const com::Variant value = fieldValue(row, column);
        if (isNullOrEmpty(value))
            return;
        const int32_t type = wholeOf(value);
        if (type <= 0 || IsExternalProjectInString(properties, horizontal))
            return;
        const int32_t mapped = GetNewKey(m_move.keyMaps.ReqTypeKeyMap, QString::number(type));
        setFieldValue(row, column, mapped != 0 ? mapped : type);
    };
    requirementType(QStringLiteral("REQUIREMENTTYPEID"), false);
    requirementType(QStringLiteral("SECONDARYREQTYPEID"), true);
    // A query id without a mapping above 0 keeps its value.
    for (const QString& column : {QStringLiteral("QUERYID"), QStringLiteral("SECONDARYQUERYID")}) {
        const int32_t query = GetNewKey(m_move.keyMaps.QueryKeyMap, textOrEmpty(fieldValue(row, column)));
        if (query > 0)
            setFieldValue(row, column, query);
    }
    // A null column with no kept text stays null instead of turning into an empty string.
    if (!properties.isEmpty() || !fieldValue(row, QStringLiteral("PROPERTIES")).isNull())
        setFieldValue(row, QStringLiteral("PROPERTIES"), ConvertViewProperties(properties));
}

}  // namespace datatransport
