/*
 * Builds a filter row that counts text changes and can tie them to a condition on one attribute.
 * The count is read from the CountBoxes controls; the attribute condition comes from the value
 * panes, which are switched to suit the attribute picked in the combo. The check box decides
 * whether that second part is enabled and whether it enters the expression at all. The attribute
 * list and base type come from the shared state, so the form refills the combo when an application
 * action reports reloaded attributes and looks at the base type again whenever it is shown.
 */
#include "frmtextchange.h"

#include "applicationactions.h"
#include "countboxes.h"
#include "frmmetrics.h"
#include "metricsstate.h"
#include "textchangeexpression.h"
#include "valuepanes.h"
#include "windowhelpers.h"

#include "com/dispatch.h"
#include "com/variant.h"
#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/datetimepicker.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/msgboxstyle.h"
#include "ui/optionbutton.h"
#include "ui/textbox.h"

#include <QEvent>

namespace metrics {

namespace {
constexpr int32_t kTextChangeHelp = 1130;
constexpr int32_t kAttributesReloaded = 8;
constexpr int32_t kTimeType = 5;
// The base type key that means all requirement types at once; there is then no single type whose
// attributes could be offered.
constexpr int32_t kAllTypes = -1;
constexpr int32_t kLoadedHeight = 4500;
const QString kRowLabel = QStringLiteral("Text Change");
}  // namespace

FrmTextChange::FrmTextChange(MetricsState& s, FrmMetrics& main, ui::Services& services)
    : ui::Form(QStringLiteral("frmTextChange"), services, &main), m_state(s), m_main(main) {
    setKeyPreview(true);
    setDesignSize(6630, kLoadedHeight);
    ui::Control::setTag(this, QStringLiteral("14000"));
    auto* fraSinceEvent = add<ui::Frame>(QStringLiteral("fraSinceEvent"), {240, 120, 6252, 2895});
    // A sibling of the frame, not its child: its top at 105 overlaps the frame's upper edge at
    // 120, so it has to be raised to stay visible and clickable.
    chkSinceEvent = addTagged<ui::CheckBox>(*this, "chkSinceEvent", "14003", {360, 105, 3972, 255});
    chkSinceEvent->raise();
    m_frame1 = add<ui::Frame>(QStringLiteral("Frame1"), {50, 240, 5895, 495}, fraSinceEvent);
    m_frame1->setBorder(false);
    optSinceEvent = addTagged<ui::OptionButton>(*this, "optSinceEvent", "14004", {120, 120, 2775, 315}, m_frame1);
    optWhileEvent = addTagged<ui::OptionButton>(*this, "optWhileEvent", "14007", {3000, 120, 2775, 315}, m_frame1);
    m_lblAttr = addTagged<ui::Label>(*this, "lblAttr", "14037", {120, 720, 1815, 255}, fraSinceEvent);
    // The attribute list is narrower than designed so that the longest type name fits beside it.
    cboAttribute = add<ui::ComboBox>(QStringLiteral("cboAttribute"), {120, 960, 3150, 315}, fraSinceEvent,
                                     ui::ComboBox::Style::DropDownList);
    m_lblType = addTagged<ui::Label>(*this, "lblType", "14038", {3375, 990, 495, 255}, fraSinceEvent);
    lblTypeTxt = add<ui::Label>(QStringLiteral("lblTypeTxt"), {3900, 990, 2160, 255}, fraSinceEvent);
    ValuePanes::Captions captions;
    captions.text = "14021";
    captions.listLabel = "14010";
    captions.textOp = "14022";
    captions.textValue = "14023";
    captions.directions = "14020";
    captions.numberOp = "14015";
    captions.numberValue = "14016";
    captions.numberAnd = "14018";
    captions.dateOp = "14009";
    captions.dateValue = "14010";
    captions.dateAnd = "14012";
    // The callback answers whether an operator takes two values. It compares the displayed text
    // with the same two range texts that CountBoxes receives below, so both parts of the form
    // agree on what a range is.
    panes = new ValuePanes(m_state, *this, fraSinceEvent, QString(), {120, 1380}, captions, [this](const QString& op) {
        return op == m_state.text(kTextBetweenText) || op == m_state.text(kTextNotBetweenText);
    });
    addTagged<ui::Label>(*this, "Label1", "14034", {240, 3156, 3132, 252});
    cboOperator = add<ui::ComboBox>(QStringLiteral("cboOperator"), {3480, 3120, 1095, 288}, nullptr, ui::ComboBox::Style::DropDownList);
    txtNum1 = add<ui::TextBox>(QStringLiteral("txtNum1"), {4680, 3120, 375, 315});
    auto* lblAnd = addTagged<ui::Label>(*this, "lblAnd", "14002", {5040, 3156, 372, 252});
    lblAnd->setAlignment(Qt::AlignCenter);
    txtNum2 = add<ui::TextBox>(QStringLiteral("txtNum2"), {5400, 3120, 375, 315});
    cmdAddFilter = addTagged<ui::CommandButton>(*this, "cmdAddFilter", "4000", {240, 3600, 1215, 315});
    auto* cmdCancel = addTagged<ui::CommandButton>(*this, "cmdCancel", "4001", {1560, 3600, 1215, 315});
    auto* cmdHelp = addTagged<ui::CommandButton>(*this, "cmdHelp", "4004", {4320, 3600, 1215, 315});
    setDefaultButton(cmdAddFilter);
    setCancelButton(cmdCancel);
    setHelpButton(cmdHelp);
    // Needs the finished operator combo, boxes, label and button, which it takes by reference.
    m_count = new CountBoxes(m_state, kTextBetweenText, kTextNotBetweenText, *cboOperator, *txtNum1, *lblAnd, *txtNum2,
                             *cmdAddFilter);

    connect(chkSinceEvent, &ui::CheckBox::click, this, &FrmTextChange::sinceEventClicked);
    for (ui::TextBox* box : {txtNum1, txtNum2})
        SelectAllOnFocus(*box);
    connect(cboAttribute, &ui::ComboBox::click, this, &FrmTextChange::attributeChosen);
    connect(cmdAddFilter, &QPushButton::clicked, this, &FrmTextChange::addFilter);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { unload(UnloadMode::Code); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { CallHelp(m_state, kTextChangeHelp, hwnd()); });
}

FrmTextChange::~FrmTextChange() = default;

// The order matters. The default count is written after m_count->reset(), so it replaces whatever
// the reset leaves in the box. The combo is filled before attributeChosen() reads its selection,
// and EnableSinceEvent(false) comes after the panes have been set up, so the attribute part starts
// out disabled.
void FrmTextChange::onLoad() {
    m_count->reset();
    txtNum1->setText(m_state.text(kTextCountDefault));
    panes->reset();
    FillAttributeCombo(m_state, *cboAttribute);
    attributeChosen();
    optSinceEvent->setValue(true);
    EnableSinceEvent(false);
    // A second load would otherwise leave the old listener connected, and each action would be
    // handled twice. On the first load the pointer is null and the delete does nothing.
    delete m_actions;
    m_actions = new ApplicationActions(m_state, this);
    connect(m_actions, &ApplicationActions::action, this, &FrmTextChange::applicationAction);
    LocalizeForm(m_state, *this);
    SetFormFont(m_state, *this);
    clearIcon();
}

// Runs on each show rather than once at load, because addFilter() merely hides the form and the
// base type may be another one when it comes back.
bool FrmTextChange::event(QEvent* event) {
    if (event->type() == QEvent::Show)
        disableForAllTypes();
    return ui::Form::event(event);
}

void FrmTextChange::disableForAllTypes() {
    if (m_state.baseReqTypeKey != kAllTypes)
        return;
    // Emptying the combo leaves no attribute to choose, and the type caption goes with it as it
    // would describe an attribute no longer listed. The count controls are not touched and stay
    // usable.
    cboAttribute->clear();
    lblTypeTxt->setCaption(QString());
    for (QWidget* w : std::initializer_list<QWidget*>{chkSinceEvent, optWhileEvent, optSinceEvent, m_lblAttr, m_lblType, lblTypeTxt})
        w->setEnabled(false);
    panes->setEnabled(false);
}

bool FrmTextChange::onKeyDown(int keyCode, int) {
    return helpOnF1(m_state, keyCode, kTextChangeHelp, hwnd());
}

// Other action codes are ignored. After a refill attributeChosen() is called directly, so that the
// type caption and the panes match the combo's new selection.
void FrmTextChange::applicationAction(int32_t code) {
    if (code != kAttributesReloaded)
        return;
    FillAttributeCombo(m_state, *cboAttribute);
    attributeChosen();
}

// Leaves chkSinceEvent itself out, since a disabled check box could not be used to switch this
// part on again.
void FrmTextChange::EnableSinceEvent(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{m_frame1, optSinceEvent, optWhileEvent, m_lblAttr, cboAttribute, m_lblType,
                                                      lblTypeTxt})
        w->setEnabled(enabled);
    panes->setEnabled(enabled);
}

