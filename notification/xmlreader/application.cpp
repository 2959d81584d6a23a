#include "notification/xmlreader/application.h"

#include <QFileInfo>

#include <dlfcn.h>

namespace notification::reader {

namespace {

// The folder of the file this code was loaded from (the component library).
QString libraryFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&libraryFolder), &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

}  // namespace

Application::Application() : m_folder(libraryFolder()) {}

com::Ptr<Projects> Application::getProjects() {
    if (m_projects)
        return m_projects;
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
