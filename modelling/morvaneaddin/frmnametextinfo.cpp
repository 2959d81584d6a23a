/*
 * Shows a notice that the user can switch off. The constructor gives the controls built-in
 * captions and resource ids, loading replaces the captions with the resource texts, and the OK
 * button stores the choice and unloads the window.
 */
#include "frmnametextinfo.h"

#include "addincontext.h"
#include "formparts.h"
#include "addinregistrycontroller.h"
#include "modaddincontroller.h"

#include "ui/checkbox.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/label.h"

namespace morvaneaddin {

namespace {

using formparts::tagged;

constexpr int kChecked = 1;

}  // namespace

frmNameTextInfo::frmNameTextInfo(AddinContext& context) : Form(QStringLiteral("frmNameTextInfo")), m_context(context) {
    setDesignSize(5535, 2535);
    setBorderStyle(BorderStyle::FixedDialog);
    clearIcon();
    setCaption(QStringLiteral("New Bookmark Information "));
    // The form carries an id as well, for its own caption.
    tagged(this, 1167);
    auto* info = add<ui::Label>(QStringLiteral("lblInfo"), {120, 120, 5295, 1455});
    info->setWordWrap(true);
    info->setFrameShape(QFrame::Box);
    tagged(info, 1169);
    m_dontShowAgain = add<ui::CheckBox>(QStringLiteral("chkDontShowAgain"), {120, 1680, 5295, 255});
    m_dontShowAgain->setCaption(QStringLiteral("Do not show this dialog again"));
    tagged(m_dontShowAgain, 1168);
    auto* ok = add<ui::CommandButton>(QStringLiteral("cmdOk"), {2280, 2040, 975, 375});
    ok->setCaption(QStringLiteral("OK"));
    tagged(ok, 150);
    setDefaultButton(ok);
    connect(ok, &ui::CommandButton::clicked, this, [this] { confirm(); });
}

void frmNameTextInfo::onLoad() {
    formparts::loadTexts(m_context, *this);
}

// Writes the setting only when the box is ticked; an unticked box leaves the stored value alone.
// Only the OK button leads here, so a tick is not stored when the window is closed in another way.
void frmNameTextInfo::confirm() {
    if (m_dontShowAgain->value() == kChecked)
        AddinRegistryController(m_context).setDisplayNameBookmarkDialog(false);
    unload();
}

}  // namespace morvaneaddin
