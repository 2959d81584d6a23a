#pragma once

#include "ui/control.h"

#include <QString>

namespace ui {
class Form;
}

namespace projectencryption::modMain {

inline constexpr const char16_t* kTitle = u"VlProjectEncryption";

// The control with `id` as its Tag, the resource id of its caption.
template <class T>
T* Tagged(T* control, int id) {
    ui::Control::setTag(control, QString::number(id));
    return control;
}

// The text of a resource id of VlProjectEncryptionRes.
QString GetResourceString(int id);
// Captions from resource ids in Tag, the resource font at 9 points, centred on the screen.
void InitForm(ui::Form& form);
// A failed check: the text of `id` with a warning icon; the focus goes to `focus`.
void CheckFailed(int id, QWidget* focus);
// An unexpected failure: its description with a stop icon.
void Failure(const QString& description);

}  // namespace projectencryption::modMain
