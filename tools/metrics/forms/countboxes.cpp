/*
 * Keeps a dialog's count controls in step: an operator change decides whether the second box
 * shows, and any change of operator or text decides whether the add button is enabled. The numbers
 * themselves are checked later, through the condition this object hands out.
 */
#include "countboxes.h"

#include "operatorlists.h"

#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/label.h"
#include "ui/textbox.h"

namespace metrics {

// The operator combo is the parent, so this object dies with it; the other controls are held by
// reference and must live as long.
CountBoxes::CountBoxes(const MetricsState& s, int32_t betweenText, int32_t notBetweenText, ui::ComboBox& op,
                       ui::TextBox& first, ui::Label& between, ui::TextBox& second, ui::CommandButton& add)
    : QObject(&op), m_state(s), m_betweenText(betweenText), m_notBetweenText(notBetweenText), m_op(op), m_first(first),
      m_between(between), m_second(second), m_add(add) {
    m_between.setVisible(false);
    m_second.setVisible(false);
    connect(&m_op, &ui::ComboBox::click, this, &CountBoxes::operatorChanged);
    connect(&m_first, &ui::TextBox::changed, this, &CountBoxes::enableAdd);
    connect(&m_second, &ui::TextBox::changed, this, &CountBoxes::enableAdd);
}

void CountBoxes::reset() {
    m_first.setText(QStringLiteral("0"));
    FillNumberOperators(m_state, m_op);
    operatorChanged();
}

CountCondition CountBoxes::condition() const {
    return {m_betweenText, m_notBetweenText, m_op.text(), m_first.text(), m_second.text()};
}

void CountBoxes::focus(const Refusal& refusal) {
    if (refusal.box > 0)
        (refusal.box == 1 ? m_first : m_second).setFocus();
}

void CountBoxes::operatorChanged() {
    const bool range = condition().isRange(m_state);
    m_between.setVisible(range);
    m_second.setVisible(range);
    enableAdd();
}

void CountBoxes::enableAdd() {
    const CountCondition c = condition();
    // The second box counts only for a range, so leftover text in the hidden box has no effect.
    m_add.setEnabled(!c.first.isEmpty() && (!c.isRange(m_state) || !c.second.isEmpty()));
}

}  // namespace metrics
