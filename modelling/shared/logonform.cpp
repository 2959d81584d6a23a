/*
 * Builds the logon dialog and runs it modally, once or until a logon succeeds. Buttons do not
 * unload the form: they record the answer in m_bOKState and hide it, so the caller can still read
 * the text boxes afterwards. askOnce and logonUntilOpened unload it when they are finished.
 */
#include "logonform.h"

#include "com/error.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/frame.h"
#include "ui/keys.h"
#include "ui/label.h"
#include "ui/textbox.h"

namespace modelling {

namespace {

void tagged(QObject* control, int32_t id) { ui::Control::setTag(control, QString::number(id)); }

}  // namespace

// Positions and length limits come from the caller's layout; captions, names and tags are fixed
// here.
LogonForm::LogonForm(const Layout& layout) : Form(QStringLiteral("frmLogonProject")) {
    setDesignSize(5160, 3000);
    setBorderStyle(BorderStyle::FixedDialog);
    // Lets the form see keys before the focused control does, which onKeyDown needs for F1 while a
    // text box has the focus.
    setKeyPreview(true);
    clearIcon();
    setCaption(QStringLiteral("Logon to Veltra"));
    tagged(this, 180);
    auto* frame = add<ui::Frame>(QStringLiteral("Frame1"), layout.frame);
    frame->setCaption(QStringLiteral("Enter the user name and password:"));
    tagged(frame, 190);
    auto* userLabel = add<ui::Label>(QStringLiteral("Label1"), layout.userLabel, frame);
    userLabel->setCaption(QStringLiteral("&User Name:"));
    tagged(userLabel, 200);
    m_userName = add<ui::TextBox>(QStringLiteral("txtUserName"), layout.userBox, frame);
    m_userName->setMaxLength(layout.userMaxLength);
    auto* passwordLabel = add<ui::Label>(QStringLiteral("Label2"), layout.passwordLabel, frame);
    passwordLabel->setCaption(QStringLiteral("&Password:"));
    tagged(passwordLabel, 210);
    m_password = add<ui::TextBox>(QStringLiteral("txtUserPassword"), layout.passwordBox, frame);
    m_password->setMaxLength(layout.passwordMaxLength);
    m_password->setPasswordChar(QLatin1Char('*'));
    auto* ok = add<ui::CommandButton>(QStringLiteral("cmdOK"), layout.ok);
    ok->setCaption(QStringLiteral("OK"));
    tagged(ok, 150);
    auto* cancel = add<ui::CommandButton>(QStringLiteral("cmdCancel"), layout.cancel);
    cancel->setCaption(QStringLiteral("Cancel"));
    tagged(cancel, 160);
    auto* help = add<ui::CommandButton>(QStringLiteral("cmdHelp"), layout.help);
    help->setCaption(QStringLiteral("&Help"));
    tagged(help, 170);
    setDefaultButton(ok);
    setCancelButton(cancel);
    connect(ok, &ui::CommandButton::clicked, this, [this] { close(true); });
    connect(cancel, &ui::CommandButton::clicked, this, [this] { close(false); });
    connect(help, &ui::CommandButton::clicked, this, [this] { showHelp(); });
}

QString LogonForm::GetUserName() const { return m_userName->text(); }
void LogonForm::SetUserName(const QString& name) { m_userName->setText(name); }
QString LogonForm::GetPassword() const { return m_password->text(); }
void LogonForm::SetPassword(const QString& password) { m_password->setText(password); }

void LogonForm::showLogon() {
    // Reset before each showing, so an OK from an earlier round can't count for this one.
    m_bOKState = false;
    showModal();
}

// On Cancel both arguments keep their values. The password passed in is not shown in the box; it
// is only replaced on OK.
void LogonForm::askOnce(QString& userName, QString& userPassword) {
    SetUserName(userName);
    showLogon();
    if (m_bOKState) {
        userName = GetUserName();
        userPassword = GetPassword();
    }
    unload();
}

// Shows the dialog again after each refusal until `open` returns or the user cancels. The form is
// only hidden between rounds, so the boxes keep what was typed. After a refusal followed by Cancel
// the result is empty, but the two arguments hold the last values tried.
com::LateBound LogonForm::logonUntilOpened(QString& userName, QString& userPassword,
                                           const std::function<com::LateBound(const QString&, const QString&)>& open,
                                           const std::function<void(const com::Error&)>& refused) {
    SetUserName(userName);
    showLogon();
    com::LateBound project;
    while (m_bOKState) {
        userName = GetUserName();
        userPassword = GetPassword();
        try {
            project = open(userName, userPassword);
            // Any return of `open` ends the loop, even an empty object; only a com::Error leads to
            // another round.
            break;
        } catch (const com::Error& error) {
            refused(error);
        }
        showLogon();
    }
    unload();
    return project;
}

// Closing by the window's control menu is turned into a Cancel: the form is hidden and the unload
// refused, so the caller's code after showLogon still finds it loaded. Other modes go through.
bool LogonForm::onQueryUnload(UnloadMode mode) {
    if (mode != UnloadMode::ControlMenu)
        return true;
    close(false);
    return false;
}

bool LogonForm::onKeyDown(int keyCode, int shift) {
    // F1 with Shift, Ctrl or Alt is not handled and goes on as an ordinary key.
    if (keyCode == ui::Keys::F1 && shift == 0) {
        showHelp();
        return true;
    }
    return false;
}

void LogonForm::close(bool ok) {
    // Set before hiding, since the code waiting in showLogon reads it once the form is gone from
    // the screen.
    m_bOKState = ok;
    hide();
}

}  // namespace modelling
