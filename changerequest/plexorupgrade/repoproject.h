#pragma once

#include "com/dispatch.h"

#include <QString>

#include <memory>
#include <vector>

namespace plexorupgrade {

// One repository project the change-request database names ("repoproject" record). While it
// holds a project this tool opened, its release closes that project.
class RepoProject {
public:
    RepoProject() = default;
    ~RepoProject();
    RepoProject(const RepoProject&) = delete;
    RepoProject& operator=(const RepoProject&) = delete;

    QString name;
    QString path;
    QString qkRepo;

    bool loggedInVeltra() const { return m_loggedIn; }
    const com::Ptr<com::Dispatchable>& veltraProject() const { return m_project; }
    void setLoggedOff() { m_loggedIn = false; }
    void setVeltraProject(com::Ptr<com::Dispatchable> project);

private:
    bool m_loggedIn = false;
    com::Ptr<com::Dispatchable> m_project;
};

using RepoProjects = std::vector<std::unique_ptr<RepoProject>>;

// The change-request record being processed: its "id" and the name in "RepoProject".
struct DVRecord {
    QString id;
    QString repoProject;
};

}  // namespace plexorupgrade
