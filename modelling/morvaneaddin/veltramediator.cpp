/*
 * Finds, opens and closes projects along two routes. The desktop application (m_desktop) starts an
 * open or a close and reports its end through a callback that is waited for; the object model
 * (m_veltraApp) hands the project back from the call itself. The desktop route first resolves its
 * project with GetProject, which tries the object model and then falls back on FindProject's
 * search. Both routes share m_userId and m_password, so a logon obtained by one serves the other.
 * m_desktopSilent remembers that the desktop failed to answer in time and cuts later waits short
 * until a new connection is made.
 */
#include "veltramediator.h"

#include "addincontext.h"
#include "addinprojectmanager.h"
#include "addinregistrycontroller.h"
#include "modaddincontroller.h"
#include "morvanemediator.h"

#include "callback.h"

#include "com/activation.h"
#include "com/hresult.h"
#include "com/remote/peerliveness.h"
#include "com/remote/rpcerrors.h"
#include "ui/commondialog.h"
#include "ui/controlerror.h"
#include "ui/doevents.h"
#include "ui/services.h"
#include "ui/waitcursor.h"
#include "ui/windowfunctions.h"
#include "vb/monotonicclock.h"

#include <QDateTime>

#include <optional>

namespace morvaneaddin {

namespace {

namespace mc = vlmorvaneconduit;
using namespace std::chrono_literals;

// Numbers of the texts looked up with m_context.text. kOpenErrorMarker and kLogonRefused are not
// shown to the user but compared with error texts, and an empty text switches that comparison off.
constexpr qint32 kNoPathText = 580;
constexpr qint32 kOpenTitle = 585;
constexpr qint32 kOpenErrorMarker = 586;
constexpr qint32 kOtherProjectOpen = 590;
constexpr qint32 kCloseTitle = 595;
constexpr qint32 kLogonRefused = 795;
constexpr qint32 kOpenFailed = 860;
constexpr qint32 kOpenFailedTitle = 870;
constexpr qint32 kNotAProject = 1060;
constexpr qint32 kNotAProjectTitle = 255;
constexpr qint32 kNotFound = 840;
constexpr qint32 kLookForIt = 841;
constexpr qint32 kLookAgain = 843;
constexpr qint32 kOtherProject = 844;
constexpr qint32 kRepoint = 1170;
// Yes and No, no icon.
constexpr int kRepointStyle = 4;
constexpr qint32 kSearchTitle = 1171;
constexpr qint32 kNoAnswer = 1190;
constexpr qint32 kDesktopEnded = 1192;
constexpr qint32 kDialogTitle = 140;
constexpr qint32 kDialogFilter = 145;

constexpr int32_t kOpenReadWrite = 1;
constexpr int32_t kOpenFlags = 0;
constexpr int32_t kOpenRelated = 3;
constexpr int32_t kChangeUserByName = 2;
constexpr int32_t kRequirementRefresh = 30;
constexpr int32_t kCatalogItemByPosition = 2;
constexpr qint32 kBrowseFlags = 0x280004;
constexpr int kBrowseFilterIndex = 1;
constexpr auto kAfterCurrentProject = 1000ms;
constexpr auto kAfterOpenRequest = 2000ms;
constexpr auto kAfterClose = 1000ms;
constexpr auto kPass = 10ms;
const QString kCrLf = QStringLiteral("\r\n");

// Indexed by item kind, so the order is fixed: kind 1 is Actor and kind 14 is UseCase. The blank
// entry keeps position 0 occupied.
const char* const kItemKindNames[] = {"",          "Actor",   "Attribute", "Class",   "Component", "DataType",
                                      "Diagram",   "Interface", "Model",   "Node",    "Operation", "Package",
                                      "Signal",    "Subsystem", "UseCase", "Artifact", "Enumeration"};

void raiseVeltraWindow() {
    ui::winapi::EnumWindows([](qint32 window) { return modAddinController::ShowVeltraWindowProc(window); });
}

}  // namespace

// Binding the desktop application.

bool VeltraMediator::isGUIVeltraRunning() {
    if (!m_desktop)
        return false;
    // Reading a property is the probe. A failed read drops the reference, so that the next initGUI
    // connects anew instead of reusing a dead one; only a timeout also marks the desktop as
    // silent.
    try {
        m_desktop.get("Name");
        return true;
    } catch (const com::Error& error) {
        m_desktop = {};
        m_desktopSilent = m_desktopSilent || error.number() == com::remote::RPC_E_TIMEOUT;
        return false;
    }
}

bool VeltraMediator::initGUI(bool bShowVeltra) {
    if (isGUIVeltraRunning()) {
        if (bShowVeltra) {
            try {
                m_desktop.call("showtoolpalette");
            } catch (const com::Error&) {
                // The palette is the desktop's own business.
            }
        }
        return true;
    }
    try {
        m_desktop = com::LateBound(com::createObject(u"Veltra40.GUIApp"));
        // A new connection clears the silent mark. Everywhere else in this code the mark is only
        // set or carried on, so without this line each later wait would end at once with the
        // no-answer message.
        m_desktopSilent = false;
    } catch (const com::Error& error) {
        m_desktop = {};
        m_desktopSilent = m_desktopSilent || error.number() == com::remote::RPC_E_TIMEOUT;
    }
    return bool(m_desktop);
}

com::LateBound VeltraMediator::getCurrentProject() {
    if (!isGUIVeltraRunning())
        initGUI(true);
    if (!m_desktop)
        return {};
    // An empty path means that no project is open, so the object is requested only after the path
    // has been seen. An error gives the same empty result as no project.
    try {
        if (!m_desktop.get("CurrentProjectPath").toString().isEmpty())
            return m_desktop.object("CurrentProject");
    } catch (const com::Error&) {
        // No project.
    }
    return {};
}

bool VeltraMediator::initCom() {
    if (m_veltraApp)
        return true;
    try {
        // Created on first use and then kept. A failed creation leaves the reference empty, so the
        // next call tries again.
        m_veltraApp = com::LateBound(com::createObject(u"Veltra40.Application"));
    } catch (const com::Error&) {
        m_veltraApp = {};
    }
    return bool(m_veltraApp);
}

// Waits on the desktop application.

com::Ptr<vlcallback::Callback> VeltraMediator::newCallback() {
    com::Ptr<vlcallback::Callback> callback = com::makeObject<vlcallback::Callback>();
    // The context is given the callback of the newest request; the next open or close puts its own
    // in its place.
    m_context.g_oCallback = callback;
    return callback;
}

// Keeps serving window events while time passes: a span of 1000 ms is cut into at most about 100
// passes of 10 ms. Other handlers can run meanwhile, so members such as m_desktop may have changed
// when it returns.
void VeltraMediator::pause(std::chrono::milliseconds span) {
    vb::MonotonicClock& clock = vb::monotonicClock();
    const vb::MonotonicClock::TimePoint end = clock.now() + span;
    while (clock.now() < end) {
        ui::doEvents();
        clock.sleep(kPass);
    }
}

// Reported means that the user has already been shown a message, so a caller must not add its own.
// Done and Stopped show nothing and leave the callback's result and error text for the caller to
// judge.
VeltraMediator::WaitEnd VeltraMediator::waitFor(const vlcallback::Callback& callback, bool stopOnOpenError,
                                                 const std::function<bool()>& stop) {
    using modelling::DesktopWait;
    const std::chrono::milliseconds limit = DesktopWait::limit();
    const QString marker = m_context.text(kOpenErrorMarker);
    DesktopWait::Checks checks;
    checks.done = [&callback] { return callback.isDone(); };
    // The marker is tested for emptiness first because every string contains the empty string:
    // without that test, a missing text would stop each wait for an open immediately.
    checks.stopped = [&] {
        return m_desktopSilent || (stopOnOpenError && !marker.isEmpty() && callback.getError().contains(marker, Qt::CaseInsensitive)) ||
               (stop && stop());
    };
    if (m_desktop) {
        // The desktop is probed only if one was held when the wait began. A probe that finds it
        // ended or silent empties m_desktop in the middle of the wait, so callers can't count on
        // the reference afterwards.
        checks.desktop = [this] {
            const DesktopWait::Desktop state = DesktopWait::probe(m_desktop);
            if (state != DesktopWait::Desktop::Answers)
                m_desktop = {};
            m_desktopSilent = m_desktopSilent || state == DesktopWait::Desktop::Silent;
            return state;
        };
    }
    const DesktopWait::End end = DesktopWait::run(limit, checks);
    // Tested before the end is looked at, because silence also makes the stopped check true:
    // End::Stopped alone could not tell a silent desktop from an open error in the callback.
    if (m_desktopSilent) {
        showNoAnswer();
        return WaitEnd::Reported;
    }
    switch (end) {
    case DesktopWait::End::Done: return WaitEnd::Done;
    case DesktopWait::End::Stopped: return WaitEnd::Stopped;
    case DesktopWait::End::TimedOut:
        showNoAnswer();
        return WaitEnd::Reported;
    case DesktopWait::End::DesktopEnded:
        modAddinController::ShowMessage(m_context.text(kDesktopEnded), modAddinController::kExclamation,
                                        m_context.text(kOpenTitle));
        return WaitEnd::Reported;
    }
    return WaitEnd::Reported;
}

void VeltraMediator::showNoAnswer() {
    // The cast drops fractions: a limit of 2500 ms would be announced as 2 seconds.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(modelling::DesktopWait::limit()).count();
    modAddinController::ShowMessage(m_context.text(kNoAnswer, QString::number(seconds)), modAddinController::kExclamation,
                                    m_context.text(kOpenTitle));
}

// True means that the failure was the desktop's and has been shown to the user. A timeout marks
// the desktop as silent, while a lost connection only drops the reference, so that a later request
// can start a new one. Other errors return false, with nothing shown or changed.
bool VeltraMediator::reportDesktopFailure(const com::Error& error) {
    if (error.number() == com::remote::RPC_E_TIMEOUT) {
        m_desktop = {};
        m_desktopSilent = true;
        showNoAnswer();
        return true;
    }
    if (error.number() == com::RPC_E_SERVER_UNAVAILABLE || error.number() == com::RPC_E_DISCONNECTED) {
        m_desktop = {};
        modAddinController::ShowMessage(m_context.text(kDesktopEnded), modAddinController::kExclamation,
                                        m_context.text(kOpenTitle));
        return true;
    }
    return false;
}

// Opening through the desktop application.

QString VeltraMediator::expanded(QString& path) {
    // The argument itself is rewritten as well as returned, so a caller's own path variable holds
    // the expanded form afterwards. Without a mediator the path stays as it is.
    if (m_context.g_oMorvaneMediator)
        path = m_context.g_oMorvaneMediator->getCalderEnvVarExpanded(path);
    return path;
}

QString VeltraMediator::uncOf(const QString& path) const {
    const com::LateBound files(com::createObject(u"VlGeneralServices.Files"));
    return files.call("TranslatePathToUNC", path).toString();
}

bool VeltraMediator::sameProject(const QString& path, const QString& guid, const QString& openPath,
                                 const QString& openGuid) {
    // When both GUIDs are present they alone decide, even if the paths differ. Otherwise the paths
    // are compared without case, first as given and then in UNC form, so a mapped drive path and
    // the share path of one file still match.
    if (!openGuid.trimmed().isEmpty() && !guid.trimmed().isEmpty())
        return openGuid == guid;
    return path.toUpper() == openPath.toUpper() || uncOf(path).toUpper() == uncOf(openPath).toUpper();
}

// Returns kDone when the project is already the desktop's current one or when the callback reports
// success after an open request. Another open project has to be closed first, with the user's
// consent; refusing that consent gives kNotDone.
int16_t VeltraMediator::OpenVeltraProjectThruGUI(QString& sProjectsFullPath, const QString& sProjectGUID) {
    if (sProjectsFullPath.isEmpty()) {
        modAddinController::ShowMessage(m_context.text(kNoPathText), modAddinController::kExclamation,
                                        m_context.text(kOpenTitle));
        return kNotDone;
    }
    // Every call to the desktop for this request, the first included, ends within the wait's
    // limit; the time the user takes to answer the question below does not count.
    std::optional<com::CallDeadline> requestEnd;
    const auto bounded = [&requestEnd] {
        requestEnd.reset();
        requestEnd.emplace(std::chrono::steady_clock::now() + modelling::DesktopWait::limit());
    };
    bounded();
    try {
        expanded(sProjectsFullPath);
        if (!initGUI(true)) {
            if (m_desktopSilent)
                showNoAnswer();
            return kNotDone;
        }
        // Unlike the same call inside initGUI, a failure here is not swallowed: it reaches the
        // outer catch and ends the request before any project is touched.
        m_desktop.call("showtoolpalette");
        const com::LateBound open = getCurrentProject();
        pause(kAfterCurrentProject);
        if (open) {
            const QString openPath = m_desktop.get("CurrentProjectPath").toString();
            const com::LateBound current = m_desktop.object("CurrentProject");
            const QString openGuid = current.get("Guid").toString();
            if (sameProject(sProjectsFullPath, sProjectGUID, openPath, openGuid)) {
                m_currentProject = current;
                raiseVeltraWindow();
                return kDone;
            }
            const QString question = m_context.text(kOtherProjectOpen, current.get("Name").toString());
            requestEnd.reset();
            const int answer =
                modAddinController::ShowMessage(question, modAddinController::kYesNoQuestion, m_context.text(kCloseTitle));
            // The limit starts again in full: with a limit of 60 s, a question answered after five
            // minutes still leaves 60 s for the calls that follow.
            bounded();
            if (answer != modAddinController::kAnswerYes)
                return kNotDone;
            const bool closed = CloseProject(current);
            pause(kAfterClose);
            if (!closed)
                return kNotDone;
        }
        com::LateBound project;
        // The returned status is not enough here: GetProject also gives kDone with an empty
        // reference when the file exists but could not be opened, hence the test of project below.
        // With bUpdateElements false, a project found by browsing is used without the offer to
        // repoint the elements.
        GetProject(sProjectsFullPath, sProjectGUID, project, false, false, false);
        GetVeltraRegUser();
        if (!project)
            return kNotDone;

        const com::Ptr<vlcallback::Callback> callback = newCallback();
        m_currentProject = project;
        bool started = false;
        try {
            // The path comes from the resolved project and not from sProjectsFullPath, since the
            // search may have ended at another file.
            started = m_desktop
                          .call("OpenProject", project.get("VLSFilepath").toString(), kOpenReadWrite, m_userId,
                                m_password, kOpenFlags, com::Ptr<com::Dispatchable>(callback))
                          .toBool();
        } catch (const com::Error& error) {
            if (reportDesktopFailure(error))
                return kNotDone;
            started = false;
        }
        pause(kAfterOpenRequest);
        if (!started) {
            modAddinController::ShowMessage(callback->getError(), modAddinController::kExclamation,
                                            m_context.text(kOpenTitle));
            return kNotDone;
        }
        const WaitEnd end = waitFor(*callback, true);
        // After Reported the user already has a message, so neither the success test nor the
        // callback's error is used. A wait that was stopped still counts as a success if the
        // callback says so.
        if (end != WaitEnd::Reported && callback->hasSuccess()) {
            raiseVeltraWindow();
            return kDone;
        }
        if (end != WaitEnd::Reported && !callback->getError().isEmpty())
            modAddinController::ShowMessage(callback->getError(), modAddinController::kExclamation,
                                            m_context.text(kOpenTitle));
        return kNotDone;
    } catch (const com::Error& error) {
        if (!reportDesktopFailure(error))
            modAddinController::ReportError(m_context, QStringLiteral("VeltraMediator::OpenVeltraProjectThruGUI"),
                                            error.number());
        return kNotDone;
    }
}

// Errors thrown by the desktop call are not caught here but reach the caller, and
// OpenVeltraProjectThruGUI turns them into its own message. A close that was started succeeds only
// if the wait ran to Done and the callback reports success.
bool VeltraMediator::CloseProject(const com::LateBound& oProject) {
    if (!isGUIVeltraRunning())
        return false;
    const com::Ptr<vlcallback::Callback> callback = newCallback();
    const bool started =
        m_desktop.call("CloseProject", oProject.variant(), false, com::Ptr<com::Dispatchable>(callback))
            .toBool();
    if (started)
        return waitFor(*callback, false) == WaitEnd::Done && callback->hasSuccess();
    vlmorvaneconduit::Ptr<mc::IMorvaneApplication> application;
    const bool haveShell = m_context.g_oMorvaneMediator &&
                           m_context.g_oMorvaneMediator->getMorvaneApplication(application) && application;
    if (haveShell)
        modAddinController::ShowMorvaneWindowProc(m_context, 0);
    modAddinController::ShowMessage(callback->getError(), modAddinController::kExclamation,
                                    m_context.text(kCloseTitle));
    if (haveShell)
        modAddinController::ShowMorvaneWindowProc(m_context, 0);
    return callback->hasSuccess();
}

// Opening through the object model.

QString VeltraMediator::modelGuid() {
    // Empty when there is no mediator, application or current model. OpenVeltraProjectThruCOM then
    // returns kNotDone before opening anything, because open projects are recorded per model.
    mc::Ptr<mc::IMorvaneApplication> application;
    if (!m_context.g_oMorvaneMediator || !m_context.g_oMorvaneMediator->getMorvaneApplication(application) ||
        !application)
        return QString();
    const mc::Ptr<mc::IMorvaneModel> model = application->CurrentModel();
    return model ? model->GetUniqueID() : QString();
}

// The status steers FindProject: kNotDone lets its search go on, while kReported ends it. The
// project is emptied first, so no earlier reference survives a failure.
int16_t VeltraMediator::OpenVeltraProjectThruCOM(QString& sProjPath, com::LateBound& oVeltraProject, bool bSilent) {
    oVeltraProject = {};
    std::optional<ui::WaitCursor> wait;
    try {
        const QString model = modelGuid();
        if (model.isEmpty())
            return kNotDone;
        if (!initCom())
            return kNotDone;
        expanded(sProjPath);
        AddinRegistryController registry(m_context);
        if (m_userId.isEmpty()) {
            m_userId = registry.GetRegProUser();
            if (m_userId.isEmpty())
                registry.getUserProfile(m_userId, m_password, false);
        }
        // Without a manager the result is kDone with an empty project, so callers have to test the
        // reference as well as the status.
        AddinProjectManager* manager = m_context.g_oAddinProjectManager.get();
        if (!manager)
            return kDone;
        // A copy is passed so that m_userId changes only on a hit. A hit hands back the project
        // that is already open and avoids a second open and logon.
        QString user = m_userId;
        QString unusedPassword;
        if (manager->GetProjectByPath(sProjPath, oVeltraProject, model, user, unusedPassword)) {
            m_userId = user;
            oVeltraProject.call("Refresh", true);
            return kDone;
        }
        const com::LateBound files(com::createObject(u"VlGeneralServices.Files"));
        // For a file of another kind kReported is returned even if no message was shown, as in
        // silent mode.
        if (!files.call("IsProjectFile", sProjPath).toBool()) {
            if (modAddinController::FileExists(sProjPath) && !bSilent)
                modAddinController::ShowMessage(m_context.text(kNotAProject), modAddinController::kExclamation,
                                                m_context.text(kNotAProjectTitle));
            return kReported;
        }
        // Turns a thrown error into its description, since the steps below tell a refused logon
        // from other failures by comparing that text.
        const auto open = [&](QString& description) {
            wait.emplace(ui::Services::current().cursor());
            try {
                oVeltraProject = com::LateBound::of(m_veltraApp.call("OpenProject", sProjPath, kOpenReadWrite,
                                                                     m_userId, m_password, kOpenFlags, kOpenRelated));
                description.clear();
            } catch (const com::Error& error) {
                oVeltraProject = {};
                description = error.description();
            }
        };
        QString firstDescription;
        open(firstDescription);
        const QString refused = m_context.text(kLogonRefused);
        // Only a refused logon is retried: first with the user profile read again, then, unless
        // silent, through LoginProject. Any other failure keeps its first description for the
        // message further down.
        if (!oVeltraProject && !refused.isEmpty() && firstDescription == refused) {
            registry.getUserProfile(m_userId, m_password, false);
            QString secondDescription;
            open(secondDescription);
            if (!oVeltraProject && secondDescription == refused) {
                // The wait cursor is taken off first, so that LoginProject does not run under it.
                wait.reset();
                m_userId = registry.GetRegProUser();
                if (!bSilent)
                    oVeltraProject = registry.LoginProject(m_userId, m_password, sProjPath);
                if (!oVeltraProject)
                    return kReported;
            }
        }
        wait.reset();
        if (!oVeltraProject) {
            if (bSilent || firstDescription.isEmpty())
                return kNotDone;
            modAddinController::ShowMessage(m_context.text(kOpenFailed, sProjPath + kCrLf + firstDescription),
                                            modAddinController::kExclamation, m_context.text(kOpenFailedTitle));
            return kReported;
        }
        // Recorded under path, user and model, whichever attempt succeeded, so that the next
        // GetProjectByPath finds it.
        manager->AddProject(oVeltraProject, m_userId, m_password, model, QString());
        oVeltraProject.call("Refresh", true);
        return kDone;
    } catch (const com::Error&) {
        oVeltraProject = {};
        return kNotDone;
    }
}

// The path comes back expanded, and it becomes the newly chosen one if the user browsed to the
// project and agreed to repoint the elements.
int16_t VeltraMediator::getVeltraProjectFromPath(QString& sProjPath, const QString& sProjGUID,
                                                 com::LateBound& oVeltraProj) {
    try {
        if (!initCom())
            return kFailed;
        expanded(sProjPath);
        return GetProject(sProjPath, sProjGUID, oVeltraProj, false, true, false);
    } catch (const com::Error&) {
        return kFailed;
    }
}

// Finding a project.

void VeltraMediator::dropRejected(const QString& path) {
    // OpenVeltraProjectThruCOM has already recorded the project it opened. Left in place, that
    // entry could hand the project with the wrong GUID back at the next lookup of this path.
    try {
        if (m_context.g_oAddinProjectManager)
            m_context.g_oAddinProjectManager->RemoveProjectByPath(uncOf(path), modelGuid());
    } catch (const com::Error&) {
        // It stays open with its entry.
    }
}

int16_t VeltraMediator::GetProject(QString& sProjectPath, const QString& sProjectGUID, com::LateBound& oVeltraProject,
                                   bool bUndoRedo, bool bUpdateElements, bool bSilent) {
    QString working = sProjectPath;
    try {
        expanded(working);
        working = uncOf(working);
    } catch (const com::Error&) {
        // The path as given.
    }
    com::LateBound project;
    try {
        OpenVeltraProjectThruCOM(working, project, false);
    } catch (const com::Error&) {
        project = {};
    }
    bool wrong = false;
    try {
        // A blank GUID accepts whatever project the path opens. A GUID that can't be read counts
        // as wrong, which sends the request on to the search.
        wrong = project && !sProjectGUID.trimmed().isEmpty() && project.get("GUID").toString() != sProjectGUID;
    } catch (const com::Error&) {
        wrong = true;
    }
    if (project && !wrong) {
        oVeltraProject = project;
        return kDone;
    }
    // The file is where it should be and only failed to open, so searching elsewhere would not
    // help. The caller sees kDone with an empty project.
    if (!project && modAddinController::FileExists(working)) {
        oVeltraProject = {};
        return kDone;
    }
    if (wrong)
        dropRejected(working);
    const QString oldPath = working;
    bool browsed = false;
    const com::LateBound found = FindProject(working, sProjectGUID, browsed, bSilent);
    if (!found)
        return kReported;
    // The offer is made only for a project that the user picked in the dialog; one found through a
    // path variable leaves the caller's path alone. On Yes, elements mapped to oldPath are moved
    // to the picked path, and sProjectPath follows.
    if (!bSilent && !bUndoRedo && bUpdateElements && browsed) {
        const int answer = modAddinController::ShowMessage(m_context.text(kRepoint), kRepointStyle,
                                                           m_context.text(kSearchTitle));
        if (answer == modAddinController::kAnswerYes) {
            try {
                if (m_context.g_oMorvaneMediator)
                    m_context.g_oMorvaneMediator->UpdateElementMapping(oldPath, working, {});
            } catch (const com::Error&) {
                // The mappings stay as they were.
            }
            sProjectPath = working;
        }
    }
    oVeltraProject = found;
    return kDone;
}

com::LateBound VeltraMediator::FindProject(QString& sProjectPath, const QString& sProjectGUID, bool& bBrowse,
                                           bool bSilent) {
    try {
        if (!initCom())
            return {};
        expanded(sProjectPath);
        QStringList names;
        AddinRegistryController(m_context).GetCalderEnvVariablePaths(names);
        const QString file = modAddinController::GetFileNamePart(sProjectPath, false);
        const auto matches = [&](const com::LateBound& project) {
            return sProjectGUID.trimmed().isEmpty() || project.get("GUID").toString() == sProjectGUID;
        };
        for (const QString& name : names) {
            // Name PROJ and file crm.vls give the candidate $PROJ\crm.vls. The expanded copy is
            // used for the file test and the open, but the caller gets the form with the variable
            // back.
            const QString candidate =
                u'$' + MorvaneMediator::RemoveNonPrintableChars(name.trimmed()) + u'\\' + file;
            QString path = candidate;
            expanded(path);
            if (!modAddinController::FileExists(path))
                continue;
            com::LateBound project;
            const int16_t status = OpenVeltraProjectThruCOM(path, project, bSilent);
            if (status == kReported)
                return {};
            if (status == kDone && project) {
                if (matches(project)) {
                    sProjectPath = candidate;
                    return project;
                }
                dropRejected(path);
            }
        }
        if (bSilent)
            return {};
        const int answer = modAddinController::ShowMessage(
            m_context.text(kNotFound, sProjectPath) + kCrLf + m_context.text(kLookForIt),
            modAddinController::kYesNoExclamation, m_context.text(kSearchTitle));
        if (answer != modAddinController::kAnswerYes)
            return {};
        // Runs until a project matches, the user cancels or answers No, or an open returns
        // kReported. An open that merely gave no project brings the dialog up again without a
        // question.
        for (;;) {
            QString chosen;
            if (!BrowseForProject(chosen))
                return {};
            com::LateBound project;
            const int16_t status = OpenVeltraProjectThruCOM(chosen, project, false);
            if (status == kReported)
                return {};
            if (status != kDone || !project)
                continue;
            if (matches(project)) {
                sProjectPath = chosen;
                // Set only on this way out, which is how GetProject knows that the user picked the
                // file.
                bBrowse = true;
                return project;
            }
            dropRejected(chosen);
            const int again = modAddinController::ShowMessage(
                m_context.text(kOtherProject, chosen) + kCrLf + m_context.text(kLookAgain),
                modAddinController::kYesNoExclamation, m_context.text(kSearchTitle));
            if (again != modAddinController::kAnswerYes)
                return {};
        }
    } catch (const com::Error&) {
        return {};
    }
}

bool VeltraMediator::BrowseForProject(QString& sFile) {
    try {
        ui::CommonDialog dialog;
        dialog.setFilterIndex(kBrowseFilterIndex);
        // With this set, Cancel arrives as a ui::ControlError and ends in the catch below, leaving
        // sFile unchanged.
        dialog.setCancelError(true);
        dialog.setFlags(kBrowseFlags);
        dialog.setFilter(m_context.text(kDialogFilter) + QStringLiteral("|*.vls"));
        dialog.setFileName(QString());
        dialog.setDialogTitle(m_context.text(kDialogTitle));
        dialog.showOpen();
        const QString chosen = dialog.fileName();
        if (chosen.isEmpty())
            return false;
        sFile = chosen;
        return true;
    } catch (const com::Error&) {
        return false;
    } catch (const ui::ControlError&) {
        return false;  // Cancel
    }
}

bool VeltraMediator::ProjectInCatalog(QString& sProjectPath) {
    try {
        if (!initCom())
            return false;
        expanded(sProjectPath);
        const com::LateBound catalog = m_veltraApp.object("PersonalCatalog");
        catalog.call("Refresh");
        const int32_t count = catalog.get("Count").toLong();
        // Positions in the catalogue start at 1. Both paths are compared expanded and without
        // regard to case.
        for (int32_t i = 1; i <= count; ++i) {
            QString full = com::LateBound::of(catalog.call("Item", int16_t(i), kCatalogItemByPosition)).get("FullPath").toString();
            if (expanded(full).toLower() == sProjectPath.toLower())
                return true;
        }
    } catch (const com::Error&) {
        // Not in the catalogue.
    }
    return false;
}

int16_t VeltraMediator::RefreshReq(const com::LateBound& oReq) {
    try {
        oReq.call("Refresh", kRequirementRefresh);
    } catch (const com::Error&) {
        // The requirement as it was read.
    }
    return 0;
}

int16_t VeltraMediator::RefreshVeltraGUI() {
    try {
        if (!isVeltraRunning() || m_desktopSilent)
            return 0;
        // Attaches to a desktop that is already running instead of calling initGUI, so a refresh
        // does not start the application. A silent desktop has been skipped above and is not asked
        // again.
        if (!m_desktop) {
            const com::LateBound factory(com::createObject(u"VlObjectFactory.ObjectFactory"));
            m_desktop = com::LateBound::of(factory.call("GetRunningObject", QStringLiteral("Veltra40.GUIApp")));
        }
        if (m_desktop)
            m_desktop.call("refreshExplorer");
    } catch (const com::Error&) {
        // The explorer refreshes on its own later.
    }
    return 0;
}

void VeltraMediator::GetVeltraRegUser() {
    if (!m_userId.isEmpty())
        return;
    AddinRegistryController registry(m_context);
    m_userId = registry.GetRegProUser();
    if (m_userId.isEmpty())
        registry.getUserProfile(m_userId, m_password, false);
}

void VeltraMediator::RefreshLoggedInUser(const com::LateBound& oProject) {
    // The user recorded when the project was opened replaces m_userId, so the project is switched
    // to its own logon. Without a record the current user stands.
    if (const std::optional<QString> opened =
            m_context.g_oAddinProjectManager ? m_context.g_oAddinProjectManager->userOpenedWith(oProject)
                                             : std::nullopt)
        m_userId = *opened;
    const com::LateBound application = oProject.object("Application");
    const com::Variant instance = application.object("ServerInformation").get("Instance");
    oProject.call("ChangeLoggedInUser", m_userId, kChangeUserByName, instance);
}

QString VeltraMediator::ItemTypeToString(int32_t eKind) {
    // Kinds 1 to 16 have names; 0, negative kinds and 17 upwards give an empty string.
    if (eKind < 1 || eKind >= static_cast<int32_t>(std::size(kItemKindNames)))
        return QString();
    return QLatin1String(kItemKindNames[eKind]);
}

}  // namespace morvaneaddin
