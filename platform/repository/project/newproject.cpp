#include "repository/project/newproject.h"

#include "repository/database/database.h"
#include "repository/database/errors.h"
#include "repository/database/schemamanager.h"

#include <QUuid>

namespace repository {
namespace {

int32_t groupKey(Database& db, const QString& name) {
    const QVariant key = db.scalar(QStringLiteral("SELECT ID FROM VLUSERGROUPS WHERE NAME = ? ORDER BY ID"), {name});
    if (key.isValid())
        return key.toInt();
    const int32_t id = db.nextKey(QStringLiteral("Group"));
    db.run(QStringLiteral("INSERT INTO VLUSERGROUPS (ID, NAME, VLGUID) VALUES (?, ?, ?)"), {id, name, newGuid()});
    return id;
}

}  // namespace

QString newGuid() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

QDateTime wallClockNow() {
    const QDateTime now = QDateTime::currentDateTime();
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()), Qt::UTC);
}

CreatedProject createProjectRows(Database& db, const NewProject& project) {
    if (project.name.trimmed().isEmpty())
        throw DbError(dberr::Unspecified, QStringLiteral("A project needs a name."));
    schema::ensure(db);
    Transaction transaction(db);
    CreatedProject created;
    created.projectKey = db.nextKey(QStringLiteral("Project"));
    created.guid = newGuid();
    created.administratorsGroupKey = groupKey(db, QStringLiteral("Administrators"));
    created.usersGroupKey = groupKey(db, QStringLiteral("Users"));

    const QVariant existingUser =
        db.scalar(QStringLiteral("SELECT ID FROM VLUSERS WHERE LOGINNAME = ? ORDER BY ID"), {project.creatorLogin});
    if (existingUser.isValid()) {
        created.creatorUserKey = existingUser.toInt();
    } else {
        created.creatorUserKey = db.nextKey(QStringLiteral("User"));
        db.run(QStringLiteral("INSERT INTO VLUSERS (ID, VLGUID, LOGINNAME, PASSWORD, ACTIVE, FULLNAME, GROUPID) VALUES (?, ?, ?, ?, 1, ?, ?)"),
               {created.creatorUserKey, newGuid(), project.creatorLogin,
                project.creatorStoredPassword.isEmpty() ? QVariant() : QVariant(project.creatorStoredPassword),
                project.creatorFullName, created.administratorsGroupKey});
    }

    db.run(QStringLiteral("INSERT INTO VLPROJECTS (ID, VLGUID, NAME, PREFIX, DESCRIPTION, FLAGS, DOCUMENTWORDFORMAT, SECURITYENABLED, "
                          "AUTHORID, VERSIONNUMBER, VERSIONLABEL, VERSIONUSERID, VERSIONDATETIME, VERSIONREASON) "
                          "VALUES (?, ?, ?, ?, ?, 16, 1, 0, ?, '1.0000', '', ?, ?, ?)"),
           {created.projectKey, created.guid, project.name, project.prefix, project.description, created.creatorUserKey,
            created.creatorUserKey, wallClockNow(), QStringLiteral("Project created")});
    created.rootPackageKey = db.nextKey(QStringLiteral("Package"));
    db.run(QStringLiteral("INSERT INTO VLPACKAGES (ID, PROJECTID, PARENTID, NAME, DESCRIPTION, VLGUID) VALUES (?, ?, NULL, ?, '', ?)"),
           {created.rootPackageKey, created.projectKey, project.name, newGuid()});
    for (const auto& [group, rights] : {std::pair{created.administratorsGroupKey, 255}, std::pair{created.usersGroupKey, 7}})
        db.run(QStringLiteral("INSERT INTO VLPROJECTUSERS (PROJECTID, USERGROUPID, ACCESSRIGHTS) VALUES (?, ?, ?)"),
               {created.projectKey, group, rights});
    transaction.commit();
    return created;
}

}  // namespace repository
