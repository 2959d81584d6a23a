/*
 * Drives the step that ties the wizard to one repository project, keeping the outcome in the
 * shared wizardState(). PrepForSelectProjectStep fills the boxes; ProcessSelectProject then either
 * borrows the desktop client's open project or calls OpenSelectProject, which asks Login for the
 * user name and password. Both ways store the project and its lock id before they set
 * projectReady. ShutDown reads projectBorrowed to decide what may be closed, so that flag has to
 * change together with the project.
 */
#include "projectselection.h"

#include "clsregistry.h"
#include "collectionwalk.h"
#include "modreqmsprj.h"
#include "programend.h"
#include "usersettings.h"
#include "wizardstate.h"
#include "windowroutines.h"
#include "wizardwindow.h"

#include "com/runningobjects.h"
#include "ui/msgboxstyle.h"

namespace msprojectwiz::modReqMSPrj {

namespace {

constexpr int32_t kByPath = 1;
constexpr int32_t kLockKind = 5;
constexpr int32_t kOpenFlags = 0;
constexpr int32_t kRelatedOption = 3;
constexpr int32_t kNotOpened = 8003;
constexpr int32_t kOpenedReadOnly = 8050;
constexpr int32_t kNoDesktopClient = 10024;
constexpr int32_t kNoAccess = 8086;
constexpr int32_t kLockedByOther = 8070;
// The repository's answer when the opening was broken off.
constexpr int32_t kAbortedOpen = -1024;
const QString kDefaultUser = QStringLiteral("MSProjectIntegration");

// The logon dialog's boxes, kept after it closes.
QString g_userName;
// Login empties it on each run, so an unsecured project is opened with an empty password rather
// than one typed earlier.
QString g_password;

void info(int32_t text) {
    wizardState().wizard().messageBox(resourceText(text), ui::msgbox::Information, wizardState().title);
}

// Swallows com::Error only; anything else still leaves through the caller. ShutDown wraps each
// call separately so that one failing does not keep the next from running.
void ignoringErrors(const auto& step) {
    try {
        step();
    } catch (const com::Error&) {
    }
}

}  // namespace

// The name and password come back through g_userName and g_password, which OpenSelectProject reads
// next. Without the dialog the answer is true at once and the last user name is not stored again.
bool Login(bool show) {
    bool granted = false;
    reportForm(QStringLiteral("Login"), [&] {
        const QString last = GetLastLoginID();
        g_userName = last.isEmpty() ? kDefaultUser : last;
        g_password.clear();
        if (!show) {
            granted = true;
            return;
        }
        granted = wizardState().wizard().runLogin(g_userName, g_password);
        if (granted)
            clsRegistry::shared().setLastUserName(g_userName);
    });
    return granted;
}

bool OpenSelectProject() {
    ScheduleWizardState& state = wizardState();
    bool opened = false;
    state.projectReady = false;
    reportForm(QStringLiteral("OpenSelectProject"), [&] {
        if (!state.project.isNothing()) {
            state.project.call("Refresh", false);
            if (!state.projectBorrowed)
                state.repositoryApp.call("CloseProject", state.project.variant(), kLockKind);
            // Emptied before the new opening, so an early return below leaves no project behind
            // instead of a closed one.
            state.project = {};
            state.projectBorrowed = false;
        }
        // The path as chosen: the location box shows it in capitals only.
        const QString path = state.wizard().locationPath();
        // The properties are read without opening the project, because SecurityEnabled decides
        // whether a logon is needed before OpenProject can be called.
        const com::LateBound properties = state.repositoryApp.object("OpenProjectProperties", path, kByPath);
        if (properties.isNothing())
            return;
        const bool secured = properties.object("Item", QStringLiteral("SecurityEnabled")).get("Value").toBool();
        if (secured)
            DisableWizardButtons(true);
        if (!Login(secured))
            return;
        const com::LateBound project = state.repositoryApp.object("OpenProject", path, kByPath, g_userName, g_password,
                                                                  kOpenFlags, kRelatedOption);
        if (project.isNothing())
            return;
        // Stored before locking: if LockProject fails, projectReady stays false but ShutDown still
        // finds the project and closes it.
        state.project = project;
        state.lockId = state.repositoryApp.get("LockProject", project.variant(), kLockKind).toString();
        SaveLastLoginID(g_userName);
        state.projectReady = true;
        opened = true;
    });
    return opened;
}

void ProcessSelectProject() {
    ScheduleWizardState& state = wizardState();
    WizardWindow& window = state.wizard();
    state.projectReady = false;
    const com::LateBound desktop(com::getActiveObject(u"Veltra40.GUIApp"));
    if (desktop.isNothing()) {
        info(kNoDesktopClient);
        throw ProgramEnd();
    }
    // The failures of this step by number: whether the step goes on after it.
    const auto handled = [&](const com::Error& e) {
        // The cast lets negative numbers be compared with the hexadecimal codes: -1024 becomes
        // 0xFFFFFC00.
        switch (uint32_t(e.number())) {
        case uint32_t(kAbortedOpen):
        case 0x80040482:
        case 0x80040484:
        case 0x80042CFC:
            info(kOpenedReadOnly);
            throw ProgramEnd();
        case 0x800407F8:
        case 0x80040481:
            info(kNoAccess);
            window.setCurrentStep(0);
            break;
        case com::kErrObjectRequired:
        case com::kErrRemoteServerUnavailable:
            // The step goes on and projectReady decides: still false, the not-opened message
            // follows; already true, as when only the Refresh after a takeover failed, the
            // read-only check follows.
            return true;
        case 0x8004040A:
            window.messageBox(resourceText(kLockedByOther), ui::msgbox::Exclamation, state.title);
            break;
        default:
            window.messageBox(e.description(), ui::msgbox::Exclamation, state.title);
            window.setCurrentStep(0);
            break;
        }
        DisableWizardButtons(false);
        return false;
    };
    bool opened = true;
    try {
        const com::LateBound current = desktop.object("CurrentProject");
        const QString location = window.txtLocation();
        // txtLocation gives capitals only, so the client's path is raised too: /data/Plan.vls
        // matches /DATA/PLAN.VLS.
        if (!current.isNothing() && current.get("VLSFilepath").toString().toUpper() == location.toUpper()) {
            // An own project from an earlier pass is closed here, while repositoryApp is still the
            // application that opened it; the lines below replace both.
            if (!state.project.isNothing() && !state.projectBorrowed)
                state.repositoryApp.call("CloseProject", state.project.variant(), kLockKind);
            state.project = current;
            state.repositoryApp = current.object("Application");
            state.lockId = state.repositoryApp.get("LockProject", current.variant(), kLockKind).toString();
            state.projectBorrowed = true;
            state.projectReady = true;
            current.call("Refresh", false);
        } else {
            opened = OpenSelectProject();
        }
    } catch (const com::Error& e) {
        if (!handled(e))
            return;
    }
    if (!opened || !state.projectReady) {
        info(kNotOpened);
        window.setCurrentStep(0);
        DisableWizardButtons(false);
        return;
    }
    try {
        if (state.project.get("IsOpenedReadOnly").toLong() != 0 || state.project.get("IsOpenedExclusive").toBool()) {
            info(kOpenedReadOnly);
            // ProgramEnd is not a com::Error, so it passes the catch below and reaches the top of
            // the program.
            throw ProgramEnd();
        }
    } catch (const com::Error& e) {
        handled(e);
    }
}

void UpDateCatalogList() {
    reportForm(QStringLiteral("UpDateCatalogList"), [] {
        ScheduleWizardState& state = wizardState();
        WizardWindow& window = state.wizard();
        // Emptied first, so without a catalogue neither old entries nor an old path remain.
        window.clearCatalog();
        window.setLocation(QString());
        const com::LateBound catalog = state.repositoryApp.object("PersonalCatalog");
        if (catalog.isNothing())
            return;
        const QString last = GetLastProjectPath().toUpper();
        for (const com::Variant& member : membersOf(catalog)) {
            const com::LateBound item = com::LateBound::of(member);
            if (item.isNothing())
                continue;
            const QString name = item.get("Name").toString();
            window.addCatalogEntry(name, item.get("Key").toLong());
            // No separator is added, so FileDirectory has to end with one: /data/ and plan.vls
            // give /data/plan.vls.
            const QString path = item.get("FileDirectory").toString() + item.get("Filename").toString();
            // An empty last path selects nothing. The loop runs on after a match because it also
            // fills the list, so of two matching entries the later one wins.
            if (!last.isEmpty() && last == path.toUpper()) {
                window.setLocation(path);
                window.selectCatalogEntry(name);
            }
        }
    });
}

void PrepForSelectProjectStep() {
    guard(QStringLiteral("PrepForSelectProjectStep"));
    UpDateCatalogList();
    checkStep([] {
        WizardWindow& window = wizardState().wizard();
        const com::LateBound active = wizardState().msProject.object("ActiveProject");
        if (active.isNothing()) {
            window.setProjectName(QString());
            return;
        }
        window.setProjectName(active.get("FullName").toString());
        if (active.get("Saved").toBool())
            window.setProjectNameCaretAtEnd();
    });
}

void ShutDown() {
    ScheduleWizardState& state = wizardState();
    // A second call ends here, since the first one emptied repositoryApp.
    if (state.repositoryApp.isNothing())
        return;
    if (!state.project.isNothing()) {
        if (!state.lockId.isEmpty())
            ignoringErrors([&] { state.repositoryApp.call("UnlockProject", state.lockId, state.project.variant(), kLockKind); });
        if (!state.projectBorrowed)
            ignoringErrors([&] { state.repositoryApp.call("CloseProject", state.project.variant(), kLockKind); });
    }
    state.project = {};
    state.lockId.clear();
    state.projectReady = false;
    if (!state.projectBorrowed)
        ignoringErrors([&] { state.repositoryApp.call("CloseServer"); });
    // Reset only now, because both closing decisions above read it.
    state.projectBorrowed = false;
    state.repositoryApp = {};
}

}  // namespace msprojectwiz::modReqMSPrj
