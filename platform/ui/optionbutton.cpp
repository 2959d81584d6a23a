/*
 * Reports a click only when the button becomes selected, not when it is cleared, and lets code
 * clear the chosen button of an exclusive group.
 */
#include "ui/optionbutton.h"

namespace ui {

OptionButton::OptionButton(QWidget* parent) : QRadioButton(parent) {
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Q_EMIT click();
    });
}

void OptionButton::setValue(bool value) {
    if (value || !isChecked() || !autoExclusive()) {
        setChecked(value);
        return;
    }
    // An exclusive button does not clear itself.
    setAutoExclusive(false);
    setChecked(false);
    // Restored at once, so that choosing a sibling clears this button again.
    setAutoExclusive(true);
}

}  // namespace ui
