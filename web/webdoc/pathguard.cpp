/*
 * Compares the canonical form of a path with that of each root instead of their text as given. The
 * text checks come first, then resolution against the disk, then the comparison. A failed step
 * gives nullopt, which confineOrRaise turns into a raised resource error naming the path.
 */
#include "pathguard.h"

#include "modmain.h"
#include "webdocsettings.h"

#include <QDir>
#include <QFileInfo>

namespace vlwebdoc {

namespace {

// The canonical form of a path that may not exist yet: the longest existing
// ancestor resolved, the rest appended.
std::optional<QString> canonical(const QString& absolute) {
    QStringList rest;
    QString at = QDir::cleanPath(absolute);
    while (true) {
        const QFileInfo info(at);
        // exists() follows a link and is false for a dangling one, so isSymLink() stops the climb
        // there; otherwise the link would count as a plain missing name.
        if (info.exists() || info.isSymLink()) {
            QString resolved = info.canonicalFilePath();
            if (resolved.isEmpty())
                return std::nullopt;  // a dangling link
            for (auto part = rest.crbegin(); part != rest.crend(); ++part)
                resolved += u'/' + *part;
            return QDir::cleanPath(resolved);
        }
        const qsizetype slash = at.lastIndexOf(u'/');
        if (slash <= 0 && at == QStringLiteral("/"))
            return std::nullopt;
        rest << at.mid(slash + 1);
        at = slash == 0 ? QStringLiteral("/") : at.left(slash);
    }
}

// The added slash keeps /srv/docs2 from counting as a part of /srv/docs.
bool isUnder(const QString& path, const QString& root) {
    return path == root || path.startsWith(root.endsWith(u'/') ? root : root + u'/');
}

}  // namespace

QString PathGuard::separators(const QString& path) {
    QString p = path;
    p.replace(u'\\', u'/');
    return p;
}

std::optional<QString> PathGuard::confine(const QString& path, const QStringList& roots) {
    const QString p = separators(path).trimmed();
    if (p.isEmpty() || p.contains(QChar(0)) || !QDir::isAbsolutePath(p))
        return std::nullopt;
    // Looked for before canonical(), whose cleanPath would fold a/../b into b and hide the
    // component.
    for (const QString& part : p.split(u'/'))
        if (part == QStringLiteral(".."))
            return std::nullopt;
    const std::optional<QString> resolved = canonical(p);
    if (!resolved)
        return std::nullopt;
    for (const QString& root : roots) {
        const std::optional<QString> r = canonical(separators(root));
        if (r && isUnder(*resolved, *r))
            return resolved;
    }
    return std::nullopt;
}

std::optional<QString> PathGuard::confine(const QString& path) { return confine(path, WebDocSettings::roots()); }

QString PathGuard::confineOrRaise(const QString& path, const QString& source, int32_t id) {
    const std::optional<QString> p = confine(path);
    if (!p)
        modMain::raiseResourceError(source, id, refusal(path));
    return *p;
}

QString PathGuard::refusal(const QString& path) {
    return QStringLiteral("The path %1 is outside the folders this service may use.").arg(path);
}

bool PathGuard::isOneComponent(const QString& name) {
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0)) &&
           name != QStringLiteral(".") && name != QStringLiteral("..");
}

}  // namespace vlwebdoc
