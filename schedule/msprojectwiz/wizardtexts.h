#pragma once

#include "ui/control.h"
#include "ui/form.h"
#include "ui/textsource.h"

#include <QString>

#include <cstdint>

namespace msprojectwiz {

// The program's resource texts as a form's caption source.
class WizardTexts final : public ui::TextSource {
public:
    QString text(qint32 id) const override;
};

// The form's captions, labels and tool tips from the numbers in their tags.
void LocalizeForm(ui::Form& form);

// The form's controls in the resource library's font at 9 points; without a font named, or when
// it cannot be read, the fonts stay.
void SetFormFont(ui::Form& form);

// Keeps a resource number in a control's tag for LocalizeForm.
template <class T>
T* tagged(T* control, int32_t id) {
    ui::Control::setTag(control, QString::number(id));
    return control;
}

}  // namespace msprojectwiz
