#pragma once

#include "com/eventsinks.h"
#include "repository/model/applicationsettings.h"
#include "repository/model/bridgedinterfaces.h"
#include "repository/model/faultswitches.h"
#include "repository/model/modelobject.h"
#include "repository/model/projectlocks.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace repository {

class Catalog;
class CatalogItem;
class Errors;
class GUI;
class Project;
class Projects;
class Properties;
class Resource;
class ServerInformation;

// Veltra40.Application: the root of the model. Opens projects and keeps a list of the open
// ones. The list does not own them (a Project owns its Application), so a project closes when
// its last reference goes or CloseProject is called.
class Application final : public ModelObject<Application, IApplication> {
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
    // OpenProjectProperties(path, 1): the project file's "SecurityEnabled" ("1"/"0") and
    // "ProjectName", read without a logon; Nothing when the file opens no project.
    com::Ptr<Properties> openProjectProperties(const com::Variant& path, std::optional<int32_t> kind);
    // TqLogin(caller, path, projectName, user, password, notSecured, readWrite, extra): opens the
    // project as OpenProject(path, 1, user, password, 0, 3). The caller text, the project name and
    // `extra` are not used; `notSecured` never skips the password check of a secured project.
    com::Ptr<Project> tqLogin(const com::Variant& caller, const QString& path, const com::Variant& projectName,
                              const QString& user, const QString& password, std::optional<bool> notSecured,
                              std::optional<bool> readWrite, std::optional<com::Variant> extra);
    // DisplayLogon(path, 1, ...): opens a related project with the credentials of this
    // application's first open project (no logon window); the project that gave them keeps it
    // open. Nothing when no project is open or the logon is refused.
    com::Ptr<Project> displayLogon(const com::Variant& path, std::optional<int32_t> kind, std::optional<int32_t> option1,
                                   std::optional<int32_t> option2, std::optional<int32_t> option3,
                                   std::optional<int32_t> option4);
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
    com::Ptr<Errors> errors();
    // The projects this account's user opened (per user in the registry).
    com::Ptr<Catalog> personalCatalog();
    // ForceToDie / CloseServer: close every open project and end the application's work; every
    // later call of a member raises 0x80040800 (a new application comes from Veltra40.connector).
    com::Variant forceToDie();
    void closeServer();
    bool isEnded() const { return m_ended; }
    // The GUI-application object a web session hands over before opening; stored only.
    com::Variant veltraGuiApplication() const { return m_guiApplication; }
    void setVeltraGuiApplication(const com::Variant& value) { m_guiApplication = value; }

    // Command("", {caller key, project file, caller name, 1}, ""): opens the project for a
    // trusted caller (trustedcallers.h) as the user its entry names, without that user's
    // password; element 3 other than 1 opens read-only. Nothing for a caller that is not
    // admitted; 0x8004088B when the trusted-caller settings may be read by others.
    com::Ptr<Project> command(const QString& name, const com::Variant& arguments, std::optional<QString> options);
    // LockProject(project, 5 | GUID, 3): the lock id (projectlocks.h); 0x80040482 while another
    // holder has the project's lock. UnlockProject(id, project, kind): an unknown id does nothing.
    QString lockProject(const com::Variant& project, int32_t kind);
    void unlockProject(const QString& id, const com::Variant& project, int32_t kind);

    // The description of a refused logon (0x8004088B); a setting callers compare against.
    QString logonRefusalDescription() const { return m_logonRefusal; }
    void setLogonRefusalDescription(const QString& text) { m_logonRefusal = text; }
    // How often CreditsSpoken was called (what a person would have heard).
    int32_t creditsSpokenCount() const { return m_creditsSpoken; }

    // The open projects, in opening order (Projects collection, ThisProject of contexts).
    // The process's most recently created application that has not ended (Veltra40.connector).
    static com::Ptr<Application> running();

    // Logon refusals injected by tests (FaultSwitches::refuseLogons).
    FaultSwitches& faults() { return m_faults; }

    std::vector<com::Ptr<Project>> openProjects() const;
    com::Ptr<Project> findOpenProject(const QString& guid) const;
    com::Ptr<Project> findOpenProjectByPath(const QString& vlsPath) const;
    void registerProject(Project* project);
    void unregisterProject(Project* project) noexcept;

    // Action events (applicationevents.cpp): (code, subCode, text, object, key, flags) to every
    // advised sink, synchronously, only while EventRaiseEnabled is True; a sink's failure is
    // dropped. Code 8 follows every committed change of requirement types and attributes.
    static constexpr int32_t kActionStructureChanged = 8;
    bool eventRaiseEnabled() const { return m_eventRaiseEnabled; }
    void setEventRaiseEnabled(bool enabled);
    int32_t advise(com::Ptr<com::Dispatchable> sink);
    void unadvise(int32_t cookie);
    // PublishAction raises Action with the values given.
    void publishAction(int32_t code, int32_t subCode, const QString& text, const com::Variant& object, int32_t key,
                       int32_t flags);
    void raiseAction(int32_t code, const com::Variant& object = com::Variant(), int32_t key = 0);

