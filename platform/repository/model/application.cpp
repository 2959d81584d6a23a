/*
 * Implements the root object of the automation model: it opens, finds and closes projects and
 * hands out the objects that hang off the application. Open projects enter and leave m_open
 * through registerProject and unregisterProject, and the lookups by GUID and by path search that
 * list. A process-wide list of applications lets running() find one that has not ended.
 * closeServer closes the projects and marks the application as ended, after which members guarded
 * by requireAlive raise an error that names the member called.
 */
#include "repository/model/application.h"

#include "repository/model/catalog.h"
#include "repository/model/errors.h"
#include "repository/model/gui.h"
#include "repository/model/modelerrors.h"
#include "repository/model/pathtext.h"
#include "repository/model/project.h"
#include "repository/model/projectopener.h"
#include "repository/model/projects.h"
#include "repository/model/properties.h"
#include "repository/model/resource.h"
#include "repository/model/serverinformation.h"

#include <algorithm>
#include <mutex>

namespace repository {

namespace {

// The live applications of the process, oldest first (observers).
struct RunningApplications {
    // Guards list; the constructor, the destructor and running() each take it.
    std::mutex mutex;
    // Plain pointers that keep nothing alive: an application adds itself when built and removes
    // itself when destroyed.
    std::vector<Application*> list;
};

// Never destroyed: applications held by other static objects end after it would have.
RunningApplications& runningApplications() {
    static auto* const running = new RunningApplications;
    return *running;
}

}  // namespace

Application::Application() : m_logonRefusal(QStringLiteral("The user name or password is not valid for this project.")) {
    RunningApplications& running = runningApplications();
    const std::lock_guard lock(running.mutex);
    running.list.push_back(this);
}

// A caller may hold the Errors object longer than the application, so its link back is cut before
// the application goes.
Application::~Application() {
    if (m_errors)
        m_errors->forgetApplication();
    RunningApplications& running = runningApplications();
    const std::lock_guard lock(running.mutex);
    running.list.erase(std::remove(running.list.begin(), running.list.end(), this), running.list.end());
}

// Searches from the newest to the oldest and skips ended applications, which stay listed until
// they are destroyed. With A, B and C created in that order and C ended, the result is B; with
// none left it is null.
com::Ptr<Application> Application::running() {
    RunningApplications& running = runningApplications();
    const std::lock_guard lock(running.mutex);
    for (auto it = running.list.rbegin(); it != running.list.rend(); ++it)
        if (!(*it)->m_ended)
            return com::Ptr<Application>(*it);
    return {};
}

// Accepts a lookup kind of 1 or none at all and raises for others. Omitted arguments become an
// empty user and password, flags 0 and related option 2 before ProjectOpener takes over.
com::Ptr<Project> Application::openProject(const com::Variant& value, std::optional<int32_t> valueKind,
                                           std::optional<QString> user, std::optional<QString> password,
                                           std::optional<int32_t> flags, std::optional<int32_t> relatedOption) {
    requireAlive("OpenProject");
    if (valueKind && *valueKind != 1)
        raiseBadLookupKind("Application", "OpenProject", *valueKind);
    ProjectOpener::Request request;
    request.path = value.toString();
    request.user = user.value_or(QString());
    request.password = password.value_or(QString());
    request.flags = flags.value_or(0);
    request.relatedOption = relatedOption.value_or(2);
    return ProjectOpener(com::Ptr<Application>(this)).open(request);
}

// Reads the properties without opening the project. The security flag is handed on as the text "1"
// or "0"; the result is null when the file's properties cannot be read.
com::Ptr<Properties> Application::openProjectProperties(const com::Variant& path, std::optional<int32_t> kind) {
    requireAlive("OpenProjectProperties");
    if (kind && *kind != 1)
        raiseBadLookupKind("Application", "OpenProjectProperties", *kind);
    const std::optional<ProjectOpener::FileProperties> file = ProjectOpener::readProperties(path.toString());
    if (!file)
        return {};
    return com::makeObject<Properties>(std::vector<std::pair<QString, QString>>{
        {QStringLiteral("SecurityEnabled"), file->securityEnabled ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("ProjectName"), file->name}});
}

// A fixed form of openProject with kind 1, flags 0 and related option 3 instead of the default 2;
// the unnamed arguments have no effect.
com::Ptr<Project> Application::tqLogin(const com::Variant&, const QString& path, const com::Variant&, const QString& user,
                                       const QString& password, std::optional<bool>, std::optional<bool>,
                                       std::optional<com::Variant>) {
    // Checked here although openProject checks again, so that the error names TqLogin.
    requireAlive("TqLogin");
    return openProject(path, 1, user, password, 0, 3);
}

// Shows no window: it opens the project with the logon of the project that was opened first.
com::Ptr<Project> Application::displayLogon(const com::Variant& path, std::optional<int32_t> kind, std::optional<int32_t>,
                                            std::optional<int32_t>, std::optional<int32_t>, std::optional<int32_t>) {
    requireAlive("DisplayLogon");
    if (kind && *kind != 1)
        raiseBadLookupKind("Application", "DisplayLogon", *kind);
    // Without an open project there is no logon to borrow, so the result is null and not an error.
    if (m_open.empty())
        return {};
    // A counted reference, because m_open does not keep the project alive while the other one is
    // being opened.
    const com::Ptr<Project> session(m_open.front());
    // A project already open under this path is returned as it is, without a second logon.
    if (com::Ptr<Project> open = findOpenProjectByPath(path.toString()))
        return open;
    try {
        const Project::Logon& logon = session->logon();
        com::Ptr<Project> related = openProject(path, 1, logon.user, logon.password, logon.flags, 2);
        // The project is handed to the session as well as to the caller; registration in m_open
        // alone would not keep it alive.
        session->keepRelatedOpen(related);
        return related;
    } catch (const com::Error&) {
        return {};  // refused: without a logon window nobody can be asked
    }
}

com::Ptr<ServerInformation> Application::serverInformation() {
    requireAlive("ServerInformation");
    return com::makeObject<ServerInformation>(com::Ptr<Application>(this));
}

com::Ptr<GUI> Application::gui() {
    requireAlive("GUI");
    return com::makeObject<GUI>(com::Ptr<Application>(this));
}

com::Ptr<Projects> Application::projects() {
    requireAlive("Projects");
    return com::makeObject<Projects>(com::Ptr<Application>(this));
}

// Delegates to the Projects collection, so the kinds accepted here are the ones its item()
// accepts.
com::Ptr<Project> Application::project(const com::Variant& value, int32_t kind) {
    requireAlive("Project");
    return projects()->item(value, kind);
}

// Resolves a reference by kind: 3 is the project's GUID as text, 5 is the project object itself.
// Other kinds raise in the name of the calling member. The result is null when no open project has
// the GUID.
com::Ptr<Project> Application::projectOf(const com::Variant& reference, int32_t kind, const char* member) const {
    if (kind == 3)
        return findOpenProject(reference.toString());
    if (kind == 5)
        return reference.toObject().query<Project>();
    raiseBadLookupKind("Application", member, kind);
}

void Application::closeProject(const com::Variant& reference, int32_t kind) {
    requireAlive("CloseProject");
    // A reference that matches no open project is passed over without an error.
    if (const com::Ptr<Project> target = projectOf(reference, kind, "CloseProject"))
        target->closeProject();
}

com::Ptr<Resource> Application::createResource() {
    requireAlive("CreateResource");
    return com::makeObject<Resource>();
}

// Has no requireAlive check, so the text can still be read after the application has ended.
QString Application::credits() const {
    return QStringLiteral("Veltra 4.0\r\nRequirements management\r\n\r\nExtensions built on the Veltra automation model.");
}

void Application::creditsSpoken() {
    requireAlive("CreditsSpoken");
    ++m_creditsSpoken;
}

// Created on first use and the same object from then on. It is given a plain pointer because the
// application owns it; a counted reference back would keep both alive for good.
com::Ptr<Errors> Application::errors() {
    requireAlive("Errors");
    if (!m_errors)
        m_errors = com::makeObject<Errors>(this);
    return m_errors;
}

com::Ptr<Catalog> Application::personalCatalog() {
    requireAlive("PersonalCatalog");
    return com::makeObject<Catalog>(com::Ptr<Application>(this));
}

// Does the same as closeServer, but returns an Empty value to its caller.
com::Variant Application::forceToDie() {
    closeServer();
    return {};
}

// May be called repeatedly: once the application has ended, further calls return at once.
void Application::closeServer() {
    if (m_ended)
        return;
    // Walks a copy of the list, since a project that unregisters while closing erases itself from
    // m_open, which would upset a loop over it. The copy's references also keep each project alive
    // until the loop is done.
    for (const com::Ptr<Project>& project : openProjects())
        project->closeProject();
    m_errors = {};
    m_guiApplication = com::Variant();
    // Set last, so that members guarded by requireAlive still answer while the projects are
    // closing.
    m_ended = true;
}

// Called first by the guarded members; member is the name that the caller sees in the error.
void Application::requireAlive(const char* member) const {
    if (m_ended)
        raiseModelError(modelerr::ApplicationGone, "Application", member,
                        QStringLiteral("The application has ended; take a new one from Veltra40.connector."));
}

// Returns counted references in order of registration, a snapshot that later changes to m_open do
// not affect.
std::vector<com::Ptr<Project>> Application::openProjects() const {
    std::vector<com::Ptr<Project>> result;
    result.reserve(m_open.size());
    for (Project* p : m_open)
        result.emplace_back(p);
    return result;
}

// GUIDs are compared without regard to case; null when no open project matches.
com::Ptr<Project> Application::findOpenProject(const QString& guid) const {
    for (Project* p : m_open)
        if (p->guid().compare(guid, Qt::CaseInsensitive) == 0)
            return com::Ptr<Project>(p);
    return {};
}

// Both paths are brought to canonical form before comparing, so different spellings of one path
// can match.
com::Ptr<Project> Application::findOpenProjectByPath(const QString& vlsPath) const {
    const QString wanted = canonicalPath(vlsPath);
    for (Project* p : m_open)
        if (canonicalPath(p->vlsFilePath()) == wanted)
            return com::Ptr<Project>(p);
    return {};
}

// Registering a project twice leaves one entry. New ones go to the end, which keeps the earliest
// at the front, where displayLogon looks for its session.
void Application::registerProject(Project* project) {
    if (std::find(m_open.begin(), m_open.end(), project) == m_open.end())
        m_open.push_back(project);
}

// Releases the project's locks along with its entry; a project that is not in the list leaves the
// list unchanged.
void Application::unregisterProject(Project* project) noexcept {
    m_locks.releaseFor(project);
    m_open.erase(std::remove(m_open.begin(), m_open.end(), project), m_open.end());
}

// In the order of the bridged interface's slots; Advise and Unadvise are late-bound only.
const com::DispatchTable& Application::dispatchTable() {
    using C = Application;
    // Reading and assigning are bound separately, and the two names may differ: ServicingDunmore
    // reads while ServicingDunmoreVal assigns, and ExtProjAutoConnect_ reads while
    // ExtProjAutoConnect assigns. PWD can only be assigned. The names are what late-bound callers
    // use, so changing one breaks them even though the C++ still builds.
    static const auto table = modelTable<C>()
        .method("IsServerOpen", &C::isServerOpen)
        .method("CompareVersionNumber", &C::compareVersionNumber)
        .get("WordUtility", &C::wordUtility)
        .method("Command", &C::command)
        .method("TqLogin", &C::tqLogin)
        .method("OpenProject", &C::openProject)
        .method("OpenProjectProperties", &C::openProjectProperties)
        .method("CloseProject", &C::closeProject)
        .get("Errors", &C::errors)
        .get("GUI", &C::gui)
        .get("ServerInformation", &C::serverInformation)
        .get("Projects", &C::projects)
        .get("Project", &C::project)
        .method("LockProject", &C::lockProject)
        .method("UnlockProject", &C::unlockProject)
        .method("IsValidLock", &C::isValidLock)
        .method("IsProjectLocked", &C::isProjectLocked)
        .get("AreProjectsLocked", &C::areProjectsLocked)
        .get("ProjectLockCount", &C::projectLockCount)
        .get("PersonalCatalog", &C::personalCatalog)
        .get("PersonalCatalogItem", &C::personalCatalogItem)
        .get("CustomTypes", &C::customTypes)
        .get("CustomType", &C::customType)
        .get("Flags", &C::flags)
        .let("Flags", &C::setFlags)
        .get("UID", &C::uid)
        .let("UID", &C::setUid)
        .let("PWD", &C::setPassword)
        .get("Version", &C::version)
        .get("VersionMajor", &C::versionMajor)
        .get("VersionMinor", &C::versionMinor)
        .get("VersionRev", &C::versionRevision)
        .get("Application", &C::application)
        .method("PublishAction", &C::publishAction)
        .get("VeltraGUIApplication", &C::veltraGuiApplicationObject)
        .let("VeltraGUIApplication", &C::setVeltraGuiApplication)
        .set("VeltraGUIApplication", &C::setVeltraGuiApplication)
        .get("EventRaiseEnabled", &C::eventRaiseEnabled)
        .let("EventRaiseEnabled", &C::setEventRaiseEnabled)
        .method("CloseServer", &C::closeServer)
        .method("ExtendedHelp", &C::extendedHelp)
        .get("Credits", &C::credits)
        .method("CreditsSpoken", &C::creditsSpoken)
        .method("GetCurrentProjectUsers", &C::getCurrentProjectUsers)
        .method("DisplayLogon", &C::displayLogon)
        .method("DisplayLogon2", &C::displayLogon2)
        .method("CreateProject", &C::createProject)
        .method("Decrypt", &C::decrypt)
        .method("GetFIPSKey", &C::getFipsKey)
        .method("SetFIPSKey", &C::setFipsKey)
        .method("CreateResource", &C::createResource)
        .get("ServicingDunmore", &C::servicing)
        .let("ServicingDunmoreVal", &C::setServicingValue)
        .method("IsInvalid", &C::isInvalid)
        .method("ForceToDie", &C::forceToDie)
        .get("ALoginU_", &C::autoLoginUser)
        .let("ALoginU_", &C::setAutoLoginUser)
        .let("ALoginP_", &C::setAutoLoginPassword)
        .get("ALoginP_", &C::autoLoginPassword)
        .let("ALoginI", &C::setAutoLoginIntegrated)
        .get("ALoginI", &C::autoLoginIntegrated)
        .method("SetConToExtP", &C::setConnectToExternalProjects)
        .method("ConToExtP", &C::connectToExternalProjects)
        .method("SetVlLogonOpt", &C::setLogonOptions)
        .get("EnvVarUser", &C::environmentUser)
        .get("EnvVarDomain", &C::environmentDomain)
        .get("Flag5c", &C::flag5c)
        .get("ExtProjNoShowPrompt", &C::externalProjectNoShowPrompt)
        .method("EnvHomePath", &C::environmentHomePath)
        .method("SystemEnvVariable", &C::systemEnvironmentVariable)
        .method("VlOptFlg", &C::logonOptionFlag)
        .get("ExtProjAutoConnect_", &C::externalProjectAutoConnect)
        .let("ExtProjAutoConnect", &C::setExternalProjectAutoConnect)
        .let("LogonCanceled_", &C::setLogonCanceled)
        .method("LogonCanceled", &C::logonCanceled)
        .get("UserLDAPValid", &C::userLdapValid)
        .method("Advise", &C::advise)
        .method("Unadvise", &C::unadvise);
    return table;
}

}  // namespace repository
