/*
 * Gives the add-ins their dialog settings and their resource texts. bindAddinTexts has to succeed
 * before addinText finds anything; both keep a com::Error from the caller, so a failed catalogue
 * shows up as empty texts.
 */
#include "addinresources.h"

#include "utilities/resourcetexts.h"

#include "addinlog.h"

#include "com/callermistakes.h"
#include "com/error.h"

namespace modelling {

dialogs::UtilitySettings addinUtilitySettings(const QString& componentName) {
    dialogs::UtilitySettings settings;
    settings.componentName = componentName;
    settings.localization = dialogs::UtilitySettings::Localization::Full;
    settings.errorBox = dialogs::UtilitySettings::ErrorBox::Document;
    return settings;
}

bool bindAddinTexts(dialogs::ResourceTexts& texts, const QString& folder, const QString& resourceSet,
                    const QString& library) {
    // The separator is added here, so the folder comes without one: "C:\App" and "t.dll" give
    // "C:\App\t.dll".
    const QString path = folder + u'\\' + library;
    QString reason;
    try {
        if (texts.bind(resourceSet, path))
            return true;
        reason = QStringLiteral("no text catalogue for ") + path;
    } catch (const com::Error& e) {
        reason = failureLine(QStringLiteral("The resource object for ") + path, e);
    }
    // A refused bind and a thrown error both end here; the release drops whatever a half-done bind
    // left, so addinText answers "" afterwards.
    texts.release();
    com::mistakes::record(com::MistakeKind::MissingCatalogue, library, reason);
    qCWarning(lcAddinLog).noquote() << QStringLiteral("The texts of %1 cannot be shown: %2").arg(resourceSet, reason);
    return false;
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
