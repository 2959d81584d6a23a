/*
 * Converts between timestamp text and QDateTime for the value conversions and SQL lists. Both
 * directions treat the clock time as having no zone and label it UTC, so no hours are shifted.
 */
#include "repository/database/backend_p.h"

#include <QDateTime>

namespace repository::detail {
namespace {

// Checks the length before reading, and sets `out` only on success.
bool digits(QStringView s, qsizetype at, qsizetype count, int& out) {
    if (at + count > s.size())
        return false;
    int v = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        if (!s[i].isDigit())
            return false;
        v = v * 10 + s[i].digitValue();
    }
    out = v;
    return true;
}

}  // namespace

QDateTime parseTimestamp(QStringView text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0, ms = 0;
    // The order matters: the size test must come before text[4] and text[7] are read.
    if (!digits(text, 0, 4, y) || text.size() < 10 || text[4] != QLatin1Char('-') || !digits(text, 5, 2, mo) ||
        text[7] != QLatin1Char('-') || !digits(text, 8, 2, d))
        return {};
    if (text.size() > 10) {
        if ((text[10] != QLatin1Char(' ') && text[10] != QLatin1Char('T')) || !digits(text, 11, 2, h) || text.size() < 16 ||
            text[13] != QLatin1Char(':') || !digits(text, 14, 2, mi))
            return {};
        if (text.size() > 16 && (text[16] != QLatin1Char(':') || !digits(text, 17, 2, sec)))
            return {};
        if (text.size() > 19 && text[19] == QLatin1Char('.')) {
            // Weight of the next decimal: ".5" gives 500 ms, and ".1234" gives 100 + 20 + 3, the
            // fourth digit having weight 0.
            int scale = 100;
            for (qsizetype i = 20; i < text.size() && text[i].isDigit(); ++i, scale /= 10)
                ms += text[i].digitValue() * scale;
        }
    }
    const QDate date(y, mo, d);
    const QTime time(h, mi, sec, ms);
    // Digits alone do not make a date: 2004-02-30 is refused here.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}

QString formatTimestamp(const QDateTime& value) {
    // Keeps date and clock time and changes only the label: 14:05 local stays 14:05.
    const QDateTime naive = value.timeSpec() == Qt::UTC ? value : QDateTime(value.date(), value.time(), Qt::UTC);
    return naive.toString(naive.time().msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz") : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace repository::detail
