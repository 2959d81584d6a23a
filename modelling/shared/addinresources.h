#pragma once

#include "utilities/dialogutilities.h"

#include <QString>

namespace modelling {

// The dialog utilities of an add-in: full localisation, the document components' error box.
dialogs::UtilitySettings addinUtilitySettings(const QString& componentName);
// Binds the texts to the resource library in `folder`. A catalogue that does not load leaves
// them unbound and is recorded as a caller's mistake (a missing catalogue) and written, with its
// reason, to the add-ins' log; False then.
bool bindAddinTexts(dialogs::ResourceTexts& texts, const QString& folder, const QString& resourceSet,
                    const QString& library);
// A resource text with its placeholders filled; "" when the texts are unbound or lack the id.
QString addinText(const dialogs::ResourceTexts& texts, qint32 id, const QStringList& values = {});

}  // namespace modelling
