#pragma once

#include "ui/form.h"

namespace ui {
class CheckBox;
class ComboBox;
class CommandButton;
class Label;
class ListBox;
class TextBox;
}  // namespace ui

namespace metrics {

class CountBoxes;
class FrmMetrics;
struct MetricsState;

// The traceability change filter: directions, kinds of change, requirement types and a count.
class FrmTraceChange final : public ui::Form {
    Q_OBJECT
public:
    FrmTraceChange(MetricsState& s, FrmMetrics& main, ui::Services& services);

    void addFilter();

    ui::ListBox* lstTrace = nullptr;
    ui::CheckBox* chkTraceTo = nullptr;
    ui::CheckBox* chkTraceFrom = nullptr;
    ui::CheckBox* chkAdded = nullptr;
    ui::CheckBox* chkRemoved = nullptr;
    ui::ComboBox* cboChangeOp = nullptr;
    ui::TextBox* txtChange1 = nullptr;
    ui::TextBox* txtChange2 = nullptr;
    ui::Label* lblAnd = nullptr;
    ui::CommandButton* cmdAddFilter = nullptr;

protected:
    void onLoad() override;
    bool onKeyDown(int keyCode, int shift) override;

private:
    void selectAll(bool selected);

    MetricsState& m_state;
    FrmMetrics& m_main;
    CountBoxes* m_count = nullptr;  // owned by the operator combo
};

}  // namespace metrics
