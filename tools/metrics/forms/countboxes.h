#pragma once

#include "countcondition.h"

#include <QObject>

namespace ui {
class ComboBox;
class CommandButton;
class Label;
class TextBox;
}  // namespace ui

namespace metrics {

// The operator combo, the two count boxes and the word between them of a filter dialog: the
// second box shows for a range operator, and the add button is enabled while the needed boxes
// hold text.
class CountBoxes final : public QObject {
    Q_OBJECT
public:
    CountBoxes(const MetricsState& s, int32_t betweenText, int32_t notBetweenText, ui::ComboBox& op, ui::TextBox& first,
               ui::Label& between, ui::TextBox& second, ui::CommandButton& add);

    // Fills the operators (the first chosen) and puts "0" in the first box.
    void reset();
    CountCondition condition() const;
    void focus(const Refusal& refusal);
    void operatorChanged();
    void enableAdd();

private:
    const MetricsState& m_state;
    int32_t m_betweenText;
    int32_t m_notBetweenText;
    ui::ComboBox& m_op;
    ui::TextBox& m_first;
    ui::Label& m_between;
    ui::TextBox& m_second;
    ui::CommandButton& m_add;
};

}  // namespace metrics
