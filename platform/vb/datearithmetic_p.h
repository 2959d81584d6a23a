#pragma once

#include "com/oledate.h"

#include <QDate>

#include <cstdint>

// Arithmetic on OLE dates. "Linear" days are the moments of com::Date on a
// plain time line: -1.25 (1899-12-29 06:00) is -0.75 there, and -0.5 and
// 0.5 (both 1899-12-30 12:00) are 0.5.
namespace vb::detail {

double oleToLinear(double oleDays);
double linearToOle(double linearDays);

// The day (days since the epoch of the date's midnight) and the second of
// that day, rounded to the nearest second as the run time shows dates.
struct DaySecond {
    int64_t day = 0;
    int second = 0;
};
DaySecond splitDate(com::Date date);
// Raises 5 outside 100-01-01..9999-12-31; seconds may run past the day.
com::Date joinDate(int64_t day, int64_t secondOfDay);

int64_t dayNumber(const QDate& date);
QDate dateOfDayNumber(int64_t day);
// 0 = Sunday ... 6 = Saturday.
int dayOfWeek(int64_t day);
int64_t floorDiv(int64_t a, int64_t b);

struct DateTimeParts {
    QDate date;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int64_t day = 0;  // day number of date
};
DateTimeParts toParts(com::Date date);

}  // namespace vb::detail
