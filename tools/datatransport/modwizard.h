#pragma once

#include <QtGlobal>

namespace ui {
class Form;
}

namespace datatransport::modWizard {

// The captions of a form and its controls from the wizard's texts named by their tags (a text
// continued over the following ids where it ends in "_"); failures are passed over.
void LocalizeForm(ui::Form& form);
// Moves `window` in the window order without moving or sizing it: into the top-most band when
// `after` is 0 or less, else directly behind `after`. Nothing for a window of 0 or less.
void SetZOrder(ui::Form& window, qint32 after);
// The product's font, size 9, on every control of the form; without a font name nothing changes.
void SetFormFont(ui::Form& form);

}  // namespace datatransport::modWizard
