/*
 * Works on OLE dates as whole day numbers and seconds of the day, not on the floating-point value.
 * A date passes a range check, is split into those two integers, is changed or compared, and is
 * then joined again or returned as a count. This matters before the zero date, where the fraction
 * still counts forward from midnight and plain addition would go wrong. Interval text becomes an
 * enum first, and flags are resolved before they enter a formula. The current time comes from one
 * replaceable function.
 */
#include "vb/datefunctions.h"

#include "vb/datearithmetic_p.h"
#include "vb/raise_p.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace vb {

using detail::dateOfDayNumber;
using detail::dayNumber;
using detail::dayOfWeek;
using detail::floorDiv;
using detail::joinDate;
using detail::splitDate;

namespace {

enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

void require(bool condition) {
    if (!condition)
        detail::raiseError(com::kErrInvalidProcedureCall);
}

Interval parseInterval(const QString& text) {
    static const std::pair<const char16_t*, Interval> names[] = {
        {u"yyyy", Interval::Year}, {u"q", Interval::Quarter}, {u"m", Interval::Month},
        {u"y", Interval::DayOfYear}, {u"d", Interval::Day}, {u"w", Interval::Weekday},
        {u"ww", Interval::Week}, {u"h", Interval::Hour}, {u"n", Interval::Minute},
        {u"s", Interval::Second}};
    for (const auto& [name, interval] : names)
        if (text.compare(QStringView(name), Qt::CaseInsensitive) == 0)
            return interval;
    detail::raiseError(com::kErrInvalidProcedureCall);
}

com::Date checked(com::Date date) {
    // NaN and infinity stop here, before the integer split. The upper limit has a slack of 1e-8
    // day, which is under a millisecond.
    require(std::isfinite(date.days) && date.days >= com::kOleDateMin && date.days < com::kOleDateMax + 1e-8);
    return date;
}

// Counts months from year 0, so a change of year needs no special case: 2020-11-30 plus 3 months
// is 24250 + 3 = 24253, which is year 2021, month 2, and the day is cut to 28. The second of the
// day is carried over unchanged.
com::Date addMonths(com::Date date, int64_t months) {
    const detail::DaySecond split = splitDate(date);
    const QDate start = dateOfDayNumber(split.day);
    // Years 100 to 9999 span 118800 months, so this bound refuses no move that could succeed.
    require(std::llabs(months) < 200000);
    const int64_t monthIndex = start.year() * 12LL + (start.month() - 1) + months;
    const int64_t year = floorDiv(monthIndex, 12);
    require(year >= 100 && year <= 9999);
    const QDate first(static_cast<int>(year), static_cast<int>(monthIndex - year * 12) + 1, 1);
    const QDate target(first.year(), first.month(), std::min(start.day(), first.daysInMonth()));
    return joinDate(dayNumber(target), split.second);
}

int toLong(int64_t value) {
    // Seconds pass the 32-bit limit after about 68 years, so this can happen with ordinary dates.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        detail::raiseError(com::kErrOverflow);
    return static_cast<int>(value);
}

// Returns a reference so that ScopedClock can assign through it; clock()() fetches the function
// and then runs it. The static is one object for the whole process, not one per thread.
ClockFunction& clock() {
    static ClockFunction current = [] { return QDateTime::currentDateTime(); };
    return current;
}

// Drops the milliseconds instead of rounding, so 23:59:59.900 stays on its own day.
QTime wholeSeconds(const QTime& time) { return QTime(time.hour(), time.minute(), time.second()); }

}  // namespace

FirstDayOfWeek resolveFirstDayOfWeek(FirstDayOfWeek firstDayOfWeek) {
    require(firstDayOfWeek >= vbUseSystemDayOfWeek && firstDayOfWeek <= vbSaturday);
    return firstDayOfWeek == vbUseSystemDayOfWeek ? vbSunday : firstDayOfWeek;
}

FirstWeekOfYear resolveFirstWeekOfYear(FirstWeekOfYear firstWeekOfYear) {
    require(firstWeekOfYear >= vbUseSystem && firstWeekOfYear <= vbFirstFullWeek);
    return firstWeekOfYear == vbUseSystem ? vbFirstJan1 : firstWeekOfYear;
}

