#include "veltramediator.h"

#include "addincontext.h"
#include "addinprojectmanager.h"
#include "addinregistrycontroller.h"
#include "caldermediator.h"
#include "modaddincontroller.h"
#include "veltramediator_p.h"

#include "modelling/shared/lookagain.h"

#include "com/activation.h"
#include "com/error.h"
#include "ui/services.h"
#include "ui/waitcursor.h"
#include "ui/windowfunctions.h"
#include "vb/monotonicclock.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <array>
#include <optional>

namespace calderaddin {

using modAddinController::ShowMessage;

namespace {

constexpr char16_t kGuiAppClass[] = u"Veltra40.GUIApp";
constexpr int32_t kOpenReadWrite = 1;
constexpr int32_t kOpenFlags = 0;
constexpr int32_t kOpenRelated = 3;
// The log-on refusals of the automation object's OpenProject.
constexpr std::array<int32_t, 3> kLogonRefused{int32_t(0x8004088B), int32_t(0x80040401), int32_t(0x80046594)};
// After closing the desktop's project the open waits this long for the desktop to settle.
constexpr std::chrono::seconds kSettleAfterClose{1};

constexpr qint32 kNotProjectFileText = 1060;
constexpr qint32 kVeltraTitle = 255;
constexpr qint32 kOpenFailedText = 860;
constexpr qint32 kOpenFailedTitle = 870;
constexpr qint32 kNoPathText = 580;
constexpr qint32 kOpenGuiTitle = 585;
constexpr qint32 kOpenFailedMarker = 586;
constexpr qint32 kCloseCurrentQuestion = 590;
constexpr qint32 kCloseTitle = 595;

bool isLogonRefusal(int32_t number) {
    return std::find(kLogonRefused.begin(), kLogonRefused.end(), number) != kLogonRefused.end();
}

}  // namespace

void raiseVeltraWindow() {
    ui::winapi::EnumWindows([](qint32 hwnd) { return modAddinController::ShowVeltraWindowProc(hwnd); });
}

void raiseCalderWindow() {
    ui::winapi::EnumWindows([](qint32 hwnd) { return modAddinController::ShowCalderWindowProc(hwnd); });
}

void serveEventsFor(std::chrono::milliseconds span) {
    vb::MonotonicClock& clock = vb::monotonicClock();
    const auto end = clock.now() + span;
    while (clock.now() < end) {
        QCoreApplication::processEvents();
        clock.sleep(DesktopRequest::kPause);
    }
}

com::LateBound VeltraMediator::lookAgain(const std::function<com::LateBound()>& lookup,
                                         const std::function<void()>& refresh, LookAgain mode) {
    const AddinContext::BusyMark busy(m_context);
    // The window redraws and calls from other processes are served (and refused while busy);
    // the user's input waits for the look-up's end, so no save or close runs inside it.
    const modelling::LookAgain rule{m_lookAgainLimit, kLookAgainPause,
                                    mode == LookAgain::OnError ? modelling::LookAgain::Until::Answer
                                                               : modelling::LookAgain::Until::Found,
                                    QEventLoop::ExcludeUserInputEvents};
    return rule.run(lookup, refresh);
}

// The sink of the open requests' callbacks: their projectOpened makes the project current.
class ProjectOpenedSink final : public com::AutomationObject<ProjectOpenedSink> {
public:
    explicit ProjectOpenedSink(VeltraMediator& mediator) : m_mediator(mediator) {}
    void projectOpened() { m_mediator.m_oCallbackEvent_projectOpened(); }
    void done() {}
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<ProjectOpenedSink>()
                                      .method("projectOpened", &ProjectOpenedSink::projectOpened)
                                      .method("done", &ProjectOpenedSink::done);
        return table;
    }

private:
    VeltraMediator& m_mediator;  // advised only while the mediator waits on the request
};

VeltraMediator::VeltraMediator(AddinContext& context) : m_context(context) {}

bool VeltraMediator::initCom() {
    if (m_veltraApp)
        return true;
    try {
        m_veltraApp = com::LateBound(com::createObject(u"Veltra40.Application"));
        return bool(m_veltraApp);
    } catch (const com::Error&) {
        return false;
    }
}

