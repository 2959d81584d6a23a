#pragma once

#include "ui/form.h"

namespace ui {
class ComboBox;
class CommandButton;
class Label;
class TextBox;
}  // namespace ui

namespace metrics {

class ApplicationActions;
class CountBoxes;
class FrmMetrics;
class ValuePanes;
struct MetricsState;

// The attribute value change filter: an attribute's change from a before to an after condition,
// a number of times.
class FrmAttChanges final : public ui::Form {
    Q_OBJECT
public:
    FrmAttChanges(MetricsState& s, FrmMetrics& main, ui::Services& services);
    ~FrmAttChanges() override;

    void addFilter();
    void attributeChosen();
    void applicationAction(int32_t code);

    ui::ComboBox* cboAttribute = nullptr;
    ui::Label* lblTypeTxt = nullptr;
    ui::ComboBox* cboChangeOp = nullptr;
    ui::TextBox* txtChange1 = nullptr;
    ui::TextBox* txtChange2 = nullptr;
    ui::CommandButton* cmdAddFilter = nullptr;
    ValuePanes* before = nullptr;  // owned by the form
    ValuePanes* after = nullptr;   // owned by the form

protected:
    void onLoad() override;
    bool onKeyDown(int keyCode, int shift) override;

private:
    MetricsState& m_state;
    FrmMetrics& m_main;
    CountBoxes* m_count = nullptr;            // owned by the operator combo
    ApplicationActions* m_actions = nullptr;  // owned by the form while loaded
};

}  // namespace metrics
