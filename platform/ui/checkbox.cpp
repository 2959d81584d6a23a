/*
 * Maps Qt's three check states to 0, 1 and 2 and back, and reports state changes as a click.
 */
#include "ui/checkbox.h"

#include "ui/controlerror.h"

namespace ui {

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {
    // stateChanged comes only with a real change, so setting the value already held gives no
    // click.
    connect(this, &QCheckBox::stateChanged, this, [this] { Q_EMIT click(); });
}

int CheckBox::value() const {
    switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void CheckBox::setValue(int value) {
    switch (value) {
    case 0: setCheckState(Qt::Unchecked); break;
    case 1: setCheckState(Qt::Checked); break;
    case 2: setCheckState(Qt::PartiallyChecked); break;
    default: ControlError::raise(ControlError::InvalidPropertyValue);
    }
}

}  // namespace ui
