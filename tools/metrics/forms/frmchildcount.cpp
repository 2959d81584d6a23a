/*
 * Builds the dialog that limits requirements by their number of children and appends the resulting
 * expression to the main window's filter list. CountBoxes looks after the operator combo and the
 * number boxes; addFilter reads its condition, has childCountExpression check it, and either
 * reports a Refusal or appends the row and hides the dialog. onLoad resets the boxes, so a reload
 * starts from a fresh condition.
 */
#include "frmchildcount.h"

#include "childcountexpression.h"
#include "countboxes.h"
#include "frmmetrics.h"
#include "metricsstate.h"
#include "windowhelpers.h"

#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/msgboxstyle.h"
#include "ui/textbox.h"

namespace metrics {

namespace {
constexpr int32_t kChildCountHelp = 1090;
const QString kRowLabel = QStringLiteral("Child Count");
}  // namespace

FrmChildCount::FrmChildCount(MetricsState& s, FrmMetrics& main, ui::Services& services)
    : ui::Form(QStringLiteral("frmChildCount"), services, &main), m_state(s), m_main(main) {
    setKeyPreview(true);
    setDesignSize(4605, 1755);
    ui::Control::setTag(this, QStringLiteral("10001"));
    auto* frame = add<ui::Frame>(QStringLiteral("fraChildren"), {120, 60, 2880, 1575});
    ui::Control::setTag(frame, QStringLiteral("10002"));
    auto* lblOperator = add<ui::Label>(QStringLiteral("lblOperator"), {120, 330, 1000, 255}, frame);
    ui::Control::setTag(lblOperator, QStringLiteral("10009"));
    cboOperator = add<ui::ComboBox>(QStringLiteral("cboOperator"), {1200, 270, 1560, 315}, frame, ui::ComboBox::Style::DropDownList);
    auto* lblValue = add<ui::Label>(QStringLiteral("lblValue"), {120, 750, 1000, 255}, frame);
    ui::Control::setTag(lblValue, QStringLiteral("10010"));
    txtNum1 = add<ui::TextBox>(QStringLiteral("txtNum1"), {1200, 690, 1560, 315}, frame);
    lblAnd = add<ui::Label>(QStringLiteral("lblAnd"), {120, 1170, 1000, 255}, frame);
    ui::Control::setTag(lblAnd, QStringLiteral("10003"));
    txtNum2 = add<ui::TextBox>(QStringLiteral("txtNum2"), {1200, 1110, 1560, 315}, frame);
    cmdAddFilter = add<ui::CommandButton>(QStringLiteral("cmdAddFilter"), {3120, 120, 1365, 375});
    ui::Control::setTag(cmdAddFilter, QStringLiteral("4000"));
    auto* cmdCancel = add<ui::CommandButton>(QStringLiteral("cmdCancel"), {3120, 600, 1365, 375});
    ui::Control::setTag(cmdCancel, QStringLiteral("4001"));
    auto* cmdHelp = add<ui::CommandButton>(QStringLiteral("cmdHelp"), {3120, 1080, 1365, 375});
    ui::Control::setTag(cmdHelp, QStringLiteral("4004"));
    setDefaultButton(cmdAddFilter);
    setCancelButton(cmdCancel);
    setHelpButton(cmdHelp);
    // CountBoxes receives references to the controls, so it is created after all of them. The two
    // text ids name the operators that need a second number.
    m_count = new CountBoxes(m_state, kChildBetweenText, kChildNotBetweenText, *cboOperator, *txtNum1, *lblAnd, *txtNum2, *cmdAddFilter);

    connect(cmdAddFilter, &QPushButton::clicked, this, &FrmChildCount::addFilter);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { unload(UnloadMode::Code); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { CallHelp(m_state, kChildCountHelp, hwnd()); });
}

void FrmChildCount::onLoad() {
    m_count->reset();
    LocalizeForm(m_state, *this);
    SetFormFont(m_state, *this);
    clearIcon();
}

bool FrmChildCount::onKeyDown(int keyCode, int) {
    return helpOnF1(m_state, keyCode, kChildCountHelp, hwnd());
}

void FrmChildCount::addFilter() {
    // Without a valid project the dialog is hidden and no row is added.
    if (!VerifyCurrentProject(m_state, 0)) {
        hide();
        return;
    }
    cmdAddFilter->setFocus();
    const CountCondition count = m_count->condition();
    // The result holds either the expression text or a Refusal, so the refusal has to be ruled out
    // before std::get reads the text.
    const auto result = childCountExpression(m_state, {count.op, count.first, count.second});
    if (const auto* refusal = std::get_if<Refusal>(&result)) {
        m_state.showMessage(m_state.text(refusal->message), ui::msgbox::Exclamation);
        // All input boxes belong to m_count, so the refusal can be passed on whole, with no
        // renumbering.
        m_count->focus(*refusal);
        return;
    }
    // The empty third field means that the row adds nothing to a column's query text. The final
    // false means that appendFilterRow does not select the new row, unlike the rows from the
    // attribute dialogs.
    m_main.appendFilterRow({kRowLabel, std::get<QString>(result), QString(), false});
    hide();
}

}  // namespace metrics
