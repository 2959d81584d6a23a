/*
 * Decides how a field of a query compares and converts a literal's text into the value bound for
 * that comparison. queryFieldKind() picks the kind from the field code or the attribute's data
 * type, and queryBoundValue() converts by that kind, giving an empty optional when the text does
 * not fit. The date and time kinds share dateOf() and differ in what they keep of its result.
 */
#include "repository/query/queryvalues.h"

#include "com/variant.h"
#include "vb/conversions.h"

#include <QDateTime>

#include <cmath>

namespace repository {

namespace {

// Stored dates count days from 1901-01-01, OLE date 367.
constexpr double kStoredDateEpoch = 367;

std::optional<com::Date> dateOf(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // ISO forms come first, so a text such as 2024-03-05 does not depend on the locale; what they
    // reject goes on to the conversion below.
    for (const Qt::DateFormat f : {Qt::ISODate, Qt::ISODateWithMs}) {
        if (const QDateTime iso = QDateTime::fromString(t, f); iso.isValid())
            return com::Date::fromDateTime(iso);
        if (const QDate day = QDate::fromString(t, f); day.isValid())
            return com::Date::fromDateTime(day.startOfDay());
    }
    const com::Variant v(t);
    if (!vb::isDate(v))
        return std::nullopt;
    return vb::cDate(v);
}

}  // namespace

QueryFieldKind queryFieldKind(int32_t field, int32_t attrDataType) {
    switch (field) {
    case -3: return QueryFieldKind::TagNumber;
    case -2: case -4: case -20: return QueryFieldKind::Text;
    case -17: return QueryFieldKind::Timestamp;
    case -19: return QueryFieldKind::Truth;
    default: break;
    }
    // Negative codes without a case above, such as -1, compare as numbers whatever attrDataType
    // says.
    if (field < 0)
        return QueryFieldKind::Number;
    switch (attrDataType) {
    case 0: case 10: return QueryFieldKind::List;
    case 2: case 3: return QueryFieldKind::Number;
    case 4: return QueryFieldKind::StoredDate;
    case 5: return QueryFieldKind::StoredTime;
    default: return QueryFieldKind::Text;
    }
}

std::optional<QVariant> queryBoundValue(QueryFieldKind kind, const QString& text) {
    switch (kind) {
    case QueryFieldKind::Text:
    case QueryFieldKind::List:
        return QVariant(text);
    case QueryFieldKind::TagNumber: {
        QString padded;
        // The fixed width makes text order follow level order: "2.10" becomes 00000000020000000010
        // and sorts after "2.9". Signs, empty levels as in "2..4" and levels over 10 characters
        // are refused.
        for (const QString& level : text.trimmed().split(u'.')) {
            bool ok = false;
            const qlonglong n = level.toLongLong(&ok);
            if (!ok || n < 0 || level.size() > 10 || level.startsWith(u'+') || level.startsWith(u'-'))
                return std::nullopt;
            padded += QString::number(n).rightJustified(10, u'0');
        }
        return QVariant(padded);
    }
    case QueryFieldKind::Number: {
        bool ok = false;
        const double n = text.trimmed().toDouble(&ok);
        return ok && std::isfinite(n) ? std::optional<QVariant>(n) : std::nullopt;
    }
    case QueryFieldKind::Truth: {
        const QString v = text.trimmed();
        if (v.compare(u"true", Qt::CaseInsensitive) == 0 || v == u"1" || v == u"-1")
            return QVariant(1);
        if (v.compare(u"false", Qt::CaseInsensitive) == 0 || v == u"0")
            return QVariant(0);
        return std::nullopt;
    }
    case QueryFieldKind::Timestamp: {
        const std::optional<com::Date> d = dateOf(text);
        return d ? std::optional<QVariant>(d->toDateTime()) : std::nullopt;
    }
    case QueryFieldKind::StoredDate: {
        const std::optional<com::Date> d = dateOf(text);
        // The time of day is dropped: OLE date 36526.75 (2000-01-01 18:00) gives 36526 - 367 =
        // 36159.
        return d ? std::optional<QVariant>(std::floor(d->days) - kStoredDateEpoch) : std::nullopt;
    }
    case QueryFieldKind::StoredTime: {
        const std::optional<com::Date> d = dateOf(text);
        if (!d)
            return std::nullopt;
        // A negative OLE date still counts its fraction forward from midnight, so the sign is
        // removed: -1.25 is 06:00 and gives 21600 seconds.
        const double fraction = std::abs(d->days - std::trunc(d->days));
        return QVariant(std::round(fraction * 86400.0));
    }
    }
    return std::nullopt;
}

}  // namespace repository
