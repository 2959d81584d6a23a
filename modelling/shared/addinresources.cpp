#include "addinresources.h"

#include "utilities/resourcetexts.h"

#include "com/error.h"

namespace modelling {

dialogs::UtilitySettings addinUtilitySettings(const QString& componentName) {
    dialogs::UtilitySettings settings;
    settings.componentName = componentName;
    settings.localization = dialogs::UtilitySettings::Localization::Full;
    settings.errorBox = dialogs::UtilitySettings::ErrorBox::Document;
    return settings;
}

void bindAddinTexts(dialogs::ResourceTexts& texts, const QString& folder, const QString& resourceSet,
                    const QString& library) {
    try {
        texts.bind(resourceSet, folder + u'\\' + library);
    } catch (const com::Error&) {
        texts.release();
    }
}

QString addinText(const dialogs::ResourceTexts& texts, qint32 id, const QStringList& values) {
    if (!texts.isBound())
        return QString();
    try {
        return values.isEmpty() ? texts.text(id) : texts.text(id, values);
    } catch (const com::Error&) {
        return QString();
    }
}

}  // namespace modelling
