#pragma once

#include "ui/form.h"

namespace ui {
class CheckBox;
class ComboBox;
class CommandButton;
class DateTimePicker;
class Label;
class OptionButton;
}  // namespace ui

namespace metrics {

class FrmMetrics;
struct MetricsState;

// The time axis: the time window (a relative period or a date condition) and the ticks of the
// result, edited on the program's time settings; OK stores them.
class FrmTime final : public ui::Form {
    Q_OBJECT
public:
    FrmTime(MetricsState& s, FrmMetrics& main, ui::Services& services);

    void ok();

    ui::OptionButton* optRelative = nullptr;  // optInterval(0)
    ui::OptionButton* optDates = nullptr;     // optInterval(1)
    ui::ComboBox* cboRelative = nullptr;
    ui::ComboBox* cboOperator = nullptr;
    ui::DateTimePicker* dtpDate1 = nullptr;
    ui::DateTimePicker* dtpDate2 = nullptr;
    ui::Label* lblAnd = nullptr;
    ui::CheckBox* chkTicks = nullptr;
    ui::ComboBox* cboTicks = nullptr;
    ui::CheckBox* chkCumulativeCount = nullptr;

protected:
    void onLoad() override;
    bool onKeyDown(int keyCode, int shift) override;

private:
    void intervalClicked(int index);
    void operatorClicked();
    void ticksClicked();
    void CheckTicksEnable();
    bool twoDateOperator() const;

    MetricsState& m_state;
    FrmMetrics& m_main;
};

}  // namespace metrics
