/*
 * Builds a modal logon form whose outcome travels through the caption of a hidden label. The
 * buttons and the close box write a code there and hide the form, after which ask() reads the code
 * back. The form is only hidden, so the caller can still read both text boxes. Loading fills in
 * the resource texts and centres the form.
 */
#include "yllogon.h"

#include "helpviewer.h"
#include "upgrademodule.h"

#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/label.h"
#include "ui/screen.h"
#include "ui/textbox.h"

#include <cmath>

namespace plexorupgrade {

YLLogon::YLLogon() : Form(QStringLiteral("YLLogon")) {
    setDesignSize(3750, 1515);
    setBorderStyle(BorderStyle::FixedDialog);
    setCaption(QStringLiteral("Login"));
    auto& labels = addArray<ui::Label>(QStringLiteral("lblLabels"), {105, 150, 1080, 248});
    labels[0]->setCaption(QStringLiteral("&User Name:"));
    m_userName = add<ui::TextBox>(QStringLiteral("txtUserName"), {1320, 120, 2325, 285});
    // Element 1 has to be loaded before it can be indexed; its place and visibility are then set
    // separately.
    labels.load(1);
    labels[1]->setCaption(QStringLiteral("&Password:"));
    ui::Control::setGeometry(labels[1], {105, 540, 1080, 248});
    labels[1]->setVisible(true);
    m_password = add<ui::TextBox>(QStringLiteral("txtPassword"), {1305, 525, 2325, 285});
    m_password->setPasswordChar(QLatin1Char('*'));
    m_result = add<ui::Label>(QStringLiteral("lblRes"), {360, 840, 495, 255});
    m_result->setCaption(QStringLiteral("Label1"));
    m_result->setVisible(false);
    auto* ok = add<ui::CommandButton>(QStringLiteral("cmdOK"), {120, 1080, 1140, 360});
    ok->setCaption(QStringLiteral("OK"));
    auto* cancel = add<ui::CommandButton>(QStringLiteral("cmdCancel"), {1320, 1080, 1140, 360});
    cancel->setCaption(QStringLiteral("Cancel"));
    auto* help = add<ui::CommandButton>(QStringLiteral("cmdHelp"), {2520, 1080, 1140, 360});
    help->setCaption(QStringLiteral("&Help"));
    setDefaultButton(ok);
    setCancelButton(cancel);
    connect(ok, &ui::CommandButton::clicked, this, [this] { finish(kConfirmed); });
    connect(cancel, &ui::CommandButton::clicked, this, [this] { finish(kCancelled); });
    connect(help, &ui::CommandButton::clicked, this, [this] { showHelp(); });
}

// The constructor's caption "Label1" is no number, so this gives 0 until a code has been stored.
int32_t YLLogon::resultCode() const { return m_result->caption().toInt(); }

int32_t YLLogon::ask() {
    // Clears the code of an earlier run, so that an old 2 cannot pass for a new confirmation.
    setResultCode(0);
    showModal();
    // Codes 0 and -1 become kCancelled too, so the caller gets either 1 or 2.
    return resultCode() == kConfirmed ? kConfirmed : kCancelled;
}

void YLLogon::setResultCode(int32_t code) { m_result->setCaption(QString::number(code)); }

void YLLogon::finish(int32_t code) {
    setResultCode(code);
    hide();
}

void YLLogon::onLoad() {
    setCaption(text(22201));
    array<ui::Label>(QStringLiteral("lblLabels"))[0]->setCaption(text(22202));
    array<ui::Label>(QStringLiteral("lblLabels"))[1]->setCaption(text(22203));
    control<ui::CommandButton>(QStringLiteral("cmdOK"))->setCaption(text(22204));
    control<ui::CommandButton>(QStringLiteral("cmdCancel"))->setCaption(text(22205));
    control<ui::CommandButton>(QStringLiteral("cmdHelp"))->setCaption(text(22206));
    // Half of the space left over: a form 3750 wide on a screen of 15360 starts at 5805.
    setLeftTwips(std::nearbyint((ui::Screen::widthTwips() - widthTwips()) / 2));
    setTopTwips(std::nearbyint((ui::Screen::heightTwips() - heightTwips()) / 2));
    setResultCode(-1);
}

void YLLogon::onActivate() {
    m_userName->setFocus();
    setResultCode(0);
}

// The close box cancels: the dialog is hidden with result 1 and stays loaded for its caller.
bool YLLogon::onQueryUnload(UnloadMode mode) {
    // Other reasons for unloading go through, so the owner can still remove the form.
    if (mode != UnloadMode::ControlMenu)
        return true;
    finish(kCancelled);
    // False refuses the unload; the form and its boxes stay in place.
    return false;
}

void YLLogon::onUnload() { m_password->setText(QString()); }

void YLLogon::showHelp() {
    // A failing help viewer ends in a message box, so the error does not leave the click handler
    // and the logon can go on.
    try {
        com::callMethod(*common::helpViewer(), u"ShowHelp", QStringLiteral("7007"), true);
    } catch (const com::Error& e) {
        messageBox(e.description(), 48, text(22201));
    }
}

}  // namespace plexorupgrade