    // The members the bridges reach (applicationedits.cpp), in the interface's order.
    // CompareVersionNumber: -1, 0 or 1 as the dotted numbers compare (a missing part is 0).
    com::Variant compareVersionNumber(QString& first, QString& second) const;
    com::Ptr<com::Dispatchable> wordUtility() const { return {}; }
    // IsValidLock / IsProjectLocked / ProjectLockCount / AreProjectsLocked: the locks this
    // application holds (LockProject).
    bool isValidLock(const QString& id, const com::Variant& project, int32_t kind) const;
    bool isProjectLocked(const com::Variant& project, int32_t kind) const;
    bool areProjectsLocked() const { return !m_locks.empty(); }
    int32_t projectLockCount(const com::Variant& project, int32_t kind) const;
    com::Ptr<CatalogItem> personalCatalogItem(const com::Variant& value, std::optional<int32_t> kind);
    // The application has no custom types of its own (they are the projects').
    com::Ptr<com::Dispatchable> customTypes() const { return {}; }
    com::Ptr<com::Dispatchable> customType(const com::Variant&, std::optional<int32_t>) const { return {}; }
    // VeltraGUIApplication as an object (Nothing when none was handed over).
    com::Ptr<com::Dispatchable> veltraGuiApplicationObject() const;
    int32_t flags() const { return m_settings.flags; }
    void setFlags(int32_t flags) { m_settings.flags = flags; }
    QString uid() const { return m_settings.uid; }
    void setUid(const QString& uid) { m_settings.uid = uid; }
    void setPassword(const QString& password) { m_settings.password = password; }
    QString version() const;
    int32_t versionMajor() const;
    int32_t versionMinor() const;
    int32_t versionRevision() const;
    com::Ptr<Application> application() { return com::Ptr<Application>(this); }
    bool isServerOpen() const { return !m_ended; }
    // ExtendedHelp(topic, ...) and CreateProject(...): recorded only (callsRecorded).
    void extendedHelp(const QString& topic, const QString&, const QString&, const QString&, const QString&);
    void createProject(const QString& path, const QString&, const QString&, const QString&, int32_t, const QString&,
                       const QString&, const QString&, const QString&, const QString&, bool);
    // GetCurrentProjectUsers(project): the users of the open project the GUID or path names
    // (the first open project for ""); Nothing when none is open.
    com::Ptr<Properties> getCurrentProjectUsers(QString& project);
    com::Ptr<Project> displayLogon2(const com::Variant& path, std::optional<int32_t> kind, std::optional<int32_t> option1,
                                    std::optional<int32_t> option2, std::optional<int32_t> option3,
                                    std::optional<int32_t> option4, std::optional<int32_t> option5);
    // Decrypt(text, ...): the model keeps no encrypted texts; the text comes back as given.
    QString decrypt(const QString& text, const com::Variant&, std::optional<int32_t>) const { return text; }
    // GetFIPSKey(key) writes the stored key into key, SetFIPSKey(key) stores it; both answer True.
    com::Variant getFipsKey(com::Variant& key) const;
    com::Variant setFipsKey(com::Variant& key);
    bool servicing() const { return !m_settings.servicingValue.isEmpty(); }
    void setServicingValue(const QString& value) { m_settings.servicingValue = value; }
    bool isInvalid() const { return m_ended; }
    QString autoLoginUser() const { return m_settings.autoLoginUser; }
    com::Variant setAutoLoginUser(const QString& user);
    QString autoLoginPassword() const { return m_settings.autoLoginPassword; }
    com::Variant setAutoLoginPassword(const QString& password);
    bool autoLoginIntegrated() const { return m_settings.autoLoginIntegrated; }
    com::Variant setAutoLoginIntegrated(bool integrated);
    com::Variant setConnectToExternalProjects(bool connect);
    bool connectToExternalProjects() const { return m_settings.connectToExternalProjects; }
    com::Variant setLogonOptions(int32_t options);
    // The environment's user and domain (USER / USERDOMAIN), home folder and variables.
    QString environmentUser() const;
    QString environmentDomain() const;
    bool flag5c() const { return false; }
    bool externalProjectNoShowPrompt() const { return false; }
    QString environmentHomePath() const;
    QString systemEnvironmentVariable(const QString& name) const;
    // VlOptFlg(bit): whether the logon options (SetVlLogonOpt) have the bit.
    com::Variant logonOptionFlag(int32_t bit) const;
    bool externalProjectAutoConnect() const { return m_settings.externalProjectAutoConnect; }
    void setExternalProjectAutoConnect(bool connect) { m_settings.externalProjectAutoConnect = connect; }
    void setLogonCanceled(bool canceled) { m_settings.logonCanceled = canceled; }
    com::Variant logonCanceled() const { return m_settings.logonCanceled; }
    bool userLdapValid() const { return false; }
    // The members recorded and not acted on, by name, in calling order.
    const std::vector<QString>& callsRecorded() const { return m_recorded; }

    static const com::DispatchTable& dispatchTable();

private:
    // Raises 0x80040800 once the application has ended.
    void requireAlive(const char* member) const;
    // The project a (value, kind) pair names: kind 3 an open project's GUID, 5 the object.
    com::Ptr<Project> projectOf(const com::Variant& reference, int32_t kind, const char* member) const;

    std::vector<Project*> m_open;  // observers; each Project removes itself when it closes
    QString m_logonRefusal;
    int32_t m_creditsSpoken = 0;
    FaultSwitches m_faults;
    com::Ptr<Errors> m_errors;
    com::Variant m_guiApplication;
    bool m_ended = false;
    bool m_eventRaiseEnabled = false;
    com::EventSinks m_actionSinks;
    ProjectLocks m_locks;
    ApplicationSettings m_settings;
    std::vector<QString> m_recorded;
};

}  // namespace repository
