/*
 * Dresses a wizard form: captions come through a text source backed by modProjectMove's resource
 * texts, the font name comes from the same module, and window order goes by handle.
 */
#include "modwizard.h"

#include "modprojectmove.h"

#include "ui/fonts.h"
#include "ui/form.h"
#include "ui/textsource.h"

namespace datatransport::modWizard {
namespace {

constexpr int kFormFontSize = 9;

class WizardTexts final : public ui::TextSource {
public:
    QString text(qint32 id) const override { return modProjectMove::JoinResourceText(id); }
};

}  // namespace

void LocalizeForm(ui::Form& form) {
    form.localize(WizardTexts());
}

void SetZOrder(ui::Form& window, qint32 after) {
    if (window.hwnd() <= 0)
        return;
    if (after <= 0)
        window.setTopMost();
    else
        window.placeBehind(after);
}

void SetFormFont(ui::Form& form) {
    const QString name = modProjectMove::ResourceFontName();
    // A failed resource lookup also gives an empty name, and the form then keeps its fonts.
    if (name.isEmpty())
        return;
    ui::Fonts::setControlsFont(form, name, kFormFontSize);
}

}  // namespace datatransport::modWizard
