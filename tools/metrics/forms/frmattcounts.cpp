/*
 * Builds the dialog that filters on one attribute's value and hands the main window a row with
 * both an expression and its query text. Choosing an attribute updates the type label and the
 * value panes; the add button collects the visible pane's choice and lets attCountFilter judge it.
 * A Refusal keeps the dialog open with the focus on the box it names, while a finished filter is
 * appended and the dialog hidden. A COM failure while loading is reported, and the dialog still
 * opens.
 */
#include "frmattcounts.h"

#include "applicationactions.h"
#include "attcountexpression.h"
#include "frmmetrics.h"
#include "metricsstate.h"
#include "metricstexts.h"
#include "valuepanes.h"
#include "windowhelpers.h"

#include "com/dispatch.h"
#include "com/error.h"
#include "com/variant.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/label.h"
#include "ui/msgboxstyle.h"
#include "ui/textbox.h"

namespace metrics {

namespace {
constexpr int32_t kAttCountHelp = 1070;
constexpr int32_t kEmptyValueText = 9026;
constexpr int32_t kAttributesReloaded = 8;
constexpr int32_t kTimeType = 5;
const QString kRowLabel = QStringLiteral("Attribute Value Count");

// True for the "between" and "not between" operators, compared by their displayed text, so the
// operator list has to use the same texts from m_state.
bool isRange(const MetricsState& s, const QString& op) {
    return op == s.text(kCountBetweenText) || op == s.text(kCountNotBetweenText);
}
}  // namespace

FrmAttCounts::FrmAttCounts(MetricsState& s, FrmMetrics& main, ui::Services& services)
    : ui::Form(QStringLiteral("frmAttCounts"), services, &main), m_state(s), m_main(main) {
    setKeyPreview(true);
    setDesignSize(6285, 3275);
    ui::Control::setTag(this, QStringLiteral("9001"));
    addTagged<ui::Label>(*this, "lblAttr", "9014", {240, 120, 1815, 255});
    // The attribute list is narrower than designed so that the longest type name fits beside it.
    cboAttribute = add<ui::ComboBox>(QStringLiteral("cboAttribute"), {240, 360, 3150, 315}, nullptr, ui::ComboBox::Style::DropDownList);
    addTagged<ui::Label>(*this, "lblType", "9009", {3495, 390, 495, 255});
    lblTypeTxt = add<ui::Label>(QStringLiteral("lblTypeTxt"), {4020, 390, 2160, 255});
    ValuePanes::Captions captions;
    captions.date = "9003";
    captions.listLabel = "9011";
    captions.textOp = "9015";
    captions.textValue = "9016";
    captions.directions = "9017";
    captions.numberOp = "9010";
    captions.numberValue = "9011";
    captions.numberAnd = "9007";
    captions.dateOp = "9004";
    captions.dateValue = "9005";
    captions.dateAnd = "9007";
    panes = new ValuePanes(m_state, *this, nullptr, QString(), {240, 840}, captions,
                           [this](const QString& op) { return isRange(m_state, op); });
    cmdAddFilter = addTagged<ui::CommandButton>(*this, "cmdAddFilter", "4000", {240, 2400, 1215, 315});
    auto* cmdCancel = addTagged<ui::CommandButton>(*this, "cmdCancel", "4001", {1560, 2400, 1215, 315});
    auto* cmdHelp = addTagged<ui::CommandButton>(*this, "cmdHelp", "4004", {4920, 2400, 1215, 315});
    setDefaultButton(cmdAddFilter);
    setCancelButton(cmdCancel);
    setHelpButton(cmdHelp);

    connect(cboAttribute, &ui::ComboBox::click, this, &FrmAttCounts::attributeChosen);
    connect(cmdAddFilter, &QPushButton::clicked, this, &FrmAttCounts::addFilter);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { unload(UnloadMode::Code); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { CallHelp(m_state, kAttCountHelp, hwnd()); });
}

FrmAttCounts::~FrmAttCounts() = default;

void FrmAttCounts::onLoad() {
    panes->reset();
    delete m_actions;
    // Cleared before the try block: if creating the new listener throws, the member would
    // otherwise still point at the deleted one, and the next load would delete it a second time.
    m_actions = nullptr;
    try {
        m_actions = new ApplicationActions(m_state, this);
        connect(m_actions, &ApplicationActions::action, this, &FrmAttCounts::applicationAction);
        FillAttributeCombo(m_state, *cboAttribute);
        attributeChosen();
    } catch (const com::Error& e) {
        // The dialog opens with an empty attribute list.
        cboAttribute->clear();
        m_state.showMessage(e.description() + m_state.text(res::kFailureStep) + u'0', ui::msgbox::Exclamation);
    }
    // Placed after the catch so that texts and font are also applied when the attribute list could
    // not be filled.
    LocalizeForm(m_state, *this);
    SetFormFont(m_state, *this);
    clearIcon();
}

bool FrmAttCounts::onKeyDown(int keyCode, int) {
    return helpOnF1(m_state, keyCode, kAttCountHelp, hwnd());
}

void FrmAttCounts::applicationAction(int32_t code) {
    if (code != kAttributesReloaded)
        return;
    FillAttributeCombo(m_state, *cboAttribute);
    attributeChosen();
}

void FrmAttCounts::attributeChosen() {
    const com::Ptr<com::Dispatchable> attr = chosenAttribute(m_state, *cboAttribute);
    // With no attribute chosen, the type label and the panes keep what they showed before.
    if (!attr)
        return;
    lblTypeTxt->setCaption(com::getProperty(*attr, "DataTypeName").toString());
    panes->showFor(attr, m_state.text(kEmptyValueText), 0);
}

void FrmAttCounts::addFilter() {
    cmdAddFilter->setFocus();
    const int32_t attrKey = chosenAttributeKey(*cboAttribute);
    // Only a time attribute's values are reformatted (short times).
    const bool times = panes->visiblePane() == ValuePane::Date && baseAttributeDataType(m_state, attrKey) == kTimeType;
    // A date pane with data type 5 passes 5; a date pane with another type passes 0. For the other
    // panes the type is not looked up at all, because the && above stops at the first test.
    const int32_t dateType = times ? kTimeType : 0;
    const AttCountChoice choice{panes->visiblePane(), cboAttribute->text(), m_state.baseReqTypeKey, attrKey, panes->choice(dateType)};
    const auto result = attCountFilter(m_state, choice);
    if (const auto* refusal = std::get_if<Refusal>(&result)) {
        m_state.showMessage(m_state.text(refusal->message), ui::msgbox::Exclamation);
        // There is a single group of panes here, so the box number is passed on as it is, without
        // the offsets the change dialog needs.
        panes->focus(refusal->box);
        return;
    }
    const auto& filter = std::get<AttCountFilter>(result);
    // The filter may carry a replacement for the text box's content. It is written before the
    // dialog is hidden, so the box shows it if the same form instance is shown again without a
    // reload.
    if (filter.shownText)
        panes->txtString->setText(*filter.shownText);
    // The third field is the query text, which FrmMetrics::addColumn merges into the query of the
    // new column. The final true makes the new row the selected one.
    m_main.appendFilterRow({kRowLabel, filter.expression, filter.query, true});
    hide();
}

}  // namespace metrics
