/*
 * Starts as a bar from 0 to 100 without text and raises an error for progress outside the current
 * range, which QProgressBar::setValue would silently ignore.
 */
#include "ui/progressbar.h"

#include "ui/controlerror.h"

namespace ui {

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent) {
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
}

void ProgressBar::setProgress(int value) {
    if (value < minimum() || value > maximum())
        ControlError::raise(ControlError::InvalidPropertyValue);
    setValue(value);
}

}  // namespace ui
