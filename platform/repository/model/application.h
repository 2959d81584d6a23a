#pragma once

#include "repository/model/modelobject.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace repository {

class GUI;
class Project;
class Projects;
class Resource;
class ServerInformation;

// Veltra40.Application: the root of the model. Opens projects and keeps a list of the open
// ones. The list does not own them (a Project owns its Application), so a project closes when
// its last reference goes or CloseProject is called.
class Application final : public ModelObject<Application> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Application";
    static constexpr int32_t kClassId = 1;

    Application();
    ~Application() override;

    // OpenProject(value, valueKind 1 = project-file path, user, password, flags, relatedOption).
    // Flags: 0 normal, 1 no user interface, 2 exclusive access requested, 4 read-only open.
    // Related option: 1 open every related project, 2 none, 3 those marked to connect at open.
    com::Ptr<Project> openProject(const com::Variant& value, std::optional<int32_t> valueKind,
                                  std::optional<QString> user, std::optional<QString> password,
                                  std::optional<int32_t> flags, std::optional<int32_t> relatedOption);
    com::Ptr<ServerInformation> serverInformation();
    com::Ptr<GUI> gui();
    com::Ptr<Projects> projects();
    // Project(value, kind): kind 3 = an open project by GUID, 2 = by position.
    com::Ptr<Project> project(const com::Variant& value, int32_t kind);
    // CloseProject(ref, kind): kind 3 = GUID text, 5 = the Project object.
    void closeProject(const com::Variant& reference, int32_t kind);
    // An empty Veltra40.Resource, filled by its Initialize.
    com::Ptr<Resource> createResource();
    QString credits() const;
    void creditsSpoken();

    // The description of a refused logon (0x8004088B); a setting callers compare against.
    QString logonRefusalDescription() const { return m_logonRefusal; }
    void setLogonRefusalDescription(const QString& text) { m_logonRefusal = text; }
    // How often CreditsSpoken was called (what a person would have heard).
    int32_t creditsSpokenCount() const { return m_creditsSpoken; }

    // The open projects, in opening order (Projects collection, ThisProject of contexts).
    std::vector<com::Ptr<Project>> openProjects() const;
    com::Ptr<Project> findOpenProject(const QString& guid) const;
    com::Ptr<Project> findOpenProjectByPath(const QString& vlsPath) const;
    void registerProject(Project* project);
    void unregisterProject(Project* project) noexcept;

    static const com::DispatchTable& dispatchTable();

private:
    std::vector<Project*> m_open;  // observers; each Project removes itself when it closes
    QString m_logonRefusal;
    int32_t m_creditsSpoken = 0;
};

}  // namespace repository
