/*
 * Feeds forms from the resource library: captions by number through a WizardTexts that lives only
 * for the localize call, and the font by name.
 */
#include "wizardtexts.h"

#include "wizardstate.h"

#include "com/error.h"
#include "ui/fonts.h"

namespace msprojectwiz {

namespace {

constexpr double kFormFontPoints = 9;

}  // namespace

QString WizardTexts::text(qint32 id) const { return resourceText(id); }

void LocalizeForm(ui::Form& form) { form.localize(WizardTexts()); }

void SetFormFont(ui::Form& form) {
    QString name;
    // Only com::Error is absorbed; another exception type reaches the caller.
    try {
        name = resourceFontName();
    } catch (const com::Error&) {
        return;
    }
    if (!name.isEmpty())
        ui::Fonts::setControlsFont(form, name, kFormFontPoints);
}

}  // namespace msprojectwiz
