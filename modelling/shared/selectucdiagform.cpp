#include "selectucdiagform.h"

#include "addinhelpers.h"
#include "addinresources.h"

#include "utilities/dialogutilities.h"

#include "ui/colors.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/label.h"
#include "ui/textbox.h"
#include "ui/treenode.h"
#include "ui/treeview.h"

namespace modelling {

namespace {

constexpr quint32 kLockedBackColor = 0x00C0C0C0;

void tagged(QObject* control, int32_t id) { ui::Control::setTag(control, QString::number(id)); }

}  // namespace

SelectUCDiagForm::SelectUCDiagForm(dialogs::DialogUtilities& utilities)
    : Form(QStringLiteral("SelectUCDiagForm")), m_utilities(utilities) {
    setDesignSize(5415, 4035);
    setBorderStyle(BorderStyle::FixedSingle);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setKeyPreview(true);
    clearIcon();
    setCaption(QStringLiteral("Select Use Case Diagram To View"));
    tagged(this, 220);
    m_type = add<ui::Label>(QStringLiteral("lblType"), {120, 0, 2055, 255});
    m_type->setCaption(QStringLiteral("Requirement"));
    tagged(m_type, 230);
    m_name = add<ui::TextBox>(QStringLiteral("ReqNameText"), {120, 240, 5175, 285});
    m_name->setLocked(true);
    ui::Colors::setBackColor(m_name, kLockedBackColor);
    m_list = add<ui::Label>(QStringLiteral("lblList"), {120, 720, 5175, 255});
    m_list->setCaption(QStringLiteral("&Select A Use Case Diagram To View"));
    tagged(m_list, 220);
    m_tree = add<ui::TreeView>(QStringLiteral("UCDiagTV"), {120, 960, 5175, 2535});
    m_tree->setLabelEditEnabled(false);
    auto* ok = add<ui::CommandButton>(QStringLiteral("OKBtn"), {1320, 3600, 975, 375});
    ok->setCaption(QStringLiteral("OK"));
    tagged(ok, 150);
    auto* cancelButton = add<ui::CommandButton>(QStringLiteral("CancelBtn"), {2880, 3600, 975, 375});
    cancelButton->setCaption(QStringLiteral("Cancel"));
    tagged(cancelButton, 160);
    setDefaultButton(ok);
    setCancelButton(cancelButton);
    connect(ok, &ui::CommandButton::clicked, this, [this] { confirm(); });
    connect(cancelButton, &ui::CommandButton::clicked, this, [this] { cancel(); });
    connect(m_tree, &ui::TreeView::dblClick, this, [this] { confirm(); });
    connect(m_tree, &ui::TreeView::beforeLabelEdit, this, [](bool& refused) { refused = true; });
}

QString SelectUCDiagForm::selectedKey() const {
    const ui::TreeNode node = m_tree->selectedItem();
    return node ? node.tag() : QString();
}

void SelectUCDiagForm::onLoad() {
    m_utilities.setFormFont(*this);
    OKBtnPressed = false;
}

void SelectUCDiagForm::confirm() {
    if (!m_tree->selectedItem()) {
        helpers::ShowMessage(addinText(m_utilities.texts(), kNothingChosenText), helpers::kInformation, QString());
        return;
    }
    OKBtnPressed = true;
    hide();
}

void SelectUCDiagForm::cancel() {
    OKBtnPressed = false;
    hide();
}

}  // namespace modelling
