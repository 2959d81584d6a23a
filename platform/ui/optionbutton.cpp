#include "ui/optionbutton.h"

namespace ui {

OptionButton::OptionButton(QWidget* parent) : QRadioButton(parent) {
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Q_EMIT click();
    });
}

}  // namespace ui
