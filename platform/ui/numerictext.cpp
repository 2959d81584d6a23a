/*
 * Checks a text against one pattern and, if it matches, converts it to a double and rounds that to
 * a whole number.
 */
#include "ui/numerictext.h"

#include <QRegularExpression>

#include <cmath>

namespace ui {
namespace {
const QRegularExpression& pattern() {
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?\\s*$"));
    return re;
}
}  // namespace

bool NumericText::isNumeric(const QString& text) { return pattern().match(text).hasMatch(); }

std::optional<qint64> NumericText::whole(const QString& text) {
    if (!isNumeric(text))
        return std::nullopt;
    QString t = text.trimmed();
    t.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e'));
    bool ok = false;
    const double value = t.toDouble(&ok);
    // The limit lies just below 2^63, which keeps the cast below within range.
    if (!ok || !std::isfinite(value) || std::fabs(value) > 9.2e18)
        return std::nullopt;
    return static_cast<qint64>(std::nearbyint(value));  // the default rounding mode: halves to even
}

}  // namespace ui
