/*
 * Decides which texts count as links and starts the desktop opener for them; openUrl does no
 * filtering, so callers pass it the result of openableUrl.
 */
#include "urlopener.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

namespace vlcustomurl {

std::optional<QString> openableUrl(const QString& text) {
    const QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    const bool withHost = scheme == u"http" || scheme == u"https" || scheme == u"ftp";
    // "notepad" has no scheme and "mailto:" has an empty path, so both give nullopt.
    if (withHost ? url.host().isEmpty() : scheme != u"mailto" || url.path().isEmpty())
        return std::nullopt;
    return url.toString(QUrl::FullyEncoded);
}

bool openUrl(const QString& url) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    return !opener.isEmpty() && QProcess::startDetached(opener, {url});
}

}  // namespace vlcustomurl
