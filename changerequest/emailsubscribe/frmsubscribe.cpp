/*
 * Shows two buttons and records which one ended the dialog. The caller places the form, shows it
 * modally and then reads subscribeState. The buttons and Esc end in close, which stores the state
 * before it unloads the form.
 */
#include "frmsubscribe.h"

#include "subscriberesources.h"

#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/keys.h"
#include "ui/screen.h"

#include <cmath>

namespace vlreqemailsubscribe {

FrmSubscribe::FrmSubscribe() : Form(QStringLiteral("frmSubscribe")) {
    setDesignSize(1950, 1275);
    setBorderStyle(BorderStyle::FixedDialog);
    // Tags are resource text ids that localize, called in place, turns into captions, so they must
    // be set before it runs.
    ui::Control::setTag(this, QStringLiteral("10001"));
    m_subscribe = add<ui::CommandButton>(QStringLiteral("cmdSubscribe"), {180, 120, 1575, 400});
    ui::Control::setTag(m_subscribe, QStringLiteral("10002"));
    m_unsubscribe = add<ui::CommandButton>(QStringLiteral("cmdUnSubscribe"), {180, 720, 1575, 400});
    ui::Control::setTag(m_unsubscribe, QStringLiteral("10003"));
    connect(m_subscribe, &ui::CommandButton::clicked, this, [this] { close(Add); });
    connect(m_unsubscribe, &ui::CommandButton::clicked, this, [this] { close(Remove); });
}

void FrmSubscribe::place(int32_t top, int32_t left) {
    localize(SubscribeTexts());
    // Only two negatives centre the form: -1 and 300 are used as given. A form 1275 twips high on
    // a screen of 9000 gets top 3862, cut from 3862.5.
    if (top < 0 && left < 0) {
        setLeftTwips(std::trunc((ui::Screen::widthTwips() - widthTwips()) / 2));
        setTopTwips(std::trunc((ui::Screen::heightTwips() - heightTwips()) / 2));
    } else {
        setTopTwips(top);
        setLeftTwips(left);
    }
}

void FrmSubscribe::onLoad() {
    setKeyPreview(true);
    clearIcon();
    setFormFont(*this);
    m_state = Cancel;
}

void FrmSubscribe::onActivate() { setTopMost(); }

bool FrmSubscribe::onKeyDown(int keyCode, int) {
    if (keyCode == ui::Keys::F1) {
        showHelp();
        return true;
    }
    if (keyCode == ui::Keys::Escape) {
        close(Cancel);
        return true;
    }
    return false;
}

void FrmSubscribe::close(State state) {
    m_state = state;
    unload();
}

void FrmSubscribe::showHelp() {
    // A form kept on top could cover the help window; onActivate puts it back on top later.
    setNotTopMost();
    vlreqemailsubscribe::showHelp(kHelpContext, hwnd());
}

}  // namespace vlreqemailsubscribe
