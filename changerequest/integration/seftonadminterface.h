#pragma once

#include "com/latebound.h"

#include <QString>

namespace plexorintegration {

// The administration project that ties a repository project to a change-request database,
// opened through "Kadminserver.AdminServer". Opening it is a lookup, not a logon: the
// repository and tracker logons that follow check the credentials.
class SeftonAdmInterface {
public:
    // Opens the administration project of the path (a new server each call): False when no
    // server can be had, 22011 when it gives no project. The name is kept as given.
    bool logon(const QString& projectName, const QString& projectPath, const QString& userName,
               const QString& password);
    void logoff();
    QString projectName() const { return m_projectName; }
    QString projectPath() const { return m_projectPath; }
    // 22026 when the project belongs to another database (letter case aside); when its name is
    // the given one, the repository project path (22019 when none) and True; otherwise False.
    bool getVeltraProjectInfos(const QString& dvDatabase, const QString& dvDatabasePath,
                               const QString& repositoryProjectName, const QString& repositoryPath,
                               QString& ylProjectName, QString& ylPath);
    // The project's database and its set; True when it names a database.
    bool getDovrelDatabaseInfos(QString& dvDatabase, QString& dvDatabaseSet);

private:
    const com::LateBound& project(const char* member) const;

    com::LateBound m_server;
    com::LateBound m_project;
    QString m_projectName;
    QString m_projectPath;
};

}  // namespace plexorintegration
