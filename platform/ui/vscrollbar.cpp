#include "ui/vscrollbar.h"

#include "ui/controlerror.h"

namespace ui {
void VScrollBar::checkRange(int value) const {
    if (!m_longRange && (value < -32768 || value > 32767))
        ControlError::raise(ControlError::InvalidPropertyValue);
}

VScrollBar::VScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
    setTracking(false);
    setRange(0, 32767);
    connect(this, &QScrollBar::valueChanged, this, [this] { Q_EMIT change(); });
    connect(this, &QScrollBar::sliderMoved, this, [this] { Q_EMIT scroll(); });
}

void VScrollBar::setMin(int min) {
    checkRange(min);
    setMinimum(min);
}

void VScrollBar::setMax(int max) {
    checkRange(max);
    setMaximum(max);
}

void VScrollBar::setScrollValue(int value) {
    checkRange(value);
    if (value < minimum() || value > maximum())
        ControlError::raise(ControlError::InvalidPropertyValue);
    setValue(value);
}

void VScrollBar::setSmallChange(int change) {
    checkRange(change);
    setSingleStep(change);
}

void VScrollBar::setLargeChange(int change) {
    checkRange(change);
    setPageStep(change);
}

}  // namespace ui
