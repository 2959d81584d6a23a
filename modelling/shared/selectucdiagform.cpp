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
#include "ui/twips.h"

#include <QShowEvent>

#include <algorithm>

namespace modelling {

namespace {

constexpr quint32 kLockedBackColor = 0x00C0C0C0;
constexpr double kTypeWidth = 975;
constexpr double kListWidth = 2655;
constexpr double kContentWidth = 5175;
// Spare room for the rounding of twips to pixels at the label's two edges.
constexpr int kRoundingPixels = 1;
constexpr int kUnbounded = 1 << 20;

// The fewest pixels the label needs for its caption on one line: the text's width with the
// label's frame, margin and indent, and no less than its own layout keeps on one line (a word
// that does not fit runs past the edge instead of breaking).
int oneLineWidth(const ui::Label& label) {
    if (!label.wordWrap())
        return label.sizeHint().width();
    const int around = label.width() - label.contentsRect().width() + 2 * label.margin() + std::max(label.indent(), 0);
    const int text = label.fontMetrics().size(Qt::TextShowMnemonic, label.text()).width() + around;
    const int oneLine = label.heightForWidth(kUnbounded);
    int fits = kUnbounded;
    for (int tooNarrow = 0; fits - tooNarrow > 1;) {
        const int middle = tooNarrow + (fits - tooNarrow) / 2;
        (label.heightForWidth(middle) <= oneLine ? fits : tooNarrow) = middle;
    }
    return std::max(text, fits);
}

// A label at its design width, wider when its caption would not fit on one line, at most as wide
// as the form's content.
void fitCaption(ui::Label& label, double designWidth) {
    const double needed = ui::Twips::fromPixelsX(oneLineWidth(label) + kRoundingPixels);
    ui::Control::setWidth(&label, std::min(std::max(designWidth, needed), kContentWidth));
}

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
    m_type = add<ui::Label>(QStringLiteral("lblType"), {120, 0, kTypeWidth, 255});
    m_type->setCaption(QStringLiteral("Requirement"));
    tagged(m_type, 230);
    m_name = add<ui::TextBox>(QStringLiteral("ReqNameText"), {120, 240, kContentWidth, 285});
    m_name->setLocked(true);
    ui::Colors::setBackColor(m_name, kLockedBackColor);
    m_list = add<ui::Label>(QStringLiteral("lblList"), {120, 720, kListWidth, 255});
    m_list->setCaption(QStringLiteral("&Select A Use Case Diagram To View"));
    tagged(m_list, 220);
    m_tree = add<ui::TreeView>(QStringLiteral("UCDiagTV"), {120, 960, kContentWidth, 2535});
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

void SelectUCDiagForm::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    fitCaption(*m_type, kTypeWidth);
    fitCaption(*m_list, kListWidth);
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
