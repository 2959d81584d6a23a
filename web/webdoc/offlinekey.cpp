#include "offlinekey.h"

#include "com/variant.h"
#include "vb/conversions.h"
#include "vb/datefunctions.h"
#include "vb/format.h"

#include <QDateTime>

namespace vlwebdoc {

QString OfflineKey::build(const QString& date, const QString& time) {
    try {
        const int days = vb::dateDiff(QStringLiteral("d"), vb::dateSerial(1901, 1, 1), vb::cDate(com::Variant(date)));
        const int seconds = vb::dateDiff(QStringLiteral("s"), vb::timeSerial(0, 0, 0), vb::cDate(com::Variant(time)));
        return QString::number(days) + u'.' + QString::number(seconds);
    } catch (...) {
        return QStringLiteral("-1");
    }
}

std::optional<QString> OfflineKey::ofVersionDateTime(const QString& versionDateTime) {
    const qsizetype blank = versionDateTime.indexOf(u' ');
    if (blank >= 0)
        return build(versionDateTime.left(blank), versionDateTime.mid(blank + 1));
    // A version saved at midnight shows its date alone.
    try {
        vb::cDate(com::Variant(versionDateTime));
    } catch (...) {
        return std::nullopt;
    }
    return build(versionDateTime, QStringLiteral("00:00:00"));
}

QString OfflineKey::formDateTime(const QString& date, const QString& time) {
    try {
        const QString day = vb::format(vb::cDate(com::Variant(date)), QStringLiteral("mm/dd/yyyy"));
        return day + u' ' + vb::format(vb::cDate(com::Variant(time)), QStringLiteral("hh:mm AM/PM"));
    } catch (...) {
        return QString();
    }
}

com::Date OfflineKey::toUniversalTime(com::Date local) {
    const QTime t = local.time();
    // The zone's rules of that date, not the bias in force now.
    const QDateTime universal = QDateTime(local.date(), QTime(t.hour(), t.minute(), t.second()), Qt::LocalTime).toUTC();
    return com::Date::fromParts(universal.date(), universal.time());
}

}  // namespace vlwebdoc
