#include "frmlogonproject.h"

#include "addincontext.h"
#include "modaddincontroller.h"

#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/frame.h"
#include "ui/keys.h"
#include "ui/label.h"
#include "ui/services.h"
#include "ui/textbox.h"
#include "ui/waitcursor.h"

namespace calderaddin {

namespace {

constexpr int kMaxLength = 255;

void tagged(QObject* control, int32_t id) { ui::Control::setTag(control, QString::number(id)); }

}  // namespace

frmLogonProject::frmLogonProject(AddinContext& context)
    : Form(QStringLiteral("frmLogonProject")), m_context(context) {
    setDesignSize(5160, 3000);
    setBorderStyle(BorderStyle::FixedDialog);
    setKeyPreview(true);
    clearIcon();
    setCaption(QStringLiteral("Logon to Veltra"));
    tagged(this, 180);
    auto* frame = add<ui::Frame>(QStringLiteral("Frame1"), {120, 120, 4920, 2040});
    frame->setCaption(QStringLiteral("Enter the user name and password:"));
    tagged(frame, 190);
    auto* userLabel = add<ui::Label>(QStringLiteral("Label1"), {240, 480, 1335, 255}, frame);
    userLabel->setCaption(QStringLiteral("&User Name:"));
    tagged(userLabel, 200);
    m_userName = add<ui::TextBox>(QStringLiteral("txtUserName"), {1680, 440, 3000, 315}, frame);
    m_userName->setMaxLength(kMaxLength);
    auto* passwordLabel = add<ui::Label>(QStringLiteral("Label2"), {240, 1080, 1335, 255}, frame);
    passwordLabel->setCaption(QStringLiteral("&Password:"));
    tagged(passwordLabel, 210);
    m_password = add<ui::TextBox>(QStringLiteral("txtUserPassword"), {1680, 1040, 3000, 315}, frame);
    m_password->setMaxLength(kMaxLength);
    m_password->setPasswordChar(QLatin1Char('*'));
    auto* ok = add<ui::CommandButton>(QStringLiteral("cmdOK"), {1080, 2400, 1215, 375});
    ok->setCaption(QStringLiteral("OK"));
    tagged(ok, 150);
    auto* cancel = add<ui::CommandButton>(QStringLiteral("cmdCancel"), {2400, 2400, 1215, 375});
    cancel->setCaption(QStringLiteral("Cancel"));
    tagged(cancel, 160);
    auto* help = add<ui::CommandButton>(QStringLiteral("cmdHelp"), {3720, 2400, 1215, 375});
    help->setCaption(QStringLiteral("&Help"));
    tagged(help, 170);
    setDefaultButton(ok);
    setCancelButton(cancel);
    connect(ok, &ui::CommandButton::clicked, this, [this] { close(true); });
    connect(cancel, &ui::CommandButton::clicked, this, [this] { close(false); });
    connect(help, &ui::CommandButton::clicked, this, [this] { showHelp(); });
}

QString frmLogonProject::GetUserName() const { return m_userName->text(); }
void frmLogonProject::SetUserName(const QString& name) { m_userName->setText(name); }
QString frmLogonProject::GetPassword() const { return m_password->text(); }
void frmLogonProject::SetPassword(const QString& password) { m_password->setText(password); }

void frmLogonProject::showLogon() {
    m_bOKState = false;
    showModal();
}

void frmLogonProject::onLoad() {
    const ui::WaitCursor wait(services().cursor());
    m_context.utilities.localizeForm(*this);
    m_context.utilities.setFormFont(*this);
    m_bOKState = false;
}

bool frmLogonProject::onQueryUnload(UnloadMode mode) {
    if (mode != UnloadMode::ControlMenu)
        return true;
    close(false);
    return false;
}

bool frmLogonProject::onKeyDown(int keyCode, int shift) {
    if (keyCode == ui::Keys::F1 && shift == 0) {
        showHelp();
        return true;
    }
    return false;
}

void frmLogonProject::close(bool ok) {
    m_bOKState = ok;
    hide();
}

void frmLogonProject::showHelp() {
    modAddinController::CallHelp(m_context.texts(), hwnd(), kHelpContext, true);
}

}  // namespace calderaddin
