#pragma once

#include "notification/xmlreader/project.h"
#include "notification/xmlreader/projects.h"

#include "com/dispatch.h"

namespace notification::reader {

// The settings library's entry object: the project list (read once and kept
// until Refresh) and single projects built from a project file's path.
class Application final : public com::AutomationObject<Application> {
public:
    static constexpr com::Guid kClsid = com::Guid::literal("{2244CF07-AD11-4A70-BF1B-0DED6C87ABF7}");

    // projects.xml in the machine-wide settings folder (settingsFolder()).
    Application();
    explicit Application(QString configFolder) : m_folder(std::move(configFolder)) {}

    // A load that fails is not kept: the next call reads projects.xml again.
    com::Ptr<Projects> getProjects();
    void refresh() { m_projects = nullptr; }
    com::Ptr<Project> getProject(const QString& vlsPath) const;

    static const com::DispatchTable& dispatchTable();

private:
    QString m_folder;
    com::Ptr<Projects> m_projects;
};

}  // namespace notification::reader
