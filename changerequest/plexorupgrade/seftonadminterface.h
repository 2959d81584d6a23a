#pragma once

#include "repoproject.h"

#include "com/dispatch.h"

#include <QString>

namespace plexorupgrade {

// The administration project of the upgrade, through the older administration repository
// "HeskExtension.HeskRepository". Opening it is a lookup, not an authentication.
class SeftonAdmInterface {
public:
    ~SeftonAdmInterface();
    SeftonAdmInterface() = default;
    SeftonAdmInterface(const SeftonAdmInterface&) = delete;
    SeftonAdmInterface& operator=(const SeftonAdmInterface&) = delete;

    void logoff();
    // Opens the administration project at `path` (access 1, then 0); False when it does not
    // open or the repository refuses (0x80040210).
    bool logon(const QString& projectName, const QString& path, const QString& userName, const QString& password);
    // Sets the project's Path from the administration project's list (names without case).
    bool getVeltraProjectInfos(RepoProject& project) const;
    // The change-request database and path (22006 when the project names none).
    bool getDovrelDatabaseInfos(QString& databaseName, QString& path) const;

private:
    com::Ptr<com::Dispatchable> m_repository;
    com::Ptr<com::Dispatchable> m_project;
};

}  // namespace plexorupgrade
