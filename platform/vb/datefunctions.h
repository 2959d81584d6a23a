#pragma once

#include "vb/constants.h"
#include "com/oledate.h"

#include <QDateTime>
#include <QString>

#include <functional>

// The run time's date functions over OLE dates (com::Date). Intervals
// are "yyyy", "q", "m", "y", "d", "w", "ww", "h", "n", "s" (any case); an
// unknown interval, a bad flag or a result outside 100-01-01..9999-12-31
// raises error 5.
namespace vb {

// Adds `number` intervals (rounded to a whole number, halves to even).
// Months and years keep the day where it exists and clamp it otherwise
// (Jan 31 + 1 month = Feb 28 or 29); "y", "d" and "w" add days, "ww" weeks.
com::Date dateAdd(const QString& interval, double number, com::Date date);

// Boundaries crossed from `date1` to `date2` (negative when date2 is earlier):
// "yyyy" year changes, "q" quarter changes, "m" month changes, "y"/"d"
// midnights, "w" whole weeks, "ww" first-days-of-week, "h"/"n"/"s" hour,
// minute and second boundaries. A count beyond 32 bits raises 6.
int dateDiff(const QString& interval, com::Date date1, com::Date date2, FirstDayOfWeek firstDayOfWeek = vbSunday,
             FirstWeekOfYear firstWeekOfYear = vbFirstJan1);

// "yyyy" year, "q" quarter, "m" month, "y" day of the year, "d" day, "w"
// weekday, "ww" week of the year (1..53), "h", "n", "s".
int datePart(const QString& interval, com::Date date, FirstDayOfWeek firstDayOfWeek = vbSunday,
             FirstWeekOfYear firstWeekOfYear = vbFirstJan1);

// Years 0..29 are 2000..2029, 30..99 are 1930..1999; months and days outside
// their ranges roll over (month 13 is January of the next year, day 0 the
// last day of the previous month).
com::Date dateSerial(int year, int month, int day);
// The time of day, rolling over whole days (25:00 is 1899-12-31 01:00).
com::Date timeSerial(int hour, int minute, int second);

// 1..7 counted from `firstDayOfWeek` (vbSunday: Sunday is 1).
int weekday(com::Date date, FirstDayOfWeek firstDayOfWeek = vbSunday);
// Week of the year (1..54) under the two flags. Week 1 holds 1 January
// (vbFirstJan1), at least four days of the year (vbFirstFourDays) or is the
// first whole week (vbFirstFullWeek); days before week 1 are in the last
// week of the previous year; under vbFirstFourDays the last days of December
// may be week 1 of the next year (as ISO 8601 counts with vbMonday).
int weekOfYear(const QDate& date, FirstDayOfWeek firstDayOfWeek, FirstWeekOfYear firstWeekOfYear);

int year(com::Date date);
int month(com::Date date);
int day(com::Date date);
int hour(com::Date date);
int minute(com::Date date);
int second(com::Date date);

// The clock: local wall-clock time, replaceable for tests.
com::Date now();
com::Date date();  // today at midnight
com::Date time();  // the time of day on the zero date
double timer(); // seconds since midnight, with fractions

using ClockFunction = std::function<QDateTime()>;
// Replaces the clock until the object goes out of scope.
class ScopedClock {
public:
    explicit ScopedClock(ClockFunction clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    ClockFunction m_previous;
};

// vbUseSystemDayOfWeek and vbUseSystem resolved (the locale's week starts on
// Sunday and its week 1 holds 1 January); other values outside the constants raise 5.
FirstDayOfWeek resolveFirstDayOfWeek(FirstDayOfWeek firstDayOfWeek);
FirstWeekOfYear resolveFirstWeekOfYear(FirstWeekOfYear firstWeekOfYear);

}  // namespace vb
