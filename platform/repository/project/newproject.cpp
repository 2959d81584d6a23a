/*
 * Writes the rows of a new, empty project. createProjectRows() makes sure of the schema, then, in
 * one transaction, draws keys and inserts the project, its root package and its group rights,
 * reusing groups and a creator that already exist. Rows are written in the order in which they
 * need each other's keys. GUID texts and the local time come from two small functions that other
 * code can call as well.
 */
#include "repository/project/newproject.h"

#include "repository/database/database.h"
#include "repository/database/errors.h"
#include "repository/database/schemamanager.h"

#include <QUuid>

#include <algorithm>
#include <ctime>

namespace repository {
namespace {

// Looks the group up by name and inserts it only when absent. If several share the name, the
// lowest ID is taken, so repeated calls agree.
int32_t groupKey(Database& db, const QString& name) {
    const QVariant key = db.scalar(QStringLiteral("SELECT ID FROM VLUSERGROUPS WHERE NAME = ? ORDER BY ID"), {name});
    if (key.isValid())
        return key.toInt();
    const int32_t id = db.nextKey(QStringLiteral("Group"));
    db.run(QStringLiteral("INSERT INTO VLUSERGROUPS (ID, NAME, VLGUID) VALUES (?, ?, ?)"), {id, name, newGuid()});
    return id;
}

}  // namespace

// QUuid writes its hex digits in lower case, hence the conversion.
QString newGuid() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

// The C library's local time: the wall clock of QDateTime::currentDateTime without its
// conversion through the time-zone rules (about 4 us a call, a save's largest part after its
// statements).
QDateTime wallClockNow() {
    constexpr int kLastSecond = 59;  // a leap second reads as the one before it
    constexpr int kYearBase = 1900;  // struct tm counts years from 1900 and months from 0
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // If the C library cannot convert the time, Qt's clock is used, cut to whole seconds to match
    // the normal path.
    if (!localtime_r(&now, &local)) {
        const QDateTime qtNow = QDateTime::currentDateTime();
        return QDateTime(qtNow.date(), QTime(qtNow.time().hour(), qtNow.time().minute(), qtNow.time().second()), Qt::UTC);
    }
    // A tm_year of 124 and a tm_mon of 0 give January 2024. Second 60 is lowered to 59 because
    // QTime rejects it. The UTC label keeps Qt from shifting the local hours.
    return QDateTime(QDate(local.tm_year + kYearBase, local.tm_mon + 1, local.tm_mday),
                     QTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, kLastSecond)), Qt::UTC);
}

CreatedProject createProjectRows(Database& db, const NewProject& project) {
    // Checked before the database is touched, so a blank name leaves no trace.
    if (project.name.trimmed().isEmpty())
        throw DbError(dberr::Unspecified, QStringLiteral("A project needs a name."));
    // The lookups below need the tables, so this comes ahead of them and before the transaction
    // begins.
    schema::ensure(db);
    Transaction transaction(db);
    CreatedProject created;
    created.projectKey = db.nextKey(QStringLiteral("Project"));
    created.guid = newGuid();
    created.administratorsGroupKey = groupKey(db, QStringLiteral("Administrators"));
    created.usersGroupKey = groupKey(db, QStringLiteral("Users"));

    const QVariant existingUser =
        db.scalar(QStringLiteral("SELECT ID FROM VLUSERS WHERE LOGINNAME = ? ORDER BY ID"), {project.creatorLogin});
    // A user found by login keeps the stored name, password and group; the creator's other values
    // apply to a new row only.
    if (existingUser.isValid()) {
        created.creatorUserKey = existingUser.toInt();
    } else {
        // An empty stored password is written as NULL, not as an empty string.
        created.creatorUserKey = db.nextKey(QStringLiteral("User"));
        db.run(QStringLiteral("INSERT INTO VLUSERS (ID, VLGUID, LOGINNAME, PASSWORD, ACTIVE, FULLNAME, GROUPID) VALUES (?, ?, ?, ?, 1, ?, ?)"),
               {created.creatorUserKey, newGuid(), project.creatorLogin,
                project.creatorStoredPassword.isEmpty() ? QVariant() : QVariant(project.creatorStoredPassword),
                project.creatorFullName, created.administratorsGroupKey});
    }

    // The creator's key is bound twice, as author and as user of the first version.
    db.run(QStringLiteral("INSERT INTO VLPROJECTS (ID, VLGUID, NAME, PREFIX, DESCRIPTION, FLAGS, DOCUMENTWORDFORMAT, SECURITYENABLED, "
                          "AUTHORID, VERSIONNUMBER, VERSIONLABEL, VERSIONUSERID, VERSIONDATETIME, VERSIONREASON) "
                          "VALUES (?, ?, ?, ?, ?, 16, 1, 0, ?, '1.0000', '', ?, ?, ?)"),
           {created.projectKey, created.guid, project.name, project.prefix, project.description, created.creatorUserKey,
            created.creatorUserKey, wallClockNow(), QStringLiteral("Project created")});
    // The root package has no parent, and its row needs the project key drawn above.
    created.rootPackageKey = db.nextKey(QStringLiteral("Package"));
    db.run(QStringLiteral("INSERT INTO VLPACKAGES (ID, PROJECTID, PARENTID, NAME, DESCRIPTION, VLGUID) VALUES (?, ?, NULL, ?, '', ?)"),
           {created.rootPackageKey, created.projectKey, project.name, newGuid()});
    // Both groups get a rights row for this project, 255 for administrators and 7 for users,
    // whether the groups were just created or found.
    for (const auto& [group, rights] : {std::pair{created.administratorsGroupKey, 255}, std::pair{created.usersGroupKey, 7}})
        db.run(QStringLiteral("INSERT INTO VLPROJECTUSERS (PROJECTID, USERGROUPID, ACCESSRIGHTS) VALUES (?, ?, ?)"),
               {created.projectKey, group, rights});
    // Nothing above lasts without this commit.
    transaction.commit();
    return created;
}

}  // namespace repository
