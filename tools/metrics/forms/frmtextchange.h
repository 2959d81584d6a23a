#pragma once

#include "ui/form.h"

namespace ui {
class CheckBox;
class ComboBox;
class CommandButton;
class Frame;
class Label;
class OptionButton;
class TextBox;
}  // namespace ui

namespace metrics {

class ApplicationActions;
class CountBoxes;
class FrmMetrics;
class ValuePanes;
struct MetricsState;

// The text change filter: how often the text changed, optionally since or while an attribute
// of the base type met a condition.
class FrmTextChange final : public ui::Form {
    Q_OBJECT
public:
    FrmTextChange(MetricsState& s, FrmMetrics& main, ui::Services& services);
    ~FrmTextChange() override;

    void addFilter();
    void attributeChosen();
    void sinceEventClicked();
    void applicationAction(int32_t code);

    ui::CheckBox* chkSinceEvent = nullptr;
    ui::OptionButton* optSinceEvent = nullptr;
    ui::OptionButton* optWhileEvent = nullptr;
    ui::ComboBox* cboAttribute = nullptr;
    ui::Label* lblTypeTxt = nullptr;
    ui::ComboBox* cboOperator = nullptr;
    ui::TextBox* txtNum1 = nullptr;
    ui::TextBox* txtNum2 = nullptr;
    ui::CommandButton* cmdAddFilter = nullptr;
    ValuePanes* panes = nullptr;  // owned by the form

protected:
    void onLoad() override;
    bool event(QEvent* event) override;
    bool onKeyDown(int keyCode, int shift) override;

private:
    void EnableSinceEvent(bool enabled);
    // On a base of all types only the count can be chosen.
    void disableForAllTypes();

    MetricsState& m_state;
    FrmMetrics& m_main;
    ui::Frame* m_frame1 = nullptr;
    ui::Label* m_lblAttr = nullptr;
    ui::Label* m_lblType = nullptr;
    CountBoxes* m_count = nullptr;            // owned by the operator combo
    ApplicationActions* m_actions = nullptr;  // owned by the form while loaded
};

}  // namespace metrics
