/*
 * Edits the report's time window and tick settings on a copy held in the controls. Loading fills
 * the combos and shows the stored settings; OK checks the dates and writes everything back in one
 * go, while Cancel unloads without storing the choices. Whether ticks may be chosen depends on the
 * filters in the main window's report columns and on the interval, so changing the interval kind
 * or the relative period asks again. Handlers run as values are set, which makes the order of
 * steps during loading significant.
 */
#include "frmtime.h"

#include "frmmetrics.h"
#include "metricsmain.h"
#include "metricsstate.h"
#include "timesettings.h"
#include "windowhelpers.h"

#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/datetimepicker.h"
#include "ui/frame.h"
#include "ui/keys.h"
#include "ui/label.h"
#include "ui/msgboxstyle.h"
#include "ui/optionbutton.h"
#include "ui/services.h"
#include "ui/waitcursor.h"

namespace metrics {

namespace {
constexpr int32_t kTimeHelp = 1052;
constexpr int32_t kBetweenDates = 15011;
constexpr int32_t kOutsideDates = 15032;
// The order of these tables fixes the list indexes. The relative period and the tick size are
// stored as indexes, so reordering those two tables would change what a stored setting means; the
// operator is stored as text instead.
constexpr std::array<int32_t, 5> kOperators = {15007, 15008, 15009, 15010, 15011};
constexpr std::array<int32_t, 5> kRelativePeriods = {15021, 15022, 15023, 15024, 15025};
constexpr std::array<int32_t, 5> kTickIntervals = {15026, 15027, 15028, 15029, 15030};

void fill(const MetricsState& s, ui::ComboBox& combo, const std::array<int32_t, 5>& ids) {
    for (const int32_t id : ids)
        combo.addItem(s.text(id));
}

// Places a button in the column right of the time frame, which ends at 120 + 4320 = 4440; the
// buttons start at 4560 and differ only in their top.
ui::CommandButton* button(ui::Form& form, const char* name, const char* tag, double top) {
    auto* b = form.add<ui::CommandButton>(QString::fromLatin1(name), {4560, top, 1215, 375});
    ui::Control::setTag(b, QString::fromLatin1(tag));
    return b;
}
}  // namespace

FrmTime::FrmTime(MetricsState& s, FrmMetrics& main, ui::Services& services)
    : ui::Form(QStringLiteral("frmTime"), services, &main), m_state(s), m_main(main) {
    setKeyPreview(true);
    setDesignSize(5895, 3000);
    ui::Control::setTag(this, QStringLiteral("15000"));
    auto* frame = add<ui::Frame>(QStringLiteral("fraTime"), {120, 60, 4320, 2820});
    ui::Control::setTag(frame, QStringLiteral("15001"));
    auto* group = add<ui::Frame>(QStringLiteral("fraInterval"), {60, 240, 4200, 1380}, frame);
    group->setBorder(false);
    ui::ControlArray<ui::OptionButton>& options = addArray<ui::OptionButton>(QStringLiteral("optInterval"), {60, 60, 1500, 255}, group);
    optRelative = options[0];
    ui::Control::setTag(optRelative, QStringLiteral("15002"));
    // The array begins with element 0 alone. The second button is loaded into it and gets its own
    // position, tag and visibility.
    optDates = options.load(1);
    ui::Control::setGeometry(optDates, {60, 540, 1500, 255});
    ui::Control::setTag(optDates, QStringLiteral("15003"));
    optDates->setVisible(true);
    cboRelative = add<ui::ComboBox>(QStringLiteral("cboRelative"), {1620, 30, 2460, 315}, group, ui::ComboBox::Style::DropDownList);
    cboOperator = add<ui::ComboBox>(QStringLiteral("cboOperator"), {1620, 510, 2460, 315}, group, ui::ComboBox::Style::DropDownList);
    dtpDate1 = add<ui::DateTimePicker>(QStringLiteral("dtpDate1"), {60, 960, 1700, 315}, group);
    lblAnd = add<ui::Label>(QStringLiteral("lblAnd"), {1800, 1020, 600, 255}, group);
    ui::Control::setTag(lblAnd, QStringLiteral("15004"));
    lblAnd->setAlignment(Qt::AlignCenter);
    dtpDate2 = add<ui::DateTimePicker>(QStringLiteral("dtpDate2"), {2400, 960, 1700, 315}, group);
    dtpDate1->setFormat(ui::DateTimePicker::Format::ShortDate);
    dtpDate2->setFormat(ui::DateTimePicker::Format::ShortDate);
    // Start for an operator with one date; operatorClicked() shows both controls once a two-date
    // operator is picked.
    lblAnd->setVisible(false);
    dtpDate2->setVisible(false);
    chkTicks = add<ui::CheckBox>(QStringLiteral("chkTicks"), {180, 1800, 1500, 255}, frame);
    ui::Control::setTag(chkTicks, QStringLiteral("15005"));
    cboTicks = add<ui::ComboBox>(QStringLiteral("cboTicks"), {1680, 1770, 2460, 315}, frame, ui::ComboBox::Style::DropDownList);
    chkCumulativeCount = add<ui::CheckBox>(QStringLiteral("chkCumulativeCount"), {180, 2250, 3000, 255}, frame);
    ui::Control::setTag(chkCumulativeCount, QStringLiteral("15006"));
    // Ticks begin disabled and are released only by an Enabled answer in CheckTicksEnable(). An
    // Unchanged answer, as for a report without columns, leaves them like this.
    chkTicks->setEnabled(false);
    cboTicks->setEnabled(false);
    chkCumulativeCount->setEnabled(false);
    auto* cmdAddFilter = button(*this, "cmdAddFilter", "4000", 120);
    auto* cmdCancel = button(*this, "cmdCancel", "4001", 600);
    auto* cmdHelp = button(*this, "cmdHelp", "4004", 1080);
    setDefaultButton(cmdAddFilter);
    setCancelButton(cmdCancel);
    setHelpButton(cmdHelp);

    connect(optRelative, &ui::OptionButton::click, this, [this] { intervalClicked(0); });
    connect(optDates, &ui::OptionButton::click, this, [this] { intervalClicked(1); });
    connect(cboOperator, &ui::ComboBox::click, this, &FrmTime::operatorClicked);
    // A relative period can rule ticks out, so each new choice has to be checked again.
    connect(cboRelative, &ui::ComboBox::click, this, &FrmTime::CheckTicksEnable);
    connect(chkTicks, &ui::CheckBox::click, this, &FrmTime::ticksClicked);
    connect(cmdAddFilter, &QPushButton::clicked, this, &FrmTime::ok);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { unload(UnloadMode::Code); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { CallHelp(m_state, kTimeHelp, hwnd()); });
}

// Combos are filled before any index is set. Interval and period come before the ticks, because
// they decide through CheckTicksEnable() whether the tick box is enabled, and that is tested
// further down.
void FrmTime::onLoad() {
    fill(m_state, *cboOperator, kOperators);
    fill(m_state, *cboRelative, kRelativePeriods);
    fill(m_state, *cboTicks, kTickIntervals);
    optRelative->setValue(m_state.relativeInterval);
    cboRelative->setListIndex(m_state.relativePeriod);
    optDates->setValue(m_state.absoluteInterval);
    // Called directly so that the date controls are disabled and ticks are checked even if setting
    // the option buttons raised no click.
    if (!m_state.absoluteInterval)
        intervalClicked(0);
    // Index 0 is the fallback when no entry equals the stored operator text. If the stored text is
    // that of 15009, the loop stops at index 2.
    cboOperator->setListIndex(0);
    for (int i = 0; i < cboOperator->listCount(); ++i)
        if (cboOperator->list(i) == m_state.dateOperator) {
            cboOperator->setListIndex(i);
            break;
        }
    dtpDate1->setValue(m_state.date1.toDateTime());
    dtpDate2->setValue(m_state.date2.toDateTime());
    chkTicks->setValue(m_state.ticksValue);
    // Stored ticks may no longer suit the present columns. With ticksValue 1 and a disabled box
    // the value drops to 0, and the cumulative count below is then disabled and cleared too, since
    // it reads the box and not the stored setting.
    if (!chkTicks->isEnabled())
        chkTicks->setValue(0);
    const bool ticks = chkTicks->value() == 1;
    chkCumulativeCount->setEnabled(ticks);
    chkCumulativeCount->setValue(ticks && m_state.cumulativeCount ? 1 : 0);
    cboTicks->setListIndex(m_state.tickSize);
    // Derived from the tick size, as in ok(): index 0 gives true, any other index false.
    m_state.dailyTicks = m_state.tickSize == 0;
    LocalizeForm(m_state, *this);
    SetFormFont(m_state, *this);
    clearIcon();
    CenterForm(this);
}

bool FrmTime::onKeyDown(int keyCode, int) {
    return helpOnF1(m_state, keyCode, kTimeHelp, hwnd());
}

// Goes by the displayed text, so it does not depend on the position of an entry in the combo.
bool FrmTime::twoDateOperator() const {
    return cboOperator->text() == m_state.text(kBetweenDates) || cboOperator->text() == m_state.text(kOutsideDates);
}

// Index 0 is the relative period, 1 the date condition. Exactly one group of controls is enabled
// afterwards, and tick availability is looked up again because it differs between the two.
void FrmTime::intervalClicked(int index) {
    const bool dates = index == 1;
    cboOperator->setEnabled(dates);
    dtpDate1->setEnabled(dates);
    dtpDate2->setEnabled(dates);
    lblAnd->setEnabled(dates);
    cboRelative->setEnabled(!dates);
    if (dates)
        dtpDate2->setVisible(cboOperator->text() == m_state.text(kBetweenDates));
    CheckTicksEnable();
}

void FrmTime::operatorClicked() {
    const bool two = twoDateOperator();
    lblAnd->setVisible(two);
    dtpDate2->setVisible(two);
}

// Keeps the rule that a cumulative count can be checked only while ticks are: unchecking ticks
// clears it as well as disabling it.
void FrmTime::ticksClicked() {
    const bool ticks = chkTicks->value() == 1;
    cboTicks->setEnabled(ticks);
    chkCumulativeCount->setEnabled(ticks);
    if (!ticks)
        chkCumulativeCount->setValue(0);
}

// Collects the expressions of all report columns, since one unsuitable column can rule ticks out
// for the whole report. The wait cursor lasts until the function returns.
void FrmTime::CheckTicksEnable() {
    const ui::WaitCursor wait(services().cursor());
    QStringList expressions;
    for (const ListRow& column : m_main.reportRows())
        expressions << column.expression;
    m_main.ActivateReportClick();
    switch (tickAvailability(m_state, expressions, optRelative->value(), cboRelative->text())) {
    case TickAvailability::Unchanged:
        break;
    // Values are cleared along with the enabled state, so ok() cannot store ticks for a report
    // that does not allow them. The interval combo is not set here; it follows through
    // ticksClicked() when the box changes from 1 to 0.
    case TickAvailability::Disabled:
        chkTicks->setEnabled(false);
        chkTicks->setValue(0);
        chkCumulativeCount->setEnabled(false);
        chkCumulativeCount->setValue(0);
        break;
    // Makes ticks available without checking them; the choice stays with the user.
    case TickAvailability::Enabled:
        chkTicks->setEnabled(true);
        chkCumulativeCount->setEnabled(chkTicks->value() == 1);
        if (chkTicks->value() != 1)
            chkCumulativeCount->setValue(0);
        break;
    }
}

void FrmTime::ok() {
    // A picker without a value yields an empty QDateTime instead of failing on the missing
    // optional.
    const com::Date first = com::Date::fromDateTime(dtpDate1->value().value_or(QDateTime()));
    const com::Date second = com::Date::fromDateTime(dtpDate2->value().value_or(QDateTime()));
    // Checked before the first assignment, so a refusal leaves the stored settings as they were
    // and the form open.
    if (const auto refusal = timeRefusal(m_state, cboOperator->text(), first, second)) {
        m_state.showMessage(m_state.text(*refusal), ui::msgbox::Exclamation);
        return;
    }
    m_state.relativeInterval = optRelative->value();
    m_state.relativePeriod = cboRelative->listIndex();
    m_state.absoluteInterval = optDates->value();
    m_state.dateOperator = cboOperator->text();
    m_state.date1 = first;
    m_state.date2 = second;
    m_state.ticksValue = chkTicks->value();
    // Both forms of the tick choice are written from the same box and so cannot disagree.
    m_state.ticks = chkTicks->value() == 1;
    m_state.cumulativeCount = chkCumulativeCount->value() == 1;
    m_state.tickSize = cboTicks->listIndex();
    m_state.dailyTicks = m_state.tickSize == 0;
    unload(UnloadMode::Code);
}

}  // namespace metrics