com::Date dateAdd(const QString& interval, double number, com::Date date) {
    const Interval kind = parseInterval(interval);
    checked(date);
    // Keeps the cast to int64_t defined and the products below far from overflow: 1e12 * 3600 is
    // 3.6e15.
    require(std::isfinite(number) && std::fabs(number) < 1e12);
    const auto count = static_cast<int64_t>(std::nearbyint(number));  // halves to even
    const detail::DaySecond split = splitDate(date);
    switch (kind) {
    case Interval::Year: return addMonths(date, count * 12);
    case Interval::Quarter: return addMonths(date, count * 3);
    case Interval::Month: return addMonths(date, count);
    case Interval::DayOfYear:
    case Interval::Day:
    case Interval::Weekday: return joinDate(split.day + count, split.second);
    case Interval::Week: return joinDate(split.day + count * 7, split.second);
    // The second may leave 0..86399 here and joinDate carries it into days: 23:30 plus 1 hour is
    // second 88200, or 00:30 on the next day.
    case Interval::Hour: return joinDate(split.day, split.second + count * 3600);
    case Interval::Minute: return joinDate(split.day, split.second + count * 60);
    case Interval::Second: return joinDate(split.day, split.second + count);
    }
    return date;
}

int dateDiff(const QString& interval, com::Date date1, com::Date date2, FirstDayOfWeek firstDayOfWeek,
             FirstWeekOfYear firstWeekOfYear) {
    const Interval kind = parseInterval(interval);
    const FirstDayOfWeek first = resolveFirstDayOfWeek(firstDayOfWeek);
    // Called for its check alone: no count below depends on the week 1 rule.
    resolveFirstWeekOfYear(firstWeekOfYear);
    const detail::DaySecond a = splitDate(checked(date1));
    const detail::DaySecond b = splitDate(checked(date2));
    const QDate da = dateOfDayNumber(a.day);
    const QDate db = dateOfDayNumber(b.day);
    const int64_t secondsA = a.day * 86400 + a.second;
    const int64_t secondsB = b.day * 86400 + b.second;
    const auto quarterIndex = [](const QDate& d) { return d.year() * 4 + (d.month() - 1) / 3; };
    // The index steps up on the first day of the week. Day 0 is a Saturday: with vbSunday it gives
    // 6 / 7 = 0, and Sunday, day 1, gives 7 / 7 = 1.
    const auto weekIndex = [&](int64_t day) { return floorDiv(day + 6 - (first - 1), 7); };
    switch (kind) {
    case Interval::Year: return db.year() - da.year();
    case Interval::Quarter: return quarterIndex(db) - quarterIndex(da);
    case Interval::Month: return (db.year() * 12 + db.month()) - (da.year() * 12 + da.month());
    case Interval::DayOfYear:
    case Interval::Day: return toLong(b.day - a.day);
    // Division truncates towards zero, so 6 days either way are 0 weeks and -7 days are -1.
    case Interval::Weekday: return toLong((b.day - a.day) / 7);
    case Interval::Week: return toLong(weekIndex(b.day) - weekIndex(a.day));
    // Rounding down keeps the count right across the zero date: 23:30 on the day before is -1800
    // seconds, hour -1, and 00:30 is hour 0. Truncation would put both in hour 0.
    case Interval::Hour: return toLong(floorDiv(secondsB, 3600) - floorDiv(secondsA, 3600));
    case Interval::Minute: return toLong(floorDiv(secondsB, 60) - floorDiv(secondsA, 60));
    case Interval::Second: return toLong(secondsB - secondsA);
    }
    return 0;
}

// Finds the day on which week 1 starts and counts sevens from it. With vbMonday and
// vbFirstFourDays, 2021-01-01 lies before that year's start of 4 January, so the 2020 start,
// 2019-12-30, is used: 368 / 7 + 1 = 53.
int weekOfYear(const QDate& date, FirstDayOfWeek firstDayOfWeek, FirstWeekOfYear firstWeekOfYear) {
    const FirstDayOfWeek first = resolveFirstDayOfWeek(firstDayOfWeek);
    const FirstWeekOfYear rule = resolveFirstWeekOfYear(firstWeekOfYear);
    const auto week1Start = [&](int year) {
        const int64_t jan1 = dayNumber(QDate(year, 1, 1));
        const int before = (dayOfWeek(jan1) - (first - 1) + 7) % 7;  // days of its week before 1 January
        const int64_t start = jan1 - before;
        switch (rule) {
        case vbFirstFourDays: return before <= 3 ? start : start + 7;
        case vbFirstFullWeek: return before == 0 ? start : start + 7;
        default: return start;
        }
    };
    const int64_t day = dayNumber(date);
    int64_t start = week1Start(date.year());
    if (day < start)
        start = week1Start(date.year() - 1);
    else if (rule == vbFirstFourDays && day >= week1Start(date.year() + 1))
        return 1;  // the last days of December in next year's first week
    // 2000 was a leap year that began on a Saturday, so with vbSunday and vbFirstJan1 its last day
    // is in week (365 + 6) / 7 + 1 = 54.
    return static_cast<int>((day - start) / 7 + 1);
}

