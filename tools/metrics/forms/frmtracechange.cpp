/*
 * Builds a modal dialog that turns tick boxes, a list of requirement types and a count condition
 * into one traceability change filter row of the main window. The constructor lays out the
 * controls and wires the buttons, and onLoad fills the list from the open project. addFilter
 * gathers the choices into a TraceChoice, has traceChangeExpression build the text, and either
 * shows the refusal or hands the row to FrmMetrics. Adding hides the dialog and so keeps its
 * choices, while cancelling unloads it.
 */
#include "frmtracechange.h"

#include "frmmetrics.h"
#include "metricsmain.h"
#include "countboxes.h"
#include "metricsstate.h"
#include "traceexpression.h"
#include "windowhelpers.h"

#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/listbox.h"
#include "ui/msgboxstyle.h"
#include "ui/textbox.h"

namespace metrics {

namespace {
constexpr int32_t kTraceHelp = 1110;
constexpr int32_t kTypeByPosition = 3;
const QString kRowLabel = QStringLiteral("Traceability Change");

}  // namespace

// CountBoxes takes references to the combo, both boxes, the "and" label and the add button, so it
// has to be created after all of them.
FrmTraceChange::FrmTraceChange(MetricsState& s, FrmMetrics& main, ui::Services& services)
    : ui::Form(QStringLiteral("frmTraceChange"), services, &main), m_state(s), m_main(main) {
    // Key preview lets the form see F1 while one of its controls has the focus, which onKeyDown
    // depends on for help.
    setKeyPreview(true);
    setDesignSize(6630, 4680);
    ui::Control::setTag(this, QStringLiteral("16000"));
    auto* fraTrace = addTagged<ui::Frame>(*this, "fraTrace", "16001", {240, 120, 6135, 3375});
    lstTrace = add<ui::ListBox>(QStringLiteral("lstTrace"), {240, 360, 3255, 2010}, fraTrace, ui::ListBox::MultiSelect::Simple);
    auto* cmdAll = addTagged<ui::CommandButton>(*this, "cmdAll", "4002", {480, 2760, 1215, 315}, fraTrace);
    auto* cmdNone = addTagged<ui::CommandButton>(*this, "cmdNone", "4003", {2040, 2760, 1215, 315}, fraTrace);
    auto* fraTraces = addTagged<ui::Frame>(*this, "fraTraces", "16002", {3720, 360, 2175, 975}, fraTrace);
    chkTraceTo = addTagged<ui::CheckBox>(*this, "chkTraceTo", "16003", {120, 240, 1695, 255}, fraTraces);
    chkTraceFrom = addTagged<ui::CheckBox>(*this, "chkTraceFrom", "16004", {120, 600, 1695, 255}, fraTraces);
    auto* fraState = addTagged<ui::Frame>(*this, "fraState", "16005", {3720, 1560, 2175, 975}, fraTrace);
    chkAdded = addTagged<ui::CheckBox>(*this, "chkAdded", "16006", {120, 240, 1335, 255}, fraState);
    chkRemoved = addTagged<ui::CheckBox>(*this, "chkRemoved", "16007", {120, 600, 1695, 255}, fraState);
    // The count's boxes stand 240 twips right of their design places, so that the caption fits.
    addTagged<ui::Label>(*this, "lblRptChanges", "16008", {240, 3720, 3435, 252});
    cboChangeOp = add<ui::ComboBox>(QStringLiteral("cboChangeOp"), {3720, 3690, 1095, 288}, nullptr, ui::ComboBox::Style::DropDownList);
    txtChange1 = add<ui::TextBox>(QStringLiteral("txtChange1"), {4920, 3690, 375, 315});
    lblAnd = addTagged<ui::Label>(*this, "lblAnd", "16009", {5280, 3720, 372, 252});
    lblAnd->setAlignment(Qt::AlignCenter);
    txtChange2 = add<ui::TextBox>(QStringLiteral("txtChange2"), {5640, 3690, 375, 315});
    cmdAddFilter = addTagged<ui::CommandButton>(*this, "cmdAddFilter", "4000", {240, 4200, 1215, 315});
    auto* cmdCancel = addTagged<ui::CommandButton>(*this, "cmdCancel", "4001", {1680, 4200, 1215, 315});
    auto* cmdHelp = addTagged<ui::CommandButton>(*this, "cmdHelp", "4004", {5160, 4200, 1215, 315});
    setDefaultButton(cmdAddFilter);
    setCancelButton(cmdCancel);
    setHelpButton(cmdHelp);
    // The range texts given here are the same two that traceChangeExpression compares the operator
    // with, so the boxes and the expression agree on what a range is.
    m_count = new CountBoxes(m_state, kTraceBetweenText, kTraceNotBetweenText, *cboChangeOp, *txtChange1, *lblAnd, *txtChange2,
                             *cmdAddFilter);

    connect(cmdAll, &QPushButton::clicked, this, [this] { selectAll(true); });
    connect(cmdNone, &QPushButton::clicked, this, [this] { selectAll(false); });
    connect(cmdAddFilter, &QPushButton::clicked, this, &FrmTraceChange::addFilter);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { unload(UnloadMode::Code); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { CallHelp(m_state, kTraceHelp, hwnd()); });
}

// Runs once per load and not on each showing, so a dialog that was only hidden comes back with its
// list selection and count untouched.
void FrmTraceChange::onLoad() {
    m_count->reset();
    com::Ptr<com::Dispatchable> types = com::getProperty(*m_state.project, "ReqTypes").toObject();
    const int32_t count = com::getProperty(*types, "Count").toLong();
    for (int32_t i = 1; i <= count; ++i) {
        // Item is asked by position, counting from 1 up to and including Count.
        com::Ptr<com::Dispatchable> type = com::getProperty(*types, "Item", i, kTypeByPosition).toObject();
        // The tab separates prefix from name, and addFilter cuts at the first tab to get the
        // prefix back. Both places must change together.
        lstTrace->addItem(com::getProperty(*type, "ReqPrefix").toString() + u'\t' + com::getProperty(*type, "Name").toString());
    }
    LocalizeForm(m_state, *this);
    SetFormFont(m_state, *this);
    clearIcon();
    CenterForm(this);
}

bool FrmTraceChange::onKeyDown(int keyCode, int) {
    return helpOnF1(m_state, keyCode, kTraceHelp, hwnd());
}

void FrmTraceChange::selectAll(bool selected) {
    for (int i = 0; i < lstTrace->listCount(); ++i)
        lstTrace->setSelected(i, selected);
}

// Leaves the dialog open after a refusal so that the user can correct the entry; it hides when a
// row was added or when the project check fails, in which case no row is added.
void FrmTraceChange::addFilter() {
    if (!VerifyCurrentProject(m_state, 0)) {
        hide();
        return;
    }
    // This is the default button, so Enter may trigger it from inside a count box; the focus moves
    // here before the boxes are read.
    cmdAddFilter->setFocus();
    const CountCondition count = m_count->condition();
    TraceChoice choice{chkTraceTo->value() == 1, chkTraceFrom->value() == 1, chkAdded->value() == 1, chkRemoved->value() == 1,
                       {}, count.op, count.first, count.second};
    // A row such as "PR", tab, "Product Requirement" contributes just "PR", since section 0 to 0
    // is the text before the first tab.
    for (const int row : lstTrace->selectedRows())
        choice.prefixes << lstTrace->list(row).section(u'\t', 0, 0);
    const auto result = traceChangeExpression(m_state, choice);
    if (const auto* refusal = std::get_if<Refusal>(&result)) {
        m_state.showMessage(m_state.text(refusal->message), ui::msgbox::Exclamation);
        // The refusal carries the number of the box at fault, with 0 for refusals that concern the
        // ticks or the list.
        m_count->focus(*refusal);
        return;
    }
    // The third field, the query text, stays empty because this kind of filter is described by its
    // expression alone.
    m_main.appendFilterRow({kRowLabel, std::get<QString>(result), QString(), false});
    hide();
}

}  // namespace metrics
