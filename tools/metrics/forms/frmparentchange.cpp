#include "frmparentchange.h"

#include "frmmetrics.h"
#include "metricsmain.h"
#include "metricsstate.h"
#include "operatorlists.h"
#include "parentexpression.h"
#include "windowhelpers.h"

#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/frame.h"
#include "ui/keys.h"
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
constexpr int32_t kByPosition = 3;
constexpr int32_t kTagFormat = 2;
const QString kRowLabel = QStringLiteral("Parent Change");

template <class T>
T* tagged(ui::Form& form, const char* name, const char* tag, const ui::TwipsRect& rect, QWidget* container = nullptr) {
    T* control = form.add<T>(QString::fromLatin1(name), rect, container);
    ui::Control::setTag(control, QString::fromLatin1(tag));
    return control;
}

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
    auto* fraParent = tagged<ui::Frame>(*this, "fraParent", "13001", {120, 120, 3495, 3375});
    lstParent = add<ui::ListBox>(QStringLiteral("lstParent"), {120, 300, 3255, 2520}, fraParent, ui::ListBox::MultiSelect::Simple);
    auto* cmdAll = tagged<ui::CommandButton>(*this, "cmdAll", "4002", {240, 2940, 1335, 315}, fraParent);
    auto* cmdNone = tagged<ui::CommandButton>(*this, "cmdNone", "4003", {1800, 2940, 1335, 315}, fraParent);
    auto* fraAfter = tagged<ui::Frame>(*this, "fraAfterParent", "13002", {3765, 120, 3495, 3375});
    lstAfterParent =
        add<ui::ListBox>(QStringLiteral("lstAfterParent"), {120, 300, 3255, 2520}, fraAfter, ui::ListBox::MultiSelect::Simple);
    auto* cmdAfterAll = tagged<ui::CommandButton>(*this, "cmdAfterAll", "4006", {240, 2940, 1335, 315}, fraAfter);
    auto* cmdAfterNone = tagged<ui::CommandButton>(*this, "cmdAfterNone", "4007", {1800, 2940, 1335, 315}, fraAfter);
    tagged<ui::Label>(*this, "lblRptChanges", "13003", {240, 3720, 3132, 252});
    cboChangeOp = add<ui::ComboBox>(QStringLiteral("cboChangeOp"), {3480, 3690, 1335, 288}, nullptr, ui::ComboBox::Style::DropDownList);
    txtChange1 = add<ui::TextBox>(QStringLiteral("txtChange1"), {4920, 3690, 495, 315});
    lblAnd = tagged<ui::Label>(*this, "lblAnd", "13004", {5460, 3720, 495, 252});
    lblAnd->setAlignment(Qt::AlignCenter);
    lblAnd->setVisible(false);
    txtChange2 = add<ui::TextBox>(QStringLiteral("txtChange2"), {6000, 3690, 495, 315});
    txtChange2->setVisible(false);
    cmdAddFilter = tagged<ui::CommandButton>(*this, "cmdAddFilter", "4000", {240, 4200, 1215, 315});
    auto* cmdCancel = tagged<ui::CommandButton>(*this, "cmdCancel", "4001", {1680, 4200, 1215, 315});
    auto* cmdHelp = tagged<ui::CommandButton>(*this, "cmdHelp", "4004", {6045, 4200, 1215, 315});
    setDefaultButton(cmdAddFilter);
    setCancelButton(cmdCancel);
    setHelpButton(cmdHelp);

    connect(cmdAll, &QPushButton::clicked, this, [this] { selectAll(*lstParent, true); });
    connect(cmdNone, &QPushButton::clicked, this, [this] { selectAll(*lstParent, false); });
    connect(cmdAfterAll, &QPushButton::clicked, this, [this] { selectAll(*lstAfterParent, true); });
    connect(cmdAfterNone, &QPushButton::clicked, this, [this] { selectAll(*lstAfterParent, false); });
    connect(cboChangeOp, &ui::ComboBox::click, this, &FrmParentChange::operatorChanged);
    connect(txtChange1, &ui::TextBox::changed, this, &FrmParentChange::EnableAddFilter);
    connect(txtChange2, &ui::TextBox::changed, this, &FrmParentChange::EnableAddFilter);
    connect(cmdAddFilter, &QPushButton::clicked, this, &FrmParentChange::addFilter);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        VerifyCurrentProject(m_state, 0);
        unload(UnloadMode::Code);
    });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { CallHelp(m_state, kParentHelp, hwnd()); });
}

void FrmParentChange::onLoad() {
    fillLists();
    LocalizeForm(m_state, *this);
    clearIcon();
    CenterForm(this);
}

void FrmParentChange::fillLists() {
    txtChange1->setText(QStringLiteral("0"));
    FillNumberOperators(m_state, *cboChangeOp);
    operatorChanged();
    m_reqTypeKey = m_state.baseReqTypeKey;
    const ui::WaitCursor wait(services().cursor());
    m_reqs = com::callMethod(*m_state.project, "GetRequirements", QStringLiteral("ReqType.Key(%1)").arg(m_reqTypeKey), 4, 2, 0,
                             1000, 2)
                 .toObject();
    m_tags.clear();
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
    if (keyCode != ui::Keys::F1)
        return false;
    CallHelp(m_state, kParentHelp, hwnd());
    return true;
}

void FrmParentChange::operatorChanged() {
    const bool range = isParentRangeOperator(m_state, cboChangeOp->text());
    lblAnd->setVisible(range);
    txtChange2->setVisible(range);
    EnableAddFilter();
}

void FrmParentChange::EnableAddFilter() {
    const bool range = isParentRangeOperator(m_state, cboChangeOp->text());
    cmdAddFilter->setEnabled(!txtChange1->text().isEmpty() && (!range || !txtChange2->text().isEmpty()));
}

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
    cmdAddFilter->setFocus();
    const auto result = parentChangeExpression(
        m_state, {selectedNames(*lstParent), selectedNames(*lstAfterParent), cboChangeOp->text(), txtChange1->text(), txtChange2->text()});
    if (const auto* refusal = std::get_if<Refusal>(&result)) {
        m_state.showMessage(m_state.text(refusal->message), ui::msgbox::Exclamation);
        if (refusal->box > 0)
            (refusal->box == 1 ? txtChange1 : txtChange2)->setFocus();
        return;
    }
    m_main.appendFilterRow({kRowLabel, std::get<QString>(result), QString(), false});
    hide();
}

}  // namespace metrics
