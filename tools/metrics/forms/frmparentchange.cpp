/*
 * Builds one filter row from two multi-select requirement lists, parents before and parents after
 * the change, plus a count condition. Loading queries the project for requirements of the current
 * base type and puts the same entries in both lists. The add button turns the selected rows and
 * the count into an expression for the main window, or into a refusal that keeps the form open.
 * Since the form only hides after adding, a later activation compares the type its lists were
 * built for with the base type in the shared state and rebuilds them if the two differ.
 */
#include "frmparentchange.h"

#include "frmmetrics.h"
#include "metricsmain.h"
#include "countboxes.h"
#include "metricsstate.h"
#include "parentexpression.h"
#include "windowhelpers.h"

#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/listbox.h"
#include "ui/msgboxstyle.h"
#include "ui/services.h"
#include "ui/textbox.h"
#include "ui/waitcursor.h"

#include <QEvent>

namespace metrics {

namespace {
constexpr int32_t kParentHelp = 1120;
constexpr int32_t kNoParentText = 13005;
constexpr int32_t kTagSeparator = 13006;
// Goes to Item together with the loop's counter, which runs from 1 to Count and is a position, not
// a requirement key.
constexpr int32_t kByPosition = 3;
constexpr int32_t kTagFormat = 2;
const QString kRowLabel = QStringLiteral("Parent Change");


void selectAll(ui::ListBox& list, bool selected) {
    for (int i = 0; i < list.listCount(); ++i)
        list.setSelected(i, selected);
}
}  // namespace

FrmParentChange::FrmParentChange(MetricsState& s, FrmMetrics& main, ui::Services& services)
    : ui::Form(QStringLiteral("frmParentChange"), services, &main), m_state(s), m_main(main) {
    setKeyPreview(true);
    setDesignSize(7380, 4680);
    ui::Control::setTag(this, QStringLiteral("13000"));
    auto* fraParent = addTagged<ui::Frame>(*this, "fraParent", "13001", {120, 120, 3495, 3375});
    lstParent = add<ui::ListBox>(QStringLiteral("lstParent"), {120, 300, 3255, 2520}, fraParent, ui::ListBox::MultiSelect::Simple);
    auto* cmdAll = addTagged<ui::CommandButton>(*this, "cmdAll", "4002", {240, 2940, 1335, 315}, fraParent);
    auto* cmdNone = addTagged<ui::CommandButton>(*this, "cmdNone", "4003", {1800, 2940, 1335, 315}, fraParent);
    auto* fraAfter = addTagged<ui::Frame>(*this, "fraAfterParent", "13002", {3765, 120, 3495, 3375});
    lstAfterParent =
        add<ui::ListBox>(QStringLiteral("lstAfterParent"), {120, 300, 3255, 2520}, fraAfter, ui::ListBox::MultiSelect::Simple);
    auto* cmdAfterAll = addTagged<ui::CommandButton>(*this, "cmdAfterAll", "4006", {240, 2940, 1335, 315}, fraAfter);
    auto* cmdAfterNone = addTagged<ui::CommandButton>(*this, "cmdAfterNone", "4007", {1800, 2940, 1335, 315}, fraAfter);
    addTagged<ui::Label>(*this, "lblRptChanges", "13003", {240, 3720, 3132, 252});
    cboChangeOp = add<ui::ComboBox>(QStringLiteral("cboChangeOp"), {3480, 3690, 1335, 288}, nullptr, ui::ComboBox::Style::DropDownList);
    txtChange1 = add<ui::TextBox>(QStringLiteral("txtChange1"), {4920, 3690, 495, 315});
    lblAnd = addTagged<ui::Label>(*this, "lblAnd", "13004", {5460, 3720, 495, 252});
    lblAnd->setAlignment(Qt::AlignCenter);
    txtChange2 = add<ui::TextBox>(QStringLiteral("txtChange2"), {6000, 3690, 495, 315});
    cmdAddFilter = addTagged<ui::CommandButton>(*this, "cmdAddFilter", "4000", {240, 4200, 1215, 315});
    auto* cmdCancel = addTagged<ui::CommandButton>(*this, "cmdCancel", "4001", {1680, 4200, 1215, 315});
    auto* cmdHelp = addTagged<ui::CommandButton>(*this, "cmdHelp", "4004", {6045, 4200, 1215, 315});
    setDefaultButton(cmdAddFilter);
    setCancelButton(cmdCancel);
    setHelpButton(cmdHelp);
    // CountBoxes takes these controls by reference, so all of them have to exist before this line.
    m_count = new CountBoxes(m_state, kParentBetweenText, kParentNotBetweenText, *cboChangeOp, *txtChange1, *lblAnd, *txtChange2,
                             *cmdAddFilter);

    connect(cmdAll, &QPushButton::clicked, this, [this] { selectAll(*lstParent, true); });
    connect(cmdNone, &QPushButton::clicked, this, [this] { selectAll(*lstParent, false); });
    connect(cmdAfterAll, &QPushButton::clicked, this, [this] { selectAll(*lstAfterParent, true); });
    connect(cmdAfterNone, &QPushButton::clicked, this, [this] { selectAll(*lstAfterParent, false); });
    connect(cmdAddFilter, &QPushButton::clicked, this, &FrmParentChange::addFilter);
    // The result of the project check is ignored here: the form unloads either way.
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        VerifyCurrentProject(m_state, 0);
        unload(UnloadMode::Code);
    });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { CallHelp(m_state, kParentHelp, hwnd()); });
}

