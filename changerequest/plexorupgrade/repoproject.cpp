/*
 * Closes a held project with CloseProject when its record is destroyed, but only while the
 * logged-in flag is set; an error from that close is swallowed.
 */
#include "repoproject.h"

#include "com/error.h"
#include "vb/errobject.h"

namespace plexorupgrade {

RepoProject::~RepoProject() {
    if (!m_loggedIn || !m_project)
        return;
    vb::ErrorGuard keep;
    try {
        com::callMethod(*m_project, u"CloseProject");
    } catch (const com::Error&) {
    }
    m_loggedIn = false;
}

void RepoProject::setVeltraProject(com::Ptr<com::Dispatchable> project) {
    m_project = std::move(project);
    m_loggedIn = bool(m_project);
}

}  // namespace plexorupgrade