int datePart(const QString& interval, com::Date date, FirstDayOfWeek firstDayOfWeek, FirstWeekOfYear firstWeekOfYear) {
    const Interval kind = parseInterval(interval);
    const FirstDayOfWeek first = resolveFirstDayOfWeek(firstDayOfWeek);
    const FirstWeekOfYear rule = resolveFirstWeekOfYear(firstWeekOfYear);
    const detail::DateTimeParts parts = detail::toParts(checked(date));
    switch (kind) {
    case Interval::Year: return parts.date.year();
    case Interval::Quarter: return (parts.date.month() - 1) / 3 + 1;
    case Interval::Month: return parts.date.month();
    case Interval::DayOfYear: return parts.date.dayOfYear();
    case Interval::Day: return parts.date.day();
    case Interval::Weekday: return weekday(date, first);
    case Interval::Week: return weekOfYear(parts.date, first, rule);
    case Interval::Hour: return parts.hour;
    case Interval::Minute: return parts.minute;
    case Interval::Second: return parts.second;
    }
    return 0;
}

com::Date dateSerial(int year, int month, int day) {
    int64_t y = year;
    // The two-digit window applies before months roll over, so (99, 13, 1) becomes 1999 first and
    // then January 2000.
    if (y >= 0 && y <= 29)
        y += 2000;
    else if (y >= 30 && y <= 99)
        y += 1900;
    const int64_t monthIndex = y * 12 + (static_cast<int64_t>(month) - 1);
    y = floorDiv(monthIndex, 12);
    require(y >= 100 && y <= 9999);
    const QDate first(static_cast<int>(y), static_cast<int>(monthIndex - y * 12) + 1, 1);
    return joinDate(dayNumber(first) + (static_cast<int64_t>(day) - 1), 0);
}

com::Date timeSerial(int hour, int minute, int second) {
    return joinDate(0, static_cast<int64_t>(hour) * 3600 + static_cast<int64_t>(minute) * 60 + second);
}

int weekday(com::Date date, FirstDayOfWeek firstDayOfWeek) {
    const FirstDayOfWeek first = resolveFirstDayOfWeek(firstDayOfWeek);
    // Adding 7 keeps the dividend from going negative: Sunday is 0, and with vbMonday 0 - 1 + 7 =
    // 6 makes it day 7.
    return (dayOfWeek(splitDate(checked(date)).day) - (first - 1) + 7) % 7 + 1;
}

int year(com::Date date) { return detail::toParts(checked(date)).date.year(); }
int month(com::Date date) { return detail::toParts(checked(date)).date.month(); }
int day(com::Date date) { return detail::toParts(checked(date)).date.day(); }
int hour(com::Date date) { return detail::toParts(checked(date)).hour; }
int minute(com::Date date) { return detail::toParts(checked(date)).minute; }
int second(com::Date date) { return detail::toParts(checked(date)).second; }

// Now, Date and Time have whole seconds; Timer keeps the fraction.
com::Date now() {
    const QDateTime current = clock()();
    return com::Date::fromParts(current.date(), wholeSeconds(current.time()));
}
com::Date date() { return com::Date::fromParts(clock()().date()); }
com::Date time() { return com::Date::fromParts(com::oleDateEpoch(), wholeSeconds(clock()().time())); }
double timer() { return clock()().time().msecsSinceStartOfDay() / 1000.0; }

// The old function is copied before the body assigns the new one. Nested objects have to end in
// reverse order, as scopes do, or an inner clock would come back.
ScopedClock::ScopedClock(ClockFunction replacement) : m_previous(clock()) { clock() = std::move(replacement); }
ScopedClock::~ScopedClock() { clock() = std::move(m_previous); }

}  // namespace vb
