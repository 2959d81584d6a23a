#include "basecomp/baselinerules.h"

#include "basecomp/modcommon.h"

#include "win/path.h"
#include "win/registry.h"

#include <QDir>
#include <QFileInfo>

namespace basecomp {

namespace {

// The absolute path with every link of its existing part resolved, so that a link inside the
// root cannot lead out of it.
QString resolved(const QString& path) {
    QString existing = QDir::cleanPath(QDir(QDir::currentPath()).absoluteFilePath(win::Path::normalize(path)));
    QString rest;
    while (!existing.isEmpty() && !QFileInfo::exists(existing)) {
        const QString name = QFileInfo(existing).fileName();
        rest = rest.isEmpty() ? name : name + u'/' + rest;
        const QString parent = QFileInfo(existing).path();
        if (parent == existing)
            break;
        existing = parent;
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    const QString base = canonical.isEmpty() ? existing : canonical;
    return QDir::cleanPath(rest.isEmpty() ? base : base + u'/' + rest);
}

}  // namespace

QString baselineRoot() {
    const std::optional<QString> configured = win::readString(
        win::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Sefton Software\\Veltra\\4.0\\BaseComp"), QStringLiteral("BaselineRoot"));
    return configured && !configured->isEmpty() ? *configured : QDir::homePath();
}

QString refusedLabel(const QString& label) {
    const bool oneComponent = !label.contains(u'/') && !label.contains(u'\\') && !label.contains(u':') &&
                              label != QLatin1String("..") && label != QLatin1String(".");
    return oneComponent ? QString() : messageText(2101, label);
}

QString refusedLocation(const QString& location) {
    const QString root = resolved(baselineRoot());
    const QString target = resolved(location);
    const bool inside = target == root || target.startsWith(win::Path::addTrailingSeparator(root));
    return !location.isEmpty() && inside ? QString() : messageText(2102, location);
}

QString lastComponent(const QString& fileName) {
    return win::Path::fileName(win::Path::normalize(fileName));
}

}  // namespace basecomp
