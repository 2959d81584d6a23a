/*
 * Answers automation queries about the model and the running process, turns numeric codes into
 * names and describes objects it knows only through late binding. Process facts are read afresh at
 * each call, code conversions go through the shared codeName tables, and version comparison is
 * passed to the Application this object holds. Apart from the list that autoCompactDatabase
 * appends to, the methods leave this object's own fields unchanged, so they can be called in any
 * order.
 */
#include "repository/model/serverinformation.h"

#include "com/datetext.h"
#include "com/dispatch.h"
#include "com/error.h"
#include "repository/database/schema.h"
#include "repository/model/codenames.h"
#include "repository/model/versionnumber.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

#include <unistd.h>

namespace repository {

namespace {

// Linux keeps /proc/self/exe as a link to the running binary, so the result does not depend on the
// working directory. For /opt/v/bin/app, filename() gives "app" and path() gives "/opt/v/bin".
QString executable() { return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(); }

// A member of an object reached late-bound, Empty when it has none.
com::Variant memberOf(com::Dispatchable& object, const char16_t* name) {
    // Only com::Error becomes Empty; other exception types still reach the caller. A member that
    // exists but fails with com::Error therefore looks the same as a missing one.
    try {
        return com::getProperty(object, name);
    } catch (const com::Error&) {
        return {};
    }
}

}  // namespace

QString ServerInformation::title() const { return QStringLiteral("Veltra"); }
QString ServerInformation::companyName() const { return QStringLiteral("Sefton"); }
QString ServerInformation::productName() const { return QStringLiteral("Veltra"); }
QString ServerInformation::filename() const { return QFileInfo(executable()).fileName(); }
QString ServerInformation::fileDescription() const { return QStringLiteral("Veltra40 automation model"); }
QString ServerInformation::path() const { return QFileInfo(executable()).absolutePath(); }
QString ServerInformation::versionCompatibleDBSchema() const { return QString::number(schema::currentVersion); }
// The kernel's id of the calling thread, so the answer differs between threads; on the main thread
// it equals the process id.
int32_t ServerInformation::threadId() const { return int32_t(::gettid()); }
// The cast of a null instance is null too, so this is also true while no application object
// exists.
bool ServerInformation::unattendedApp() const { return !qobject_cast<QGuiApplication*>(QCoreApplication::instance()); }

QString ServerInformation::convClassId(int32_t code) const { return codeName(CodeTable::ClassId, code); }
QString ServerInformation::convEventType(int32_t code) const { return codeName(CodeTable::EventType, code); }
QString ServerInformation::convContextState(int32_t code) const { return codeName(CodeTable::ContextState, code); }
QString ServerInformation::convAttrValueDataType(int32_t code) const { return codeName(CodeTable::AttrValueDataType, code); }
QString ServerInformation::convRelationshipDirection(int32_t code) const { return codeName(CodeTable::RelationshipDirection, code); }
QString ServerInformation::convRelationshipType(int32_t code) const { return codeName(CodeTable::RelationshipType, code); }
int32_t ServerInformation::convRelationshipDirectionToType(int32_t direction) const { return relationshipTypeOfDirection(direction); }
QString ServerInformation::convQueryBaseType(int32_t code) const { return codeName(CodeTable::QueryBaseType, code); }
QString ServerInformation::convEventSubType(int32_t code) const { return codeName(CodeTable::EventSubType, code); }
QString ServerInformation::convEventDataType(int32_t code) const { return codeName(CodeTable::EventDataType, code); }
QString ServerInformation::convRequirementWeight(int32_t code) const { return codeName(CodeTable::RequirementWeight, code); }
QString ServerInformation::convViewVisibility(int32_t code) const { return codeName(CodeTable::ViewVisibility, code); }
QString ServerInformation::convViewType(int32_t code) const { return codeName(CodeTable::ViewType, code); }
// Return and parameter types share the ValueType table, so a change to its names shows in both
// conversions.
QString ServerInformation::convReturnType(int32_t code) const { return codeName(CodeTable::ValueType, code); }
QString ServerInformation::convParamType(int32_t code) const { return codeName(CodeTable::ValueType, code); }
QString ServerInformation::convDatabaseType(int32_t code) const { return codeName(CodeTable::DatabaseType, code); }
QString ServerInformation::convReqTypesColor(int32_t code) const { return codeName(CodeTable::ReqTypeColor, code); }
QString ServerInformation::convReqTypesStyle(int32_t code) const { return codeName(CodeTable::ReqTypeStyle, code); }
QString ServerInformation::convProjectFlags(int32_t code) const { return codeName(CodeTable::ProjectFlags, code); }
QString ServerInformation::convDiscEmailConfigStatus(int32_t code) const { return codeName(CodeTable::DiscussionEMailStatus, code); }

// Joins two lookups as "<class>: <rights>"; an unnamed code in either one raises the error, so no
// half-built text is returned.
QString ServerInformation::convPermissions(int32_t rights, int32_t objectClass) const {
    return codeName(CodeTable::PermissionClass, objectClass) + QStringLiteral(": ") + codeName(CodeTable::Permissions, rights);
}

QString ServerInformation::objectBlurb(const com::Variant& object) const {
    // A variant that holds no object, such as a number, ends up as a null pointer here and is
    // described as "Nothing" as well.
    const com::Ptr<com::Dispatchable> target = object.isObject() ? object.toObject() : com::Ptr<com::Dispatchable>();
    if (!target)
        return QStringLiteral("Nothing");
    QString text = memberOf(*target, u"ClassName").toString();
    if (const com::Variant key = memberOf(*target, u"Key"); !key.isEmpty())
        text += u' ' + key.toString();
    // Label is asked for only when Name comes back Empty. With ClassName "C", Key 12 and Name "N"
    // the text is "C 12: N"; without a Key it is "C: N".
    com::Variant name = memberOf(*target, u"Name");
    if (name.isEmpty())
        name = memberOf(*target, u"Label");
    if (!name.isEmpty())
        text += QStringLiteral(": ") + name.toString();
    return text;
}

// Blank text such as "  " counts as no version and gives the first number; otherwise the text is
// passed on untrimmed.
QString ServerInformation::getNextVersionNumber(const QString& current) const {
    return current.trimmed().isEmpty() ? firstVersionNumber() : followingVersionNumber(current);
}

// Both texts are taken by value, so nothing the Application does to them reaches the caller's
// strings.
com::Variant ServerInformation::compareVersionNumber(QString first, QString second) const {
    return m_application->compareVersionNumber(first, second);
}

// Only the path enters the record; the four flags are ignored.
bool ServerInformation::autoCompactDatabase(const QString& path, bool, bool, bool, bool) {
    m_recorded.push_back(QStringLiteral("AutoCompactDatabase %1").arg(path));
    return true;
}

void ServerInformation::convertDate(const QString& text, int32_t& year, int32_t& month, int32_t& day, int32_t& hour,
                                    int32_t& minute, int32_t& second) const {
    // Parsing comes before the first assignment, which is what leaves all six outputs untouched
    // when the text is refused. For 5 March 2024, 14:07:09 they become 2024, 3, 5, 14, 7 and 9.
    const std::optional<com::Date> date = com::parseDate(text);
    if (!date)
        throw com::Error(com::kErrTypeMismatch, QStringLiteral("Veltra40.ServerInformation.ConvertDate"),
                         QStringLiteral("\"%1\" is not a date.").arg(text));
    const QDateTime value = date->toDateTime();
    year = value.date().year();
    month = value.date().month();
    day = value.date().day();
    hour = value.time().hour();
    minute = value.time().minute();
    second = value.time().second();
}

}  // namespace repository
