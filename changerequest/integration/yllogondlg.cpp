/*
 * Checks repository credentials by opening a project and closing it again, either silently or from
 * the modal logon window. For the window, showDialog stores the path and the secured flag, then
 * loops; OK calls back into openProject, which reads those stored values and sets the flag that
 * lets the loop end. Both ways share openAndClose, which tells a failed open from a failed close
 * by the type it throws. openProject therefore depends on showDialog having run first.
 */
#include "yllogondlg.h"

#include "identities.h"
#include "integrationmodule.h"
#include "main.h"
#include "yllogon.h"

#include "com/activation.h"
#include "ui/services.h"
#include "ui/textbox.h"
#include "vb/conversions.h"

namespace plexorintegration {

namespace {

constexpr const char* kUnit = "YLLogonDlg";
constexpr int kExclamation = 48;

QString text(int32_t id) { return common::resourceText(IntegrationModule::resource(), id); }

void showRefusal(const QString& message) {
    ui::Services::current().messageBoxes().show(message, kExclamation, text(22201));
}

// These numbers get the general text 22207 when opening fails. When only the close fails with one
// of them, openProject still counts the logon as good.
bool isRefusal(int32_t number) {
    return number == YLLogonDlg::kErrNotOpened || number == YLLogonDlg::kErrNoProject || number == YLLogonDlg::kErrApplicationGone;
}

}  // namespace

// The close of a project that opened raised this.
struct YLLogonDlg::CloseFailure {
    // The wrapper does not derive from com::Error, so handlers for com::Error do not catch it; the
    // original number and description stay available here.
    com::Error error;
};

YLLogonDlg::YLLogonDlg() : IdentityProperties(kYLLogonDlgIdentity, IntegrationModule::folder()) {
    guarded(kUnit, "Class_Initialize", [&] {
        runMain();
        IntegrationModule::nextInstanceNumber();
        m_application = com::createObject(u"Veltra40.Application");
    });
}

YLLogonDlg::~YLLogonDlg() = default;

// Asks the repository on each call. A project whose properties cannot be opened raises here, which
// in showDialog happens before the window is loaded.
bool YLLogonDlg::isSecured(const QString& projectPath) const {
    const com::Ptr<com::Dispatchable> properties =
        com::callMethod(*m_application, u"OpenProjectProperties", projectPath, int32_t(1)).toObject();
    if (!properties)
        throw com::Error(com::kErrObjectNotSet);
    const com::Variant item = com::getProperty(*properties, u"Item", QStringLiteral("SecurityEnabled"));
    if (!item.isObject() || item.isNothing())
        return true;
    return vb::cBool(com::getProperty(*item.toObject(), u"Value"));
}

bool YLLogonDlg::openAndClose(const QString& projectPath, bool secured, const QString& userName, const QString& password) {
    // On the unsecured branch the argument !secured is true.
    const com::Variant project = secured
        ? com::callMethod(*m_application, u"OpenProject", projectPath, int32_t(1), userName, password, int32_t(0), int32_t(3))
        : com::callMethod(*m_application, u"TqLogin", int32_t(0), projectPath, QString(), userName, password, !secured, true,
                          int32_t(0));
    // A refusal may come back as no object instead of an error, so both forms have to be handled.
    if (!project.isObject() || project.isNothing())
        return false;
    try {
        com::callMethod(*project.toObject(), u"CloseProject");
    } catch (const com::Error& e) {
        throw CloseFailure{e};
    }
    return true;
}

void YLLogonDlg::renewApplication() {
    const com::Ptr<com::Dispatchable> connector = com::createObject(u"Veltra40.connector");
    // A named variable, because the argument is passed by reference.
    com::Variant create(true);
    m_application = com::callMethod(*connector, u"getApplication", com::Variant::byRef(create)).toObject();
}

com::Variant YLLogonDlg::showDialog(QString& projectPath, com::Variant& userId, com::Variant& password) {
    IntegrationModule::requireMainThread();
    YLLogon& window = YLLogon::window();
    try {
        if (!m_application)
            common::raiseOwn<IntegrationModule>(qualifiedName(kUnit, "ShowDialog"), 22011);
        // Done before the return code is touched: if this raises on a new object, ReturnCode stays
        // 0.
        m_secured = isSecured(projectPath);
        m_projectPath = projectPath;
        // Forgets the success of an earlier dialog; otherwise a code of 2 could end the loop
        // without a project opened this time.
        m_opened = false;
        window.setProjectPath(projectPath);
        window.setLogonDlg(this);
        window.load();
        // Filled after loading, with a missing optional argument shown as an empty box.
        window.userNameBox().setText(userId.isMissing() ? QString() : userId.toString());
        window.passwordBox().setText(password.isMissing() ? QString() : password.toString());
        // Reads as cancelled while the window is up, until a logon succeeds.
        m_returnCode = 1;
        // Codes -1 and 1 end as cancelled, and 2 ends as logged on only if openProject succeeded.
        // Anything else, such as 0 or a 2 without an opened project, shows the window again.
        for (;;) {
            window.showModal();
            const int32_t code = window.resultCode();
            if (code == -1 || code == 1) {
                m_username.clear();
                m_password.clear();
                m_returnCode = 1;
                break;
            }
            if (code == 2 && m_opened) {
                // Copied before the unload below, which empties the password box.
                m_username = window.userNameBox().text();
                m_password = window.passwordBox().text();
                m_returnCode = 2;
                break;
            }
        }
    } catch (const com::Error& e) {
        // The window is taken down on failure too, so the next dialog starts with a new one.
        window.unload();
        YLLogon::release();
        vb::err().setFrom(e);
        Error().store(true).raise(qualifiedName(kUnit, "ShowDialog"));
        throw;
    }
    window.unload();
    YLLogon::release();
    return {};
}

bool YLLogonDlg::openProject(QString& userName, QString& password) {
    try {
        if (!openAndClose(m_projectPath, m_secured, userName, password)) {
            showRefusal(text(22207));
            return false;
        }
    } catch (const CloseFailure& failure) {
        // The project did open, so the number decides. A close failing with 0x80040800 renews the
        // application and still returns true; one failing with a number outside the three shows
        // its description and returns false.
        if (!isRefusal(failure.error.number())) {
            showRefusal(failure.error.description());
            return false;
        }
        if (failure.error.number() == kErrApplicationGone)
            renewApplication();
    } catch (const com::Error& e) {
        // Renewed before the message is shown, so the next OK already goes through a working
        // application object.
        if (e.number() == kErrApplicationGone)
            renewApplication();
        showRefusal(isRefusal(e.number()) ? text(22207) : e.description());
        return false;
    }
    m_opened = true;
    return true;
}

bool YLLogonDlg::testYLLogonSilent(const QString& projectPath, const QString& userName, const QString& password,
                                   com::Variant& error) {
    try {
        // The security check sits inside the try, so a project that cannot be found also ends as
        // False with a reason.
        if (openAndClose(projectPath, isSecured(projectPath), userName, password))
            return true;
        error = text(22207);
    } catch (const CloseFailure& failure) {
        error = failure.error.description();
    } catch (const com::Error& e) {
        error = e.description();
    }
    // The failure is already reported through the error argument, so no error state is left for
    // the caller to find.
    vb::err().clear();
    return false;
}

const com::DispatchTable& YLLogonDlg::dispatchTable() {
    // Built on the first call and shared by later ones. Username, Password and ReturnCode are
    // registered with getters only, so their setters are not reachable through this table.
    static auto table = [] {
        auto builder = com::DispatchTable::of<YLLogonDlg>(QStringLiteral("YLLogonDlg"))
                           .get("Username", &YLLogonDlg::username)
                           .get("Password", &YLLogonDlg::password)
                           .get("ReturnCode", &YLLogonDlg::returnCode)
                           .method("ShowDialog", &YLLogonDlg::showDialog)
                           .method("OpenProject", &YLLogonDlg::openProject)
                           .method("TestYLLogon_Silent", &YLLogonDlg::testYLLogonSilent);
        common::addIdentityProperties(builder);
        return builder;
    }();
    return table;
}

}  // namespace plexorintegration
