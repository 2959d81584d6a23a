#include "ui/fileopenservice.h"

#include "ui/controlerror.h"

#include <QStringList>

namespace ui {

QString FileOpenService::choose(const FileOpenRequest& request, bool cancelRaises) {
    const std::optional<QString> chosen = open(request);
    if (chosen)
        return *chosen;
    if (cancelRaises)
        throw ControlError(32755, QStringLiteral("Cancel was selected."));
    return {};
}

QString qtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString name = parts.at(i).trimmed();
        const QString patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        filters.append(name.endsWith(QLatin1Char(')')) && name.contains(patterns)
                           ? name
                           : QStringLiteral("%1 (%2)").arg(name, patterns));
    }
    return filters.join(QStringLiteral(";;"));
}

}  // namespace ui