bool VeltraMediator::isGUIVeltraRunning() {
    if (!m_oGUIApp)
        return false;
    try {
        m_oGUIApp.get("Name");
        return true;
    } catch (const com::Error&) {
        m_oGUIApp = {};
        return false;
    }
}

bool VeltraMediator::initGUI() {
    try {
        if (isGUIVeltraRunning()) {
            m_oGUIApp.call("showtoolpalette");
        } else {
            // The running desktop application, else one made from its class (which starts it).
            for (const std::optional<QString>& path : {std::optional<QString>(), std::optional<QString>(QString())}) {
                try {
                    m_oGUIApp = com::LateBound(com::getObject(path, kGuiAppClass));
                    break;
                } catch (const com::Error&) {
                }
            }
        }
        return bool(m_oGUIApp);
    } catch (const com::Error&) {
        return false;
    }
}

com::LateBound VeltraMediator::getCurrentProject() {
    if (!isGUIVeltraRunning() && !initGUI())
        return {};
    if (!m_oGUIApp.get("CurrentProjectPath").toString().isEmpty())
        return m_oGUIApp.object("CurrentProject");
    return {};
}

void VeltraMediator::m_oCallbackEvent_projectOpened() {
    if (m_oCallbackEvent)
        m_oCurrentProject = com::LateBound::of(m_oCallbackEvent.get("GetObject"));
}

int16_t VeltraMediator::OpenVeltraProjectThruCOM(QString sProjPath, com::LateBound& oVeltraProject, bool quiet) {
    std::optional<ui::WaitCursor> hourglass;
    int16_t status = kNotAvailable;
    try {
        if (!m_veltraApp && !initCom()) {
            oVeltraProject = {};
            return kNotAvailable;
        }
        sProjPath = m_context.calderMediator->getCalderEnvVarExpanded(sProjPath);
        AddinRegistryController registry(m_context);
        if (m_sUserID.isEmpty()) {
            m_sUserID = registry.GetRegProUser();
            if (m_sUserID.isEmpty())
                registry.getUserProfile(m_sUserID, m_sUserPassword, false);
        }
        QString storedUser, storedPassword;
        if (m_context.projectManager->GetProjectByPath(sProjPath, oVeltraProject, storedUser, storedPassword)) {
            m_sUserID = storedUser;
            m_sUserPassword = storedPassword;
            oVeltraProject.call("Refresh", true);
            return kAvailable;
        }
        const com::LateBound files(com::createObject(u"VlGeneralServices.Files"));
        if (modAddinController::FileExists(sProjPath) && !files.call("IsProjectFile", sProjPath).toBool()) {
            if (quiet)
                return kNotAvailable;
            ShowMessage(m_context.text(kNotProjectFileText), modAddinController::kExclamation, m_context.text(kVeltraTitle));
            return kUserTold;
        }

        QString openError;
        int32_t lastError = 0;
        const auto open = [&] {
            hourglass.emplace(ui::Services::current().cursor());
            lastError = 0;
            try {
                oVeltraProject = com::LateBound::of(m_veltraApp.call("OpenProject", sProjPath, kOpenReadWrite, m_sUserID,
                                                                     m_sUserPassword, kOpenFlags, kOpenRelated));
            } catch (const com::Error& e) {
                oVeltraProject = {};
                lastError = e.number();
                return e.description();
            }
            return QString();
        };
        openError = open();
        if (isLogonRefusal(lastError)) {
            registry.getUserProfile(m_sUserID, m_sUserPassword, false);
            open();
            if (isLogonRefusal(lastError)) {
                if (quiet)
                    return kNotAvailable;
                m_sUserID = registry.GetRegProUser();
                hourglass.reset();
                oVeltraProject = registry.LoginProject(m_sUserID, m_sUserPassword, sProjPath);
                if (!oVeltraProject)
                    return kUserTold;
            }
        }
        if (oVeltraProject) {
            m_context.projectManager->AddProject(oVeltraProject, m_sUserID, m_sUserPassword, QString());
            oVeltraProject.call("Refresh", true);
            status = kAvailable;
        } else if (openError.isEmpty() || quiet) {
            status = kNotAvailable;
        } else {
            hourglass.reset();
            ShowMessage(m_context.texts().text(kOpenFailedText, {sProjPath}) + QStringLiteral("\r\n") + openError,
                        modAddinController::kExclamation, m_context.text(kOpenFailedTitle));
            status = kUserTold;
        }
    } catch (const com::Error&) {
        oVeltraProject = {};
        status = kNotAvailable;
    }
    return status;
}

