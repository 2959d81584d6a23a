#pragma once

#include "ui/form.h"

namespace ui {
class ComboBox;
class CommandButton;
class Label;
}  // namespace ui

namespace metrics {

class ApplicationActions;
class FrmMetrics;
class ValuePanes;
struct MetricsState;

// The attribute value count filter: one attribute's current value against one condition; the row
// carries the expression and its query text.
class FrmAttCounts final : public ui::Form {
    Q_OBJECT
public:
    FrmAttCounts(MetricsState& s, FrmMetrics& main, ui::Services& services);
    ~FrmAttCounts() override;

    void addFilter();
    void attributeChosen();
    void applicationAction(int32_t code);

    ui::ComboBox* cboAttribute = nullptr;
    ui::Label* lblTypeTxt = nullptr;
    ui::CommandButton* cmdAddFilter = nullptr;
    ValuePanes* panes = nullptr;  // owned by the form

protected:
    void onLoad() override;
    bool onKeyDown(int keyCode, int shift) override;

private:
    MetricsState& m_state;
    FrmMetrics& m_main;
    ApplicationActions* m_actions = nullptr;  // owned by the form while loaded
};

}  // namespace metrics
