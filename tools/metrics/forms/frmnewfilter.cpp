/*
 * Lets the user pick the kind of filter to add to the main window's query list. Each row carries
 * its FilterKind as item data, and ok() reads it back, checks it against the base type's
 * attributes, hides the chooser and checks the project before it goes on. A creation filter is
 * appended at once; the other kinds go on to a modal dialog of the main window. The base type in
 * the shared state decides which kinds are offered, so the list is filled again whenever the
 * window is shown.
 */
#include "frmnewfilter.h"

#include "frmmetrics.h"
#include "loadedfilterdialogs.h"
#include "metricsstate.h"
#include "metricstexts.h"
#include "windowhelpers.h"

#include "com/error.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/doevents.h"
#include "ui/keys.h"
#include "ui/label.h"
#include "ui/listbox.h"
#include "ui/listview.h"
#include "ui/msgboxstyle.h"

#include <QEvent>

namespace metrics {

namespace {
constexpr int32_t kChooserHelp = 1053;
constexpr int32_t kNoAttributes = 6031;
constexpr int32_t kAllTypesName = 12011;
}  // namespace

FrmNewFilter::FrmNewFilter(MetricsState& s, FrmMetrics& main, ui::Services& services)
    : ui::Form(QStringLiteral("frmNewFilter"), services, &main), m_state(s), m_main(main) {
    setKeyPreview(true);
    setDesignSize(4200, 2700);
    // The tags hold text numbers, not captions; onLoad hands the form to LocalizeForm once the
    // controls exist.
    ui::Control::setTag(this, QStringLiteral("12000"));
    auto* label = add<ui::Label>(QStringLiteral("lblFilter"), {120, 120, 2600, 255});
    ui::Control::setTag(label, QStringLiteral("12012"));
    lstFilters = add<ui::ListBox>(QStringLiteral("lstFilters"), {120, 420, 2600, 2160});
    auto* cmdOK = add<ui::CommandButton>(QStringLiteral("cmdOK"), {2880, 420, 1200, 375});
    ui::Control::setTag(cmdOK, QStringLiteral("4000"));
    auto* cmdCancel = add<ui::CommandButton>(QStringLiteral("cmdCancel"), {2880, 900, 1200, 375});
    ui::Control::setTag(cmdCancel, QStringLiteral("4001"));
    auto* cmdHelp = add<ui::CommandButton>(QStringLiteral("cmdHelp"), {2880, 1380, 1200, 375});
    ui::Control::setTag(cmdHelp, QStringLiteral("4004"));
    setDefaultButton(cmdOK);
    setCancelButton(cmdCancel);
    setHelpButton(cmdHelp);
    connect(cmdOK, &QPushButton::clicked, this, &FrmNewFilter::ok);
    connect(lstFilters, &ui::ListBox::dblClick, this, &FrmNewFilter::ok);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        VerifyCurrentProject(m_state, 0);
        unload(UnloadMode::Code);
    });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { CallHelp(m_state, kChooserHelp, hwnd()); });
}

void FrmNewFilter::onLoad() {
    form_reset();
    LocalizeForm(m_state, *this);
    SetFormFont(m_state, *this);
    clearIcon();
}

bool FrmNewFilter::onKeyDown(int keyCode, int) {
    return helpOnF1(m_state, keyCode, kChooserHelp, hwnd());
}

bool FrmNewFilter::event(QEvent* event) {
    // The list is filled before the base class handles the event. This replaces the rows from
    // form_reset, so a base type changed since the last time is taken into account.
    if (event->type() == QEvent::Show)
        fillForBase();
    return ui::Form::event(event);
}

void FrmNewFilter::fill(std::initializer_list<std::pair<int32_t, FilterKind>> entries) {
    lstFilters->clear();
    for (const auto& [id, kind] : entries) {
        const int row = lstFilters->addItem(m_state.text(id));
        lstFilters->setItemData(row, int32_t(kind));
    }
    // Selecting row 0 needs at least one entry, which all the callers give.
    lstFilters->setListIndex(0);
}

void FrmNewFilter::fillForBase() {
    using K = FilterKind;
    // The key -1 means all types, where just text changes and creation are offered.
    if (m_state.baseReqTypeKey == -1)
        fill({{12001, K::TextChange}, {12002, K::Creation}});
    else
        fill({{12003, K::AttributeCount}, {12006, K::AttributeChange}, {12005, K::ChildCount}, {12008, K::ParentChange},
              {12010, K::Creation}, {12009, K::TextChange}, {12007, K::TraceChange}});
}

void FrmNewFilter::form_reset() {
    using K = FilterKind;
    // A form that is not loaded yet is loaded first, and the list is then filled by the call that
    // onLoad makes.
    if (!isLoaded()) {
        load();
        return;
    }
    if (m_main.cboViews->text() == m_state.text(kAllTypesName))
        fill({{12009, K::TextChange}, {12010, K::Creation}});
    else
        fill({{12003, K::AttributeCount}, {12005, K::ChildCount}, {12006, K::AttributeChange}, {12007, K::TraceChange},
              {12008, K::ParentChange}, {12009, K::TextChange}, {12010, K::Creation}});
}

bool FrmNewFilter::CheckAttributes(FilterKind kind) {
    if (kind != FilterKind::AttributeChange && kind != FilterKind::AttributeCount)
        return true;
    // No attribute object or a count of 0 leads to the message below, while an error in reading
    // the count refuses the filter without one.
    try {
        if (m_state.baseAttrs && com::getProperty(*m_state.baseAttrs, "Count").toLong() > 0)
            return true;
    } catch (const com::Error&) {
        return false;
    }
    m_state.showMessage(m_state.text(kNoAttributes), ui::msgbox::Exclamation);
    return false;
}

void FrmNewFilter::ok() {
    const int row = lstFilters->listIndex();
    if (row < 0)
        return;
    const auto kind = FilterKind(lstFilters->itemData(row));
    if (!CheckAttributes(kind))
        return;
    // The chooser is hidden and pending events are handled first, so it is off the screen before
    // the next dialog opens.
    hide();
    ui::doEvents();
    if (!VerifyCurrentProject(m_state, 0))
        return;
    if (kind == FilterKind::Creation)
        m_main.appendFilterRow({QStringLiteral("Create"), QStringLiteral("CHANGE CREATE"), QString(), true});
    else
        m_main.filterDialogs().showModal(kind);
    // A cancelled dialog may leave no row selected, so the index is checked before scrolling to
    // it.
    if (m_main.lvwQuery->itemCount() > 0 && m_main.lvwQuery->selectedItem() >= 0)
        m_main.lvwQuery->ensureVisible(m_main.lvwQuery->selectedItem());
    hide();
}

}  // namespace metrics