// If the project no longer verifies, the form hides and the controls keep their present state.
void FrmTextChange::sinceEventClicked() {
    if (!VerifyCurrentProject(m_state, 0)) {
        hide();
        return;
    }
    EnableSinceEvent(chkSinceEvent->value() == 1);
}

// Without a chosen attribute, as with an emptied combo, this returns before the pointer is used;
// caption and panes then stay as they were.
void FrmTextChange::attributeChosen() {
    const com::Ptr<com::Dispatchable> attr = chosenAttribute(m_state, *cboAttribute);
    if (!attr)
        return;
    lblTypeTxt->setCaption(com::getProperty(*attr, "DataTypeName").toString());
    panes->showFor(attr, m_state.text(kTextFirstEntryText), 0);
}

void FrmTextChange::addFilter() {
    if (!VerifyCurrentProject(m_state, 0)) {
        hide();
        return;
    }
    cmdAddFilter->setFocus();
    // The attribute part starts out absent and is filled in only when the box is checked, so
    // values left in disabled panes never reach the expression.
    TextChangeChoice choice{m_count->condition(), std::nullopt};
    if (chkSinceEvent->value() == 1) {
        // Only times are reformatted: a date keeps its default text form.
        const bool dates = panes->visiblePane() == ValuePane::Date;
        const int32_t attrKey = chosenAttributeKey(*cboAttribute);
        // Both conditions must hold for the time form: the date pane is showing and the
        // attribute's data type is 5. A time attribute passes 5 to panes->choice(), a plain date
        // passes 0, and so does a text or number pane, for which the data type is not even looked
        // up.
        const int32_t dateType = dates && baseAttributeDataType(m_state, attrKey) == kTimeType ? kTimeType : 0;
        choice.since = SinceEventChoice{optWhileEvent->value(), panes->visiblePane(), cboAttribute->text(), panes->choice(dateType),
                                        panes->dtpDate1->format() == ui::DateTimePicker::Format::Time};
    }
    const auto result = textChangeExpression(m_state, choice);
    if (const auto* refusal = std::get_if<Refusal>(&result)) {
        m_state.showMessage(m_state.text(refusal->message), ui::msgbox::Exclamation);
        // The refusal numbers boxes across the whole form, while CountBoxes knows just its own two
        // as 1 and 2. A refusal for kCountSecondBox is thus passed on as box 2; boxes other than
        // those two belong to the panes and keep their number.
        if (refusal->box == kCountFirstBox || refusal->box == kCountSecondBox)
            m_count->focus({refusal->message, refusal->box == kCountFirstBox ? 1 : 2});
        else
            panes->focus(refusal->box);
        return;
    }
    m_main.appendFilterRow({kRowLabel, std::get<QString>(result), QString(), true});
    hide();
}

}  // namespace metrics
