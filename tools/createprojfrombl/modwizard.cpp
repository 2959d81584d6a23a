/*
 * Turns variant values into SQL literals or bound parameters, and old GUIDs into the ids of rows
 * in a database. An old GUID is first mapped to a new one in the ImportContext; the id lookups
 * then select the row whose VLGUID holds that new GUID. So the mapping must be added and the row
 * written before an id is asked for. Requirements have a GUID map of their own, and requirement
 * types can fall back to a second, external map and database. The GetNew lookups show a message
 * and return -1 on failure, while the Find ones return an empty optional silently.
 */
#include "modwizard.h"

#include "importdata.h"

#include "helpviewer.h"
#include "repository/project/newproject.h"

#include "vb/conversions.h"

#include <QRegularExpression>

#include <cmath>

namespace createprojfrombl::modWizard {
namespace {

constexpr char16_t kPipeStandIn = 0x1A;
constexpr int kSingleDigits = 7;
constexpr int kDoubleDigits = 15;
constexpr double kCurrencyScale = 10000.0;

// One id lookup: its table, id column and the messages for a missing row and an unmapped GUID.
struct Lookup {
    const char16_t* table;
    const char16_t* idColumn;
    int32_t noRow;
    int32_t notMapped;
};

constexpr Lookup kReqTypes{u"vlRequirementTypes", u"ID", 20084, 20085};
constexpr Lookup kUsers{u"vlUsers", u"ID", 20086, 20087};
constexpr Lookup kGroups{u"vlUserGroups", u"ID", 20088, 20089};
constexpr Lookup kQueries{u"VlQueryDefinitions", u"ID", 20090, 20091};
constexpr Lookup kAttributes{u"vlUserDefinedFields", u"ID", 20092, 20093};
constexpr Lookup kListItems{u"vlUserDefinedListItems", u"ITEMID", 20094, 20095};
constexpr Lookup kDocuments{u"vlDocuments", u"ID", 20096, 20097};
constexpr Lookup kDocTypes{u"vlDocumentTypes", u"ID", 20098, 20099};
constexpr Lookup kRequirements{u"vlRequirements", u"ID", 20100, 20101};

// The id column is selected under its own name because findId reads it back by that name. The GUID
// passes through FormatSQLValue, which quotes it as text.
QString lookupSql(const Lookup& lookup, const QString& newGuid) {
    return QStringLiteral("SELECT ") + QString::fromUtf16(lookup.idColumn) + QStringLiteral(" ") + QStringLiteral(" FROM ") +
           Table(QString::fromUtf16(lookup.table)) + QStringLiteral(" WHERE ") + QStringLiteral("VLGUID") +
           QStringLiteral(" = ") + FormatSQLValue(com::Variant(newGuid));
}

// The row's id in `data`, or nothing.
std::optional<int32_t> findId(repository::DataServices& data, const Lookup& lookup, const QString& newGuid) {
    const com::Ptr<repository::DataRecordset> rows = importdata::openRecordset(data, lookupSql(lookup, newGuid), importdata::kLookup);
    // No row is a normal outcome here and shows no message; readId adds one for callers that need
    // it. If several rows match, the first one wins.
    if (rows->eof())
        return std::nullopt;
    rows->moveFirst();
    return vb::cLng(importdata::field(*rows, QString::fromUtf16(lookup.idColumn)));
}

// The row's id in `data`, or -1 after the no-row message.
int32_t readId(ImportContext& context, repository::DataServices& data, const Lookup& lookup, const QString& newGuid) {
    if (const std::optional<int32_t> id = findId(data, lookup, newGuid))
        return *id;
    context.showMessage(context.resourceText(lookup.noRow));
    return -1;
}

int32_t lookupId(ImportContext& context, repository::DataServices& data, const Lookup& lookup, GuidMap& map,
                 const QString& oldGuid) {
    const QString newGuid = map.item(oldGuid);
    // An empty mapping gets its own message, apart from the one for a mapped GUID without a row,
    // and the database is not queried.
    if (newGuid.isEmpty()) {
        context.showMessage(context.resourceText(lookup.notMapped));
        return -1;
    }
    return readId(context, data, lookup, newGuid);
}

// QString::number ignores the locale, so the decimal separator is a point, as SQL needs. The
// digits are significant digits: a Single 0.1 widens to 0.10000000149011612, and 7 digits bring it
// back to 0.1. Larger numbers take exponent form: 12345678 with 7 digits gives 1.234568e+07.
QString numberText(double value, int digits) {
    return QString::number(value, 'g', digits);
}

// "|" as U+001A.
QString storedText(QString text) {
    text.replace(u'|', QChar(kPipeStandIn));
    return text;
}

// Every single quote doubled; "|" as U+001A.
QString quotedText(const QString& text) {
    QString stored = storedText(text);
    // O'Brien becomes 'O''Brien' once the outer quotes are added. Those must come after the
    // doubling, or they would be doubled too.
    stored.replace(u'\'', QStringLiteral("''"));
    return u'\'' + stored + u'\'';
}

// The wall-clock date and time as they stand: no time zone is consulted.
QString dateText(const com::Variant& value) {
    const com::Date date = vb::cDate(value);
    return date.date().toString(QStringLiteral("yyyy-MM-dd")) + u' ' + date.time().toString(QStringLiteral("HH:mm:ss"));
}

// A number's literal, for the number types of FormatSQLValue.
QString numberLiteral(const com::Variant& value, int32_t code) {
    if (code == kInteger)
        return QString::number(vb::cInt(value));
    if (code == kLong)
        return QString::number(vb::cLng(value));
    if (code == kSingle)
        return numberText(double(vb::cSng(value)), kSingleDigits);
    // Currency is held as an integer count of ten-thousandths: scaled 12345 gives 1.2345.
    if (code == kCurrency)
        return numberText(double(vb::cCur(value).scaled) / kCurrencyScale, kDoubleDigits);
    // Reached by kDouble, the one number type not tested above.
    return numberText(vb::cDbl(value), kDoubleDigits);
}

}  // namespace

// The prefix Table() puts before each table name in the SQL built here. The string is created
// once, on first use, and handed out by reference.
const QString& TableMarker() {
    static const QString marker = QStringLiteral("\x05\x01\x06");
    return marker;
}

QString Table(const QString& name) {
    return TableMarker() + name;
}

QString GenerateGUID() {
    return repository::newGuid();
}

// The braces are required and hex digits may be of either case; the same GUID without braces is
// rejected.
bool IsGUIDText(const QString& text) {
    static const QRegularExpression shape(QStringLiteral(
        "^\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}$"));
    return shape.match(text).hasMatch();
}

// Text that is not a number gives 0 instead of reaching cLng, so the nullIfEmpty tests below treat
// it as empty.
int32_t ToLong(const com::Variant& value) {
    return vb::isNumeric(value) ? vb::cLng(value) : 0;
}

QString FormatSQLValue(const com::Variant& value, bool nullIfEmpty, int32_t type) {
    // kOwnType lets the variant's own type choose the form; another code forces it. A Long 5 is
    // written as 5, but as '5' when kText is passed.
    const int32_t code = type == kOwnType ? vb::varType(value) : type;
    switch (code) {
    case kInteger:
    case kLong:
    case kSingle:
    case kDouble:
    case kCurrency:
        // With nullIfEmpty a 0 is written as NULL; without it, as the number 0.
        if (nullIfEmpty && ToLong(value) == 0)
            return QStringLiteral("NULL");
        return numberLiteral(value, code);
    case kDate:
        // The ODBC timestamp escape, which the driver translates into the database's own date
        // syntax.
        return QStringLiteral("{ ts '") + dateText(value) + QStringLiteral("'}");
    case kText: {
        const QString text = vb::cStr(value);
        if (nullIfEmpty && text.isEmpty())
            return QStringLiteral("NULL");
        return quotedText(text);
    }
    case kBoolean:
        // Null is tested before cBool sees it, so a Null forced to kBoolean is written as 0 and
        // not as NULL.
        return !value.isNull() && vb::cBool(value) ? QStringLiteral("1") : QStringLiteral("0");
    default:
        // A type code not listed above becomes NULL without an error, whatever the value holds.
        return QStringLiteral("NULL");
    }
}

// The bound counterpart of FormatSQLValue, with the same choice of type and the same empty rules;
// a change to one belongs in the other. An invalid QVariant stands for NULL, as Qt SQL binds it.
QVariant SQLParameter(const com::Variant& value, bool nullIfEmpty, int32_t type) {
    const int32_t code = type == kOwnType ? vb::varType(value) : type;
    switch (code) {
    case kInteger:
    case kLong:
        if (nullIfEmpty && ToLong(value) == 0)
            return {};
        return QVariant(code == kInteger ? int(vb::cInt(value)) : int(vb::cLng(value)));
    case kSingle:
    case kDouble:
    case kCurrency:
        if (nullIfEmpty && ToLong(value) == 0)
            return {};
        // Goes through the literal's text so that a parameter carries the same rounded number as
        // the SQL form: a Single 0.1 is bound as 0.1, not as 0.10000000149011612.
        return QVariant(numberLiteral(value, code).toDouble());
    case kDate:
        // Bound as plain text, without the timestamp escape, which belongs to SQL text only.
        return QVariant(dateText(value));
    case kText: {
        const QString text = vb::cStr(value);
        if (nullIfEmpty && text.isEmpty())
            return {};
        // Single quotes stay single: a bound value is not parsed as SQL, so doubling them would
        // store both.
        return QVariant(storedText(text));
    }
    case kBoolean:
        return QVariant(!value.isNull() && vb::cBool(value) ? 1 : 0);
    default:
        return {};
    }
}

QString StripNulls(const QString& text) {
    QString out = text;
    // Removes each null character wherever it stands and keeps what follows: "ab", a null, "cd"
    // gives "abcd".
    out.remove(QChar(u'\0'));
    return out;
}

QString MapNewGUID(ImportContext& context, const QString& oldGuid) {
    QString newGuid;
    try {
        // A failed generation does not stop the caller: newGuid stays empty, is passed to the map
        // like that and is returned, so an empty result is the only sign of failure.
        newGuid = GenerateGUID();
    } catch (const com::Error&) {
    }
    context.guidMap.add(oldGuid, newGuid);
    return newGuid;
}

QString MapNewReqGUID(ImportContext& context, const QString& oldGuid) {
    QString newGuid;
    try {
        newGuid = GenerateGUID();
    } catch (const com::Error&) {
    }
    // Requirements go into reqGuidMap, which GetNewReqID and IsReqGUIDMapped read. A GUID added
    // here is not found through guidMap.
    context.reqGuidMap.add(oldGuid, newGuid);
    return newGuid;
}

bool MapGUID(ImportContext& context, const QString& oldGuid, const QString& newGuid) {
    return context.guidMap.add(oldGuid, newGuid);
}

QString GetMappedGUID(ImportContext& context, const QString& oldGuid) {
    return context.guidMap.item(oldGuid);
}

bool IsGUIDMapped(ImportContext& context, const QString& oldGuid) {
    // Mapped means mapped to a non-empty GUID.
    return !context.guidMap.item(oldGuid).isEmpty();
}

bool IsReqGUIDMapped(ImportContext& context, const QString& oldGuid) {
    return !context.reqGuidMap.item(oldGuid).isEmpty();
}

bool IsExtReqTypeGUIDMapped(ImportContext& context, const QString& oldGuid) {
    // Keys are looked up in upper case, so whoever fills this map must store them that way. With
    // no external map the answer is false.
    return context.extReqTypeGuidMap && !context.extReqTypeGuidMap->value(oldGuid.toUpper()).isEmpty();
}

int32_t GetNewReqTypeID(ImportContext& context, repository::DataServices& data, const QString& oldGuid) {
    // The context's own mapping wins over the external one, and each is paired with its database:
    // guidMap with `data`, the external map with extDataServices. A new GUID looked up in the
    // other database would not find its row.
    if (IsGUIDMapped(context, oldGuid))
        return readId(context, data, kReqTypes, context.guidMap.find(oldGuid));
    if (!IsExtReqTypeGUIDMapped(context, oldGuid)) {
        context.showMessage(context.resourceText(kReqTypes.notMapped));
        return -1;
    }
    // An external mapping without an open external database is reported as a missing row.
    if (!context.extDataServices) {
        context.showMessage(context.resourceText(kReqTypes.noRow));
        return -1;
    }
    // The external map can be dereferenced here because IsExtReqTypeGUIDMapped has already found
    // it present.
    return readId(context, *context.extDataServices, kReqTypes, context.extReqTypeGuidMap->value(oldGuid.toUpper()));
}

int32_t GetNewUserID(ImportContext& context, repository::DataServices& data, const QString& oldGuid) {
    return lookupId(context, data, kUsers, context.guidMap, oldGuid);
}
int32_t GetNewGroupID(ImportContext& context, repository::DataServices& data, const QString& oldGuid) {
    return lookupId(context, data, kGroups, context.guidMap, oldGuid);
}
int32_t GetNewQefID(ImportContext& context, repository::DataServices& data, const QString& oldGuid) {
    return lookupId(context, data, kQueries, context.guidMap, oldGuid);
}
int32_t GetNewAttrID(ImportContext& context, repository::DataServices& data, const QString& oldGuid) {
    return lookupId(context, data, kAttributes, context.guidMap, oldGuid);
}
int32_t GetNewLVID(ImportContext& context, repository::DataServices& data, const QString& oldGuid) {
    return lookupId(context, data, kListItems, context.guidMap, oldGuid);
}
int32_t GetNewDocID(ImportContext& context, repository::DataServices& data, const QString& oldGuid) {
    return lookupId(context, data, kDocuments, context.guidMap, oldGuid);
}
int32_t GetNewDocTypeID(ImportContext& context, repository::DataServices& data, const QString& oldGuid) {
    return lookupId(context, data, kDocTypes, context.guidMap, oldGuid);
}
int32_t GetNewReqID(ImportContext& context, repository::DataServices& data, const QString& oldGuid) {
    return lookupId(context, data, kRequirements, context.reqGuidMap, oldGuid);
}
// Takes the new GUID, already mapped, and so needs no context, unlike FindUserID, which maps the
// old one itself.
std::optional<int32_t> FindReqID(repository::DataServices& data, const QString& newGuid) {
    return findId(data, kRequirements, newGuid);
}
std::optional<int32_t> FindUserID(ImportContext& context, repository::DataServices& data, const QString& oldGuid) {
    const QString newGuid = context.guidMap.item(oldGuid);
    // An unmapped GUID and a mapped one without a row give the same empty answer.
    return newGuid.isEmpty() ? std::nullopt : findId(data, kUsers, newGuid);
}

int32_t GetAdministratorID(repository::DataServices& data, int32_t projectId) {
    const QString users = Table(QStringLiteral("vlUsers"));
    const QString groups = Table(QStringLiteral("vlUserGroups"));
    const QString projectUsers = Table(QStringLiteral("vlProjectUsers"));
    // Joins users to their group and the group to the project, so a user counts only if the group
    // named Administrators is assigned to this project.
    const QString sql = QStringLiteral("SELECT  ") + users + QStringLiteral(".ID,") + users + QStringLiteral(".ACTIVE FROM ") +
                        users + QStringLiteral(", ") + groups + QStringLiteral(", ") + projectUsers + QStringLiteral(" WHERE ") +
                        users + QStringLiteral(".GROUPID = ") + groups + QStringLiteral(".ID AND ") + groups +
                        QStringLiteral(".ID = ") + projectUsers + QStringLiteral(".USERGROUPID AND ") + projectUsers +
                        QStringLiteral(".PROJECTID = ") + FormatSQLValue(com::Variant(projectId)) + QStringLiteral(" AND ") +
                        groups + QStringLiteral(".NAME = 'Administrators'");
    // The first active member, whatever order the rows come in.
    for (const com::Ptr<repository::DataRecordset> rows = importdata::getRecordset(data, sql); !rows->eof(); rows->moveNext()) {
        // Fields are read by position: 0 is ID and 1 is ACTIVE, in the order of the SELECT list. A
        // Null ACTIVE counts as inactive.
        const com::Variant active = importdata::field(*rows, 1);
        if (!active.isNull() && vb::cBool(active))
            return vb::cLng(importdata::field(*rows, 0));
    }
    // No active administrator gives -1 without a message, so the caller has to report it.
    return -1;
}

com::Ptr<com::Dispatchable> GetHelpObject() {
    return common::helpViewer();
}

}  // namespace createprojfrombl::modWizard
