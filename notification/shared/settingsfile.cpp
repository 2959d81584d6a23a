/*
 * Writes settings documents to disk and decides whether a settings file may be obeyed; a failed
 * write leaves as a DOM error, while a refused file comes back as a reason text to test.
 */
#include "notification/shared/settingsfile.h"

#include "xml/document.h"
#include "xml/node.h"

#include <QCoreApplication>

#include <cstdio>

namespace notification {

void saveSettingsFile(const xml::Document& document, const QString& path, mode_t mode) {
    if (QString error; !win::replaceFile(path, document.savedBytes(), error, mode))
        xml::raiseDomError(QStringLiteral("The file %1 could not be written: %2").arg(path, error));
}

QString untrustedSettings(const QString& path) {
    QString reason;
    if (win::trustedSettingsFile(path, reason))
        return {};
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(reason));
    return reason;
}

}  // namespace notification