int16_t VeltraMediator::getVeltraProjectFromPath(QString& sProjPath, com::LateBound& oVeltraProject, bool quiet) {
    try {
        if (!initCom())
            return kNoAutomation;
        sProjPath = m_context.calderMediator->getCalderEnvVarExpanded(sProjPath);
        return OpenVeltraProjectThruCOM(sProjPath, oVeltraProject, quiet);
    } catch (const com::Error&) {
        return kNoAutomation;
    }
}

int16_t VeltraMediator::OpenVeltraProjectThruGUI(QString sProjectsFullPath) {
    try {
        const com::LateBound files(com::createObject(u"VlGeneralServices.Files"));
        if (sProjectsFullPath.isEmpty()) {
            ShowMessage(m_context.text(kNoPathText), modAddinController::kExclamation, m_context.text(kOpenGuiTitle));
            return kNotAvailable;
        }
        sProjectsFullPath = m_context.calderMediator->getCalderEnvVarExpanded(sProjectsFullPath);
        if (!initGUI())
            return kNotAvailable;
        m_oGUIApp.call("showtoolpalette");

        if (com::LateBound current = getCurrentProject()) {
            const QString currentPath = m_oGUIApp.get("CurrentProjectPath").toString();
            const QString wanted = sProjectsFullPath.toUpper();
            if (wanted == currentPath.toUpper() || wanted == files.call("TranslatePathToUNC", currentPath).toString().toUpper()) {
                m_oCurrentProject = m_oGUIApp.object("CurrentProject");
                raiseVeltraWindow();
                return kAvailable;
            }
            bool closed = false;
            if (ShowMessage(m_context.texts().text(kCloseCurrentQuestion, {current.get("Name").toString()}),
                            modAddinController::kYesNoQuestion, m_context.text(kCloseTitle)) == modAddinController::kAnswerYes) {
                closed = CloseProject(current);
                serveEventsFor(kSettleAfterClose);
            }
            if (!closed)
                return kNotAvailable;
        }

        com::LateBound opened;
        OpenVeltraProjectThruCOM(sProjectsFullPath, opened);
        if (!opened)
            return kNotAvailable;

        DesktopRequest open = request();
        std::vector<com::Variant> arguments{com::Variant(sProjectsFullPath), com::Variant(kOpenReadWrite),
                                            com::Variant(m_sUserID), com::Variant(m_sUserPassword),
                                            com::Variant(kOpenFlags)};
        const com::Ptr<ProjectOpenedSink> sink = com::makeObject<ProjectOpenedSink>(*this);
        const RequestEnd end = open.send(m_oGUIApp, "OpenProject", arguments, m_context.text(kOpenFailedMarker),
                                         com::Ptr<com::Dispatchable>(sink), [&](const com::LateBound& callback) {
                                             m_oCallbackEvent = callback;
                                         });
        if (end == RequestEnd::Refused) {
            showRequestError(open, kOpenGuiTitle);
            return kNotAvailable;
        }
        if (open.hasSuccess()) {
            raiseVeltraWindow();
            return kAvailable;
        }
        if (!open.error().isEmpty())
            showRequestError(open, kOpenGuiTitle);
        return kNotAvailable;
    } catch (const com::Error&) {
        return kNotAvailable;
    }
}

bool VeltraMediator::CloseProject(com::LateBound& oProject) {
    if (!isGUIVeltraRunning())
        return true;
    DesktopRequest close = request();
    std::vector<com::Variant> arguments{oProject.variant(), com::Variant(false)};
    const RequestEnd end = close.send(m_oGUIApp, "CloseProject", arguments);
    oProject = com::LateBound::of(arguments[0]);
    if (end == RequestEnd::Refused) {
        raiseCalderWindow();
        showRequestError(close, kCloseTitle);
        raiseCalderWindow();
    }
    return close.hasSuccess();
}

void VeltraMediator::showRequestError(const DesktopRequest& sent, qint32 titleId) const {
    ShowMessage(sent.error(), modAddinController::kExclamation, m_context.text(titleId));
}

}  // namespace calderaddin
