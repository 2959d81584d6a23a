#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace repository {

class Database;

// A new, empty project in a project database.
struct NewProject {
    QString name;
    QString prefix;
    QString description {};
    QString creatorLogin = QStringLiteral("admin");
    QString creatorFullName = QStringLiteral("Administrator");
    // The stored form (VLUSERS.PASSWORD) of the creator's password, written for a new user only;
    // empty for none.
    QString creatorStoredPassword {};
};

struct CreatedProject {
    int32_t projectKey = 0;
    QString guid;
    int32_t rootPackageKey = 0;
    int32_t administratorsGroupKey = 0;
    int32_t usersGroupKey = 0;
    int32_t creatorUserKey = 0;
};

// Creates, in one transaction: the schema when the database is empty; the project row
// (FLAGS 16, SECURITYENABLED 0, version "1.0000"); its root package named after the project;
// the groups "Administrators" (holding the creator's user) and "Users", with the project's
// rights rows. A database that holds projects already keeps its groups and users: the new
// project only adds its own rows and links the existing groups.
CreatedProject createProjectRows(Database& database, const NewProject& project);

// A new GUID text, 38 characters with braces, upper case.
QString newGuid();

// The current local wall-clock time, as the layer carries it (Qt::UTC spec, no zone shift).
QDateTime wallClockNow();

}  // namespace repository
