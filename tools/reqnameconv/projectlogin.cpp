/*
 * Finds the login for a conversion, either by checking a typed administrator or by picking one
 * when none was typed. Both queries go from the project's assigned groups to the users in them,
 * over a database opened for that one call. The registry setting is consulted only when a project
 * has no users.
 */
#include "projectlogin.h"

#include "opendatabase.h"

#include "repository/dataservices/datarecordset.h"
#include "repository/generalservices/restricted.h"
#include "win/registry.h"

using namespace Qt::StringLiterals;

namespace reqnameconv {
namespace {

const QString kPreferencesKey = u"Software\\Sefton Software\\Veltra\\4.0\\Preferences"_s;
const QString kFallbackUserValue = u"NameConversionUser"_s;
const QString kAdministrators = u"ADMINISTRATORS"_s;

}  // namespace

std::optional<ProjectLogin::Accepted> ProjectLogin::validAdminUser(const QString& connection, int32_t projectKey,
                                                                   const QString& typedUser, const QString& typedPassword) {
    // A blank name is refused before any database is opened.
    if (typedUser.trimmed().isEmpty())
        return std::nullopt;
    const OpenDatabase data(connection);
    const QString u = kTableMarker + u"vlUsers"_s;
    const QString g = kTableMarker + u"vlUserGroups"_s;
    const QString p = kTableMarker + u"vlProjectUsers"_s;
    com::Variant status;
    // A user qualifies through the group: the group must be assigned to this project and the user
    // must belong to it. The column order matters, since the loop below reads the values by
    // position.
    const auto rows = data->getRecordset(u"SELECT u.id, u.password, g.name, u.loginname FROM "_s + u + u" u, "_s + g + u" g, "_s
                                             + p + u" pu WHERE u.groupid = g.id AND pu.usergroupid = g.id AND pu.projectid="_s
                                             + QString::number(projectKey),
                                         status, com::Variant(), com::Variant());
    const repository::Restricted restricted;
    // Group and login name are compared in upper case here, so the result does not depend on the
    // database's collation. A row whose password does not verify does not end the search; the loop
    // goes on to the next match.
    for (; !rows->eof(); rows->moveNext()) {
        if (rows->value(2).toString().toUpper() != kAdministrators
            || rows->value(3).toString().toUpper() != typedUser.toUpper())
            continue;
        const com::Variant stored = rows->value(1);
        if (restricted.verifyPassword(stored.isNull() ? QString() : stored.toString(), typedPassword))
            return Accepted{typedUser.trimmed(), typedPassword.trimmed()};
    }
    return std::nullopt;
}

QString ProjectLogin::anyProjectUser(const QString& connection, int32_t projectKey) {
    const OpenDatabase data(connection);
    const QString u = kTableMarker + u"vlUsers"_s;
    const QString g = kTableMarker + u"vlUserGroups"_s;
    const QString p = kTableMarker + u"vlProjectUsers"_s;
    com::Variant status;
    // The statement has no ORDER BY, so which user comes first is up to the database. Callers can
    // rely only on getting some user of the project.
    const auto rows = data->getRecordset(u"SELECT loginname FROM "_s + u + u", "_s + g + u", "_s + p + u" WHERE "_s + u
                                             + u".groupid = "_s + g + u".id AND "_s + g + u".id = "_s + p
                                             + u".usergroupid AND "_s + p + u".projectid =  "_s + QString::number(projectKey),
                                         status, com::Variant(), com::Variant());
    // An empty recordset has no row to read a login name from, so the setting decides instead.
    if (rows->bof() && rows->eof())
        return fallbackUser();
    return rows->value(0).toString();
}

QString ProjectLogin::fallbackUser() {
    // A missing value becomes an empty string and blanks are trimmed, so a setting that is absent,
    // empty or only spaces gives "temp", while " converter " gives "converter".
    const QString configured =
        win::readString(win::HKEY_CURRENT_USER, kPreferencesKey, kFallbackUserValue).value_or(QString()).trimmed();
    return configured.isEmpty() ? QString::fromUtf16(kDefaultFallbackUser) : configured;
}

}  // namespace reqnameconv
