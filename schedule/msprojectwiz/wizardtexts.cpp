#include "wizardtexts.h"

#include "wizardstate.h"

namespace msprojectwiz {

QString WizardTexts::text(qint32 id) const { return resourceText(id); }

void LocalizeForm(ui::Form& form) { form.localize(WizardTexts()); }

}  // namespace msprojectwiz