void FrmParentChange::onLoad() {
    fillLists();
    LocalizeForm(m_state, *this);
    SetFormFont(m_state, *this);
    clearIcon();
    CenterForm(this);
}

// Expects both lists and the operator combo to be empty, because entries are added while item data
// is written from row 0 on. event() therefore clears all three before it calls this again. The
// base key is noted first, so that event() can later tell which type the lists belong to.
void FrmParentChange::fillLists() {
    m_count->reset();
    m_reqTypeKey = m_state.baseReqTypeKey;
    const ui::WaitCursor wait(services().cursor());
    m_reqs = com::callMethod(*m_state.project, "GetRequirements", QStringLiteral("ReqType.Key(%1)").arg(m_reqTypeKey), 4, 2, 0,
                             1000, 2)
                 .toObject();
    // Tags of the previous type must go, as selectedNames() looks them up by key.
    m_tags.clear();
    // Row 0 stands for "no parent" and carries key 0, so entries and keys stay parallel.
    // Requirements with keys 17 and 42 give rows 0, 1 and 2 the data 0, 17 and 42. With no
    // requirements at all, the lists still hold row 0.
    QStringList entries{m_state.text(kNoParentText)};
    QList<int32_t> keys{0};
    const QString separator = m_state.text(kTagSeparator);
    const int32_t count = com::getProperty(*m_reqs, "Count").toLong();
    for (int32_t i = 1; i <= count; ++i) {
        com::Ptr<com::Dispatchable> requirement = com::getProperty(*m_reqs, "Item", i, kByPosition).toObject();
        const int32_t key = com::getProperty(*requirement, "Key").toLong();
        const QString tag = com::getProperty(*requirement, "Tag", kTagFormat).toString();
        m_tags.insert(key, tag);
        entries << tag + separator + com::getProperty(*requirement, "Text").toString();
        keys << key;
    }
    for (ui::ListBox* list : {lstParent, lstAfterParent}) {
        list->addItems(entries);
        for (int i = 0; i < keys.size(); ++i)
            list->setItemData(i, keys[i]);
    }
}

// Acts only on a loaded form, since before onLoad() there are no lists to renew. When the base
// type is unchanged the lists are left alone, which keeps the user's selection and spares the
// query.
bool FrmParentChange::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && isLoaded()) {
        if (m_reqTypeKey != m_state.baseReqTypeKey) {
            lstParent->clear();
            lstAfterParent->clear();
            cboChangeOp->clear();
            fillLists();
        }
        cmdAddFilter->setFocus();
    }
    return ui::Form::event(event);
}

bool FrmParentChange::onKeyDown(int keyCode, int) {
    return helpOnF1(m_state, keyCode, kParentHelp, hwnd());
}

// Maps rows back to names through the key in the item data, not through the row text, which also
// holds the separator and the requirement's text. Selected rows with keys 0 and 17 give
// kNoParentName and the tag stored for 17; no selection gives an empty list.
QStringList FrmParentChange::selectedNames(const ui::ListBox& list) const {
    QStringList names;
    for (const int row : list.selectedRows()) {
        const int32_t key = list.itemData(row);
        names << (key == 0 ? kNoParentName : m_tags.value(key));
    }
    return names;
}

void FrmParentChange::addFilter() {
    if (!VerifyCurrentProject(m_state, 0)) {
        hide();
        return;
    }
    // Takes the focus out of the count boxes before their contents are read; after a refusal
    // m_count->focus() puts it back on the box at fault.
    cmdAddFilter->setFocus();
    const CountCondition count = m_count->condition();
    const auto result =
        parentChangeExpression(m_state, {selectedNames(*lstParent), selectedNames(*lstAfterParent), count.op, count.first, count.second});
    // The result holds either a refusal or the finished expression. A refusal returns before any
    // row is appended, so the user can correct the input and try again.
    if (const auto* refusal = std::get_if<Refusal>(&result)) {
        m_state.showMessage(m_state.text(refusal->message), ui::msgbox::Exclamation);
        m_count->focus(*refusal);
        return;
    }
    m_main.appendFilterRow({kRowLabel, std::get<QString>(result), QString(), false});
    hide();
}

}  // namespace metrics
