/*
 * Converts loosely typed values into what a column of a given type can hold. toColumnValue picks
 * the rule by column type and relies on toWholeNumber and toRealNumber, which return nullopt for
 * what they cannot read; toColumnValue turns that into a DbError. Text and floating-point input
 * share parseNumber and roundToWhole, so a number and its text form give the same whole number.
 */
#include "repository/database/valueconversion.h"

#include "repository/database/backend_p.h"
#include "repository/database/errors.h"

#include <QDateTime>

#include <charconv>
#include <cmath>
#include <limits>

namespace repository {
namespace {

// The decimal sign is "." whatever the locale, and the whole text must be a number: "12abc" stops
// before the end and is refused.
std::optional<double> parseNumber(const QString& text) {
    const QByteArray trimmed = text.trimmed().toLatin1();
    if (trimmed.isEmpty())
        return std::nullopt;
    const char* begin = trimmed.constData();
    const char* end = begin + trimmed.size();
    // from_chars does not accept a leading plus sign.
    if (*begin == '+')
        ++begin;
    double v = 0;
    const auto r = std::from_chars(begin, end, v);
    // from_chars also reads "inf" and "nan", hence the test for a finite value.
    if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<int32_t> roundToWhole(double v) {
    if (!std::isfinite(v))
        return std::nullopt;
    const double r = std::nearbyint(v);  // half to even in the default rounding mode
    // The range is tested while the value is still a double, since casting one that does not fit
    // is undefined. 2147483647.4 rounds to the largest int32_t and passes; 2147483648.0 does not.
    if (r < double(std::numeric_limits<int32_t>::min()) || r > double(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return int32_t(r);
}

// Does not return, so the switch cases below that end in it cannot run on into the next case.
[[noreturn]] void notStorable(const QVariant& value, const char* what) {
    throw DbError(dberr::ValueNotStorable, QStringLiteral("The value \"%1\" cannot be stored in a %2 column.")
                                               .arg(value.toString().left(60), QLatin1String(what)));
}

}  // namespace

std::optional<int32_t> toWholeNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        // True is -1, not 1, here and in toRealNumber.
        return value.toBool() ? -1 : 0;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::Char:
    case QMetaType::SChar:
        return value.toInt();
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong: {
        const long long v = value.toLongLong();
        // Tested unsigned, because 18446744073709551615 would turn into -1 as a long long and pass
        // the range test below.
        if (value.typeId() == QMetaType::ULongLong && value.toULongLong() > quint64(std::numeric_limits<int32_t>::max()))
            return std::nullopt;
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return int32_t(v);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return roundToWhole(value.toDouble());
    case QMetaType::QString: {
        const auto number = parseNumber(value.toString());
        // Text may carry a fraction and is rounded half to even: "2.5" gives 2, "3.5" gives 4.
        return number ? roundToWhole(*number) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<double> toRealNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? -1.0 : 0.0;
    case QMetaType::QString:
        return parseNumber(value.toString());
    // Listed so that these types are refused before QVariant's own conversion in the default case
    // is tried.
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QByteArray:
        return std::nullopt;
    default: {
        bool ok = false;
        const double v = value.toDouble(&ok);
        return ok ? std::optional<double>(v) : std::nullopt;
    }
    }
}

QVariant toColumnValue(const QVariant& value, ColumnType type) {
    // Empty and Null both end as an invalid QVariant, whatever the column type, so neither can
    // raise an error.
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (type) {
    case ColumnType::Integer: {
        const auto v = toWholeNumber(value);
        if (!v)
            notStorable(value, "whole-number");
        return QVariant(int(*v));
    }
    case ColumnType::Double: {
        const auto v = toRealNumber(value);
        if (!v)
            notStorable(value, "number");
        return QVariant(*v);
    }
    case ColumnType::Text:
        switch (value.typeId()) {
        case QMetaType::QString:
            return value;
        case QMetaType::Bool:
            return QVariant(value.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
        case QMetaType::Double:
        case QMetaType::Float:
            // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is written as 0.3.
            return QVariant(QString::number(value.toDouble(), 'g', 15));
        case QMetaType::QDateTime:
            return QVariant(detail::formatTimestamp(value.toDateTime()));
        case QMetaType::QByteArray:
            notStorable(value, "text");
        default:
            return QVariant(value.toString());
        }
    case ColumnType::Timestamp:
        switch (value.typeId()) {
        case QMetaType::QDateTime: {
            const QDateTime v = value.toDateTime();
            // Relabels the clock time as UTC without converting it, in line with parseTimestamp
            // and formatTimestamp.
            return QVariant(QDateTime(v.date(), v.time(), Qt::UTC));
        }
        case QMetaType::QDate:
            return QVariant(QDateTime(value.toDate(), QTime(0, 0), Qt::UTC));
        case QMetaType::QString: {
            // parseTimestamp reports unreadable text by an invalid QDateTime, so the result must
            // be checked before it is stored.
            const QDateTime v = detail::parseTimestamp(value.toString().trimmed());
            if (!v.isValid())
                notStorable(value, "date and time");
            return QVariant(v);
        }
        default:
            notStorable(value, "date and time");
        }
    case ColumnType::Bytes:
        // No conversion from text is tried; only a QByteArray is accepted.
        if (value.typeId() != QMetaType::QByteArray)
            notStorable(value, "byte");
        return value;
    case ColumnType::Unknown:
        return value;
    }
    return value;
}

}  // namespace repository
