#pragma once

#include "com/dispatch.h"

#include <QString>

namespace plexorsetup {

// The administration project a repository project belongs to, through
// "Kadminserver.AdminServer". `logon` is a lookup of the project file, not an authentication:
// the tracker and repository logons check the credentials.
class SeftonAdmInterface {
public:
    void logoff();
    // Opens the administration project at `projectPath`; True when it opened.
    bool logon(const QString& projectPath);
    // The administration project's database and database set; True when the name is set.
    bool getDovrelDatabaseInfos(QString& databaseName, QString& databaseSetName) const;
    // The repository project's user (1031) and the administration project its data-source
    // text names (1032); the password is always empty.
    bool getVeltraInfos(const com::Ptr<com::Dispatchable>& project, QString& name, QString& path, QString& userName,
                        QString& password) const;

private:
    com::Ptr<com::Dispatchable> m_server;
    com::Ptr<com::Dispatchable> m_project;
};

}  // namespace plexorsetup
