#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <compare>
#include <cstdint>

namespace com {

// Day 0 of the OLE date scale: 1899-12-30 (its Julian day number).
inline constexpr int64_t kOleDateEpochJulianDay = 2415019;
inline QDate oleDateEpoch() { return QDate::fromJulianDay(kOleDateEpochJulianDay); }
// The range the Date type holds: 100-01-01 .. 9999-12-31.
inline constexpr double kOleDateMin = -657434.0;
inline constexpr double kOleDateMax = 2958465.99999999;

// The Date type: days since 1899-12-30 with the time of day as the fraction.
// Before the epoch the fraction still counts forward from midnight: -1.25 is
// 1899-12-29 06:00.
struct Date {
    double days = 0;

    // Raise error 6 when the result is outside the Date range.
    static Date fromParts(QDate date, QTime time = QTime(0, 0));
    static Date fromDateTime(const QDateTime& dateTime);
    // Out of range raises error 6.
    static Date fromDays(double days);

    QDate date() const;
    // Time of day rounded to the millisecond.
    QTime time() const;
    QDateTime toDateTime() const { return QDateTime(date(), time()); }
    bool hasTime() const;    // a time of day other than midnight
    bool isZeroDate() const;  // the date part is 1899-12-30

    friend constexpr bool operator==(Date, Date) noexcept = default;
    friend constexpr auto operator<=>(Date, Date) noexcept = default;
};

}  // namespace com
