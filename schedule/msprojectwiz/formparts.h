#pragma once

#include "ui/control.h"
#include "ui/controlarray.h"

namespace msprojectwiz {

// A further element of a control array, placed in its container, shown and enabled.
template <class T>
T* element(ui::ControlArray<T>& array, int index, QWidget* parent, const ui::TwipsRect& rect) {
    T* control = array.load(index);
    control->setParent(parent);
    ui::Control::setGeometry(control, rect);
    control->setVisible(true);
    control->setEnabled(true);
    return control;
}

}  // namespace msprojectwiz
