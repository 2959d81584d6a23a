#pragma once

#include "ui/control.h"

#include <QString>
#include <QStringList>

namespace ui {
class Form;
}

// The windows' texts and look: every caption is a program text named by the control's tag.
namespace createprojfrombl::wizardtexts {

QString text(int32_t id, const QStringList& values = {});
// The tags' texts into the form's controls, then the program's font.
void localize(ui::Form& form);
// Centres the form on its screen.
void centre(ui::Form& form);

template <class T>
T* tagged(T* control, int32_t id) {
    ui::Control::setTag(control, QString::number(id));
    return control;
}

}  // namespace createprojfrombl::wizardtexts
