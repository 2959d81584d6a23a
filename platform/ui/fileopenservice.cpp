/*
 * Wraps the virtual open and save calls so that callers get a plain path, and adapts filters and
 * extensions to what Qt and the caller expect.
 */
#include "ui/fileopenservice.h"

#include "ui/controlerror.h"

#include <QFileInfo>
#include <QStringList>

namespace ui {
namespace {

QString chosenOrCancel(const std::optional<QString>& chosen, bool cancelRaises) {
    if (chosen)
        return *chosen;
    if (cancelRaises)
        throw ControlError(CancelErrorNumber, QStringLiteral("Cancel was selected."));
    return {};
}

}  // namespace

QString FileOpenService::choose(const FileOpenRequest& request, bool cancelRaises) {
    return chosenOrCancel(open(request), cancelRaises);
}

QString FileOpenService::chooseSave(const FileOpenRequest& request, bool cancelRaises) {
    const QString chosen = chosenOrCancel(save(request), cancelRaises);
    // An empty string here is a cancel and must stay empty, not become ".vls".
    return chosen.isEmpty() ? chosen : withDefaultExtension(chosen, request.defaultExt);
}

QString qtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Reads name and pattern pairs; a last name without patterns is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString name = parts.at(i).trimmed();
        const QString patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        // A name that already shows its patterns is kept.
        filters.append(name.endsWith(QLatin1Char(')')) && name.contains(patterns)
                           ? name
                           : QStringLiteral("%1 (%2)").arg(name, patterns));
    }
    return filters.join(QStringLiteral(";;"));
}

QString withDefaultExtension(const QString& path, const QString& defaultExt) {
    QString extension = defaultExt.trimmed();
    if (extension.startsWith(QLatin1Char('.')))
        extension.remove(0, 1);
    // Any dot in the file name counts as an extension, a dot in a folder does not: "/a.b/c" with
    // "vls" gives "/a.b/c.vls".
    if (extension.isEmpty() || QFileInfo(path).fileName().contains(QLatin1Char('.')))
        return path;
    return path + QLatin1Char('.') + extension;
}

}  // namespace ui
