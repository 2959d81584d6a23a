#include "refresh/config/logondialog.h"

#include "refresh/config/configtexts.h"
#include "refresh/config/helpfiles.h"

#include "notification/config/windowroutines.h"

#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/controlarray.h"
#include "ui/label.h"
#include "ui/textbox.h"
#include "vb/conversions.h"

namespace refresh::config {

namespace {
// The button row at the bottom of both dialogs.
constexpr double kButtonTop = 1080;
}  // namespace

std::unique_ptr<LogonDialog> LogonDialog::ylLogon() {
    return std::unique_ptr<LogonDialog>(new LogonDialog(QStringLiteral("YLLogon"), kTextYLLogon, true));
}

std::unique_ptr<LogonDialog> LogonDialog::dvLogon() {
    return std::unique_ptr<LogonDialog>(new LogonDialog(QStringLiteral("DVLogon"), kTextDVLogon, false));
}

LogonDialog::LogonDialog(const QString& name, int32_t captionId, bool withUserName)
    : Form(name), m_captionId(captionId) {
    const double passwordTop = withUserName ? 600 : 360;
    setDesignSize(kDesignWidth, kDesignHeight);
    setBorderStyle(BorderStyle::FixedDialog);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setKeyPreview(true);
    notification::window::setTag(this, captionId);
    auto& labels = addArray<ui::Label>(QStringLiteral("lblLabels"), {120, withUserName ? 240 : passwordTop + 40, 1095, 255});
    if (withUserName) {
        notification::window::setTag(labels[0], kTextUserName);
        m_userName = add<ui::TextBox>(QStringLiteral("txtUserName"), {1320, 200, 2310, 315});
        labels.load(1);
        ui::Control::setGeometry(labels[1], {120, passwordTop + 40, 1095, 255});
        labels[1]->setVisible(true);
    }
    notification::window::setTag(labels[withUserName ? 1 : 0], kTextPassword);
    m_password = add<ui::TextBox>(QStringLiteral("txtPassword"), {1320, passwordTop, 2310, 315});
    m_password->setPasswordChar(QLatin1Char('*'));
    m_result = add<ui::Label>(QStringLiteral("lblRes"), {120, passwordTop, 495, 255});
    m_result->setVisible(false);
    auto* ok = notification::window::withTag(add<ui::CommandButton>(QStringLiteral("cmdOK"), {120, kButtonTop, 1095, 375}), kTextOk);
    auto* cancel = notification::window::withTag(
        add<ui::CommandButton>(QStringLiteral("cmdCancel"), {1320, kButtonTop, 1095, 375}), kTextCancel);
    auto* help = notification::window::withTag(
        add<ui::CommandButton>(QStringLiteral("cmdHelp"), {2520, kButtonTop, 1095, 375}), kTextHelp);
    setDefaultButton(ok);
    connect(ok, &ui::CommandButton::clicked, this, [this] {
        setResultCode(kOk);
        hide();
    });
    connect(cancel, &ui::CommandButton::clicked, this, [this] {
        setResultCode(kCancel);
        hide();
    });
    connect(help, &ui::CommandButton::clicked, this, [this] {
        notification::window::showingErrors(*this, text(m_captionId), [this] {
            showLogonHelp(*this);
        });
    });
}

int32_t LogonDialog::resultCode() const {
    const QString value = m_result->caption();
    return vb::isNumeric(com::Variant(value)) ? vb::cLng(com::Variant(value)) : 0;
}

void LogonDialog::setResultCode(int32_t code) {
    m_result->setCaption(QString::number(code));
}

void LogonDialog::onLoad() {
    notification::window::localizeWindow(*this, ConfigTextSource());
    notification::window::prepareWindow(*this, fontName());
    setResultCode(-1);
}

void LogonDialog::onActivate() {
    (m_userName ? m_userName : m_password)->setFocus();
    setResultCode(0);
}

}  // namespace refresh::config
