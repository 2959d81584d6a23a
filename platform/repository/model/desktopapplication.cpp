/*
 * Answers calls to the desktop application by writing them down as text, and makes the application
 * findable by other programs through a running-object entry and host windows. It hangs on one of
 * two links, a project it only observes or an application it holds, and the automation members
 * here raise once both are gone. registerRunning and revokeRunning switch the entry and main
 * window on and off together, and document windows exist only in between. detach ends that state
 * for good by dropping both links.
 */
#include "repository/model/desktopapplication.h"

#include "com/runningobjects.h"
#include "repository/model/application.h"
#include "repository/model/classids.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "ui/services.h"

namespace repository {

DesktopApplication::DesktopApplication(com::Observer<Project> project) : m_project(project) {}

DesktopApplication::DesktopApplication(com::Ptr<Application> application) : m_application(std::move(application)) {}

DesktopApplication::~DesktopApplication() = default;

// Either link is enough, so an instance with its own application answers even while no project is
// open. Only detach clears both.
void DesktopApplication::requireAttached(const char* member) const {
    if (!m_project && !m_application)
        throw com::Error(com::RPC_E_DISCONNECTED, errorSource("GUIApp", member),
                         QStringLiteral("The desktop application has ended."));
}

void DesktopApplication::record(const QString& call) {
    m_calls << call;
}

QString DesktopApplication::name() const {
    requireAttached("Name");
    return QStringLiteral("Veltra");
}

void DesktopApplication::showToolPalette() {
    requireAttached("showtoolpalette");
    record(QStringLiteral("showtoolpalette()"));
}

// Empty when the application is attached but has no current project; that is not an error.
QString DesktopApplication::currentProjectPath() const {
    requireAttached("CurrentProjectPath");
    const com::Ptr<Project> project = current();
    return project ? project->vlsFilePath() : QString();
}

com::Ptr<Project> DesktopApplication::currentProject() const {
    requireAttached("CurrentProject");
    return current();
}

void DesktopApplication::refreshRequirement(int32_t requirementKey) {
    requireAttached("RefreshRequirement");
    record(QStringLiteral("RefreshRequirement(%1)").arg(requirementKey));
}

void DesktopApplication::refreshRequirements() {
    requireAttached("RefreshRequirements");
    record(QStringLiteral("RefreshRequirements()"));
}

void DesktopApplication::refreshExplorer() {
    requireAttached("refreshExplorer");
    record(QStringLiteral("refreshExplorer()"));
}

void DesktopApplication::displayRequirement(int32_t requirementKey, int32_t hwnd) {
    requireAttached("DisplayRequirement");
    record(QStringLiteral("DisplayRequirement(%1,%2)").arg(requirementKey).arg(hwnd));
}

void DesktopApplication::refreshDiscussionIndicators() {
    requireAttached("RefreshDiscussionIndicators");
    record(QStringLiteral("RefreshDiscussionIndicators()"));
}

// Takes one key or an array of keys. An array of 3 and 4 with window 0 is recorded as
// "PrintDiscussion(3,4;0)", a single 3 as "PrintDiscussion(3;0)".
void DesktopApplication::printDiscussion(const com::Variant& keys, int32_t hwnd) {
    requireAttached("PrintDiscussion");
    QStringList texts;
    const com::Variant& v = keys.value();
    if (v.isArray()) {
        const com::SafeArray& a = v.toArray();
        // Keys are read only from a one-dimensional array, between its own bounds; an array of
        // another rank is recorded with no keys.
        if (a.rank() == 1)
            for (int32_t i = a.lowerBound(1); i <= a.upperBound(1); ++i)
                texts << a.get(i).toString();
    } else {
        texts << v.toString();
    }
    record(QStringLiteral("PrintDiscussion(%1;%2)").arg(texts.join(u','), QString::number(hwnd)));
}

// Does nothing when already registered, so there is one entry and one main window at a time, and
// nothing after detach, when both links are empty.
void DesktopApplication::registerRunning() {
    if (m_registered || (!m_project && !m_application))
        return;
    m_cookie = com::registerActiveObject(com::Ptr<com::Dispatchable>(this), QString::fromUtf16(kProgIdDesktopApplication));
    m_window = ui::Services::current().windows().registerHostWindow(QStringLiteral("VeltraMainFrame"),
                                                                    QString::fromUtf16(kMainWindowTitle));
    m_registered = true;
}

// One window per document key: opening the same document again keeps the first window and its
// title.
void DesktopApplication::showDocumentWindow(int32_t key, const QString& name) {
    if (!m_registered || m_documentWindows.count(key))
        return;
    m_documentWindows[key] =
        ui::Services::current().windows().registerHostWindow(QString::fromUtf16(kDocumentWindowClass), name);
}

// The map is emptied afterwards, so a second call finds nothing to unregister and a document may
// get a new window later.
void DesktopApplication::closeDocumentWindows() {
    for (const auto& [key, hwnd] : m_documentWindows)
        ui::Services::current().windows().unregisterHostWindow(hwnd);
    m_documentWindows.clear();
}

// May be called repeatedly. The flag is cleared before the entry and main window are withdrawn, so
// a nested call returns at once and showDocumentWindow adds no window in the meantime.
void DesktopApplication::revokeRunning() {
    if (!m_registered)
        return;
    closeDocumentWindows();
    m_registered = false;
    com::revokeActiveObject(m_cookie);
    ui::Services::current().windows().unregisterHostWindow(m_window);
}

// The entry and windows go first, then the links, after which the members raise
// RPC_E_DISCONNECTED. The recorded calls are kept and can still be read.
void DesktopApplication::detach() {
    revokeRunning();
    m_project = nullptr;
    m_application = {};
    m_pending.clear();  // never completed: the callers' waits end on their own time-out
    m_opened = {};
}

// Built on first use and shared by all instances. The names are the ones callers use, with their
// mixed capitals, and the same spelling appears in the recorded calls.
const com::DispatchTable& DesktopApplication::dispatchTable() {
    static const auto table = modelTable<DesktopApplication>()
        .get("Name", &DesktopApplication::name)
        .method("showtoolpalette", &DesktopApplication::showToolPalette)
        .get("CurrentProjectPath", &DesktopApplication::currentProjectPath)
        .get("CurrentProject", &DesktopApplication::currentProject)
        .method("RefreshRequirement", &DesktopApplication::refreshRequirement)
        .method("RefreshRequirements", &DesktopApplication::refreshRequirements)
        .method("refreshExplorer", &DesktopApplication::refreshExplorer)
        .method("DisplayRequirement", &DesktopApplication::displayRequirement)
        .method("RefreshDiscussionIndicators", &DesktopApplication::refreshDiscussionIndicators)
        .method("PrintDiscussion", &DesktopApplication::printDiscussion)
        .method("OpenProject", &DesktopApplication::openProjectRequest)
        .method("CloseProject", &DesktopApplication::closeProjectRequest)
        .method("openDocument", &DesktopApplication::openDocument)
        .method("positionDocument", &DesktopApplication::positionDocument)
        .method("InsertRequirementInDocument", &DesktopApplication::insertRequirementInDocument)
        .method("SaveDocumentNoWait", &DesktopApplication::saveDocumentNoWait)
        .method("CreateDocument", &DesktopApplication::createDocument)
        .method("IsOpen", &DesktopApplication::isOpen);
    return table;
}

}  // namespace repository
