/*
 * Builds the dialog that turns an attribute's change from one value condition to another, plus a
 * count of such changes, into one filter row of the main window. Choosing an attribute shows it in
 * both value panes; the add button passes the panes' choices and the count condition to
 * attChangeExpression, which answers with a finished expression or a Refusal. A refusal is shown
 * as a message, the box it names gets the focus, and the dialog stays open. onLoad must fill the
 * attribute list before it calls attributeChosen, which reads the chosen entry.
 */
#include "frmattchanges.h"

#include "applicationactions.h"
#include "attchangeexpression.h"
#include "countboxes.h"
#include "frmmetrics.h"
#include "metricsstate.h"
#include "valuepanes.h"
#include "windowhelpers.h"

#include "com/dispatch.h"
#include "com/variant.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/msgboxstyle.h"
#include "ui/textbox.h"

namespace metrics {

namespace {
constexpr int32_t kAttChangeHelp = 1100;
// The one action code that applicationAction answers; other codes are ignored.
constexpr int32_t kAttributesReloaded = 8;
const QString kRowLabel = QStringLiteral("Attribute Value Change");

// Gives the caption ids for one group of panes. The list, text, number and date panes of a group
// share one heading id, 8018 after and 8017 before. The before group leaves all and none at their
// defaults, as the ids 4006 and 4007 go to the after group alone.
ValuePanes::Captions paneCaptions(bool afterPane) {
    ValuePanes::Captions c;
    c.list = c.text = c.number = c.date = afterPane ? "8018" : "8017";
    c.listLabel = afterPane ? "8022" : "8021";
    c.textOp = c.numberOp = c.dateOp = afterPane ? "8011" : "8020";
    c.textValue = c.numberValue = c.dateValue = afterPane ? "8010" : "8004";
    c.numberAnd = c.dateAnd = "8009";
    c.directions = afterPane ? "8005" : "8032";
    if (afterPane) {
        c.all = "4006";
        c.none = "4007";
    }
    return c;
}
}  // namespace

FrmAttChanges::FrmAttChanges(MetricsState& s, FrmMetrics& main, ui::Services& services)
    : ui::Form(QStringLiteral("frmAttChanges"), services, &main), m_state(s), m_main(main) {
    setKeyPreview(true);
    setDesignSize(6370, 5350);
    ui::Control::setTag(this, QStringLiteral("8000"));
    addTagged<ui::Label>(*this, "lblAttr", "8047", {240, 120, 1815, 255});
    // The attribute list is narrower than designed so that the longest type name fits beside it.
    cboAttribute = add<ui::ComboBox>(QStringLiteral("cboAttribute"), {240, 360, 3150, 315}, nullptr, ui::ComboBox::Style::DropDownList);
    addTagged<ui::Label>(*this, "lblType", "8046", {3495, 390, 495, 255});
    lblTypeTxt = add<ui::Label>(QStringLiteral("lblTypeTxt"), {4020, 390, 2160, 255});
    // Reads the two range texts from m_state at the time of the call. It captures this, so it must
    // not be called once the form is gone.
    const auto isRange = [this](const QString& op) {
        return op == m_state.text(kChangeBetweenText) || op == m_state.text(kChangeNotBetweenText);
    };
    before = new ValuePanes(m_state, *this, nullptr, QString(), {240, 840}, paneCaptions(false), isRange);
    after = new ValuePanes(m_state, *this, nullptr, QStringLiteral("After"), {240, 2400}, paneCaptions(true), isRange);
    addTagged<ui::Label>(*this, "lblChkChanges", "8001", {240, 3996, 3132, 252});
    cboChangeOp = add<ui::ComboBox>(QStringLiteral("cboChangeOp"), {3480, 3960, 1095, 288}, nullptr, ui::ComboBox::Style::DropDownList);
    txtChange1 = add<ui::TextBox>(QStringLiteral("txtChange1"), {4680, 3960, 495, 315});
    auto* lblAnd = addTagged<ui::Label>(*this, "lblAnd", "8009", {5200, 3996, 400, 252});
    lblAnd->setAlignment(Qt::AlignCenter);
    txtChange2 = add<ui::TextBox>(QStringLiteral("txtChange2"), {5620, 3960, 495, 315});
    cmdAddFilter = addTagged<ui::CommandButton>(*this, "cmdAddFilter", "4000", {240, 4560, 1215, 315});
    auto* cmdCancel = addTagged<ui::CommandButton>(*this, "cmdCancel", "4001", {1560, 4560, 1215, 315});
    auto* cmdHelp = addTagged<ui::CommandButton>(*this, "cmdHelp", "4004", {4920, 4560, 1215, 315});
    setDefaultButton(cmdAddFilter);
    setCancelButton(cmdCancel);
    setHelpButton(cmdHelp);
    m_count = new CountBoxes(m_state, kChangeBetweenText, kChangeNotBetweenText, *cboChangeOp, *txtChange1, *lblAnd, *txtChange2,
                             *cmdAddFilter);

    for (ui::TextBox* box : {txtChange1, txtChange2})
        SelectAllOnFocus(*box);
    connect(cboAttribute, &ui::ComboBox::click, this, &FrmAttChanges::attributeChosen);
    connect(cmdAddFilter, &QPushButton::clicked, this, &FrmAttChanges::addFilter);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { unload(UnloadMode::Code); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { CallHelp(m_state, kAttChangeHelp, hwnd()); });
}

FrmAttChanges::~FrmAttChanges() = default;

void FrmAttChanges::onLoad() {
    m_count->reset();
    before->reset();
    after->reset();
    // Without this, a second load would leave two listeners and one reload event would refill the
    // list twice. On the first load the pointer is null and delete does nothing.
    delete m_actions;
    m_actions = new ApplicationActions(m_state, this);
    connect(m_actions, &ApplicationActions::action, this, &FrmAttChanges::applicationAction);
    FillAttributeCombo(m_state, *cboAttribute);
    attributeChosen();
    txtChange1->setText(m_state.text(kChangeCountDefault));
    LocalizeForm(m_state, *this);
    SetFormFont(m_state, *this);
    clearIcon();
}

bool FrmAttChanges::onKeyDown(int keyCode, int) {
    return helpOnF1(m_state, keyCode, kAttChangeHelp, hwnd());
}

void FrmAttChanges::applicationAction(int32_t code) {
    if (code != kAttributesReloaded)
        return;
    FillAttributeCombo(m_state, *cboAttribute);
    attributeChosen();
}

void FrmAttChanges::attributeChosen() {
    // When the project cannot be verified the dialog is hidden, not unloaded as it is by Cancel,
    // so the form object and its action listener remain.
    if (!VerifyCurrentProject(m_state, 0)) {
        hide();
        return;
    }
    const com::Ptr<com::Dispatchable> attr = chosenAttribute(m_state, *cboAttribute);
    if (!attr)
        return;
    lblTypeTxt->setCaption(com::getProperty(*attr, "DataTypeName").toString());
    const QString firstEntry = m_state.text(kChangeFirstEntryText);
    before->showFor(attr, firstEntry, 0);
    after->showFor(attr, firstEntry, 0);
}

void FrmAttChanges::addFilter() {
    if (!VerifyCurrentProject(m_state, 0)) {
        hide();
        return;
    }
    cmdAddFilter->setFocus();
    const int32_t attrKey = chosenAttributeKey(*cboAttribute);
    // The data type is looked up when the before pane shows dates, otherwise 0 is passed. One
    // value serves both sides because attributeChosen gives both the same attribute.
    const int32_t dateType = before->visiblePane() == ValuePane::Date ? baseAttributeDataType(m_state, attrKey) : 0;
    const AttChangeChoice choice{before->visiblePane(), cboAttribute->text(), before->choice(dateType), after->choice(dateType),
                                 m_count->condition()};
    const auto result = attChangeExpression(m_state, choice);
    if (const auto* refusal = std::get_if<Refusal>(&result)) {
        m_state.showMessage(m_state.text(refusal->message), ui::msgbox::Exclamation);
        // Refusal boxes are numbered in one sequence: the before boxes, the after boxes from
        // kAfterFirstBox, the count boxes from kCountFirstBox. The highest range is tested first,
        // or a count box would be taken for an after box. The arithmetic restarts each group at 1:
        // kAfterFirstBox + 2 becomes after box 3.
        if (refusal->box >= kCountFirstBox)
            m_count->focus({refusal->message, refusal->box - kCountFirstBox + 1});
        else if (refusal->box >= kAfterFirstBox)
            after->focus(refusal->box - kAfterFirstBox + 1);
        else
            before->focus(refusal->box);
        return;
    }
    // The query text is empty, so FrmMetrics::addColumn uses this row for the column's expression
    // but adds nothing from it to the query.
    m_main.appendFilterRow({kRowLabel, std::get<QString>(result), QString(), true});
    hide();
}

}  // namespace metrics
