#pragma once

#include "ui/form.h"

namespace ui {
class ComboBox;
class CommandButton;
class Label;
class TextBox;
}  // namespace ui

namespace metrics {

class CountBoxes;
class FrmMetrics;
struct MetricsState;

// The child count filter: an operator and one number, or two for a range.
class FrmChildCount final : public ui::Form {
    Q_OBJECT
public:
    FrmChildCount(MetricsState& s, FrmMetrics& main, ui::Services& services);

    void addFilter();

    ui::ComboBox* cboOperator = nullptr;
    ui::TextBox* txtNum1 = nullptr;
    ui::TextBox* txtNum2 = nullptr;
    ui::Label* lblAnd = nullptr;
    ui::CommandButton* cmdAddFilter = nullptr;

protected:
    void onLoad() override;
    bool onKeyDown(int keyCode, int shift) override;

private:
    MetricsState& m_state;
    FrmMetrics& m_main;
    CountBoxes* m_count = nullptr;  // owned by the operator combo
};

}  // namespace metrics
