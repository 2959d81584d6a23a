/*
 * Hands the project list and single projects to automation callers; the list is held in m_projects
 * until a refresh drops it, while a single project is built anew on each call.
 */
#include "notification/xmlreader/application.h"

#include "notification/shared/programfolders.h"

namespace notification::reader {

Application::Application() : m_folder(settingsFolder()) {}

com::Ptr<Projects> Application::getProjects() {
    if (m_projects)
        return m_projects;
    // Held in a local until buildProjects has returned, so that an exception leaves m_projects
    // empty.
    auto projects = com::makeObject<Projects>(m_folder);
    projects->buildProjects();
    m_projects = projects;
    return m_projects;
}

com::Ptr<Project> Application::getProject(const QString& vlsPath) const {
    auto project = com::makeObject<Project>();
    project->buildProject(vlsPath);
    return project;
}

const com::DispatchTable& Application::dispatchTable() {
    using A = Application;
    static const auto table = com::DispatchTable::of<A>(QStringLiteral("Application"))
                                  .method("getProjects", &A::getProjects)
                                  .method("Refresh", &A::refresh)
                                  .method("getProject", &A::getProject);
    return table;
}

}  // namespace notification::reader
