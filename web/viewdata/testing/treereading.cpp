/*
 * Picks values out of a stream with regular expressions, so attribute order and spacing must match
 * exactly and character references stay as written.
 */
#include "testing/treereading.h"

#include <QRegularExpression>

namespace vlipos::testing {

QStringList treeElements(const QString& stream) {
    // The lazy match runs over line breaks to the nearest depth pair, so each object needs its
    // own, or it would take the next object's.
    static const QRegularExpression element(QStringLiteral(R"re(<obj type="3" key="\d+" guid="[^"]*" disp="([^"]*)">.*?<nvp depth="(\d+)"/>)re"),
                                            QRegularExpression::DotMatchesEverythingOption);
    QStringList found;
    for (auto it = element.globalMatch(stream); it.hasNext();) {
        const auto match = it.next();
        found << match.captured(1) + QLatin1Char('@') + match.captured(2);
    }
    return found;
}

QStringList pairValues(const QString& stream, const QString& name) {
    // The name is escaped to match literally, and the pair must be the only attribute of its nvp
    // element.
    const QRegularExpression pair(QStringLiteral("<nvp ") + QRegularExpression::escape(name) + QStringLiteral(R"re(="([^"]*)"/>)re"));
    QStringList found;
    for (auto it = pair.globalMatch(stream); it.hasNext();)
        found << it.next().captured(1);
    return found;
}

}  // namespace vlipos::testing
