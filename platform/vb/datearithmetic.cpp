/*
 * Moves dates between the OLE form, in which the fraction of a negative day count runs away from
 * zero, and a linear time line on which sums and rounding work. splitDate and joinDate do their
 * work in whole days and seconds, and floor division keeps the second within its day on both sides
 * of the epoch.
 */
#include "vb/datearithmetic_p.h"

#include "vb/raise_p.h"

#include <cmath>

namespace vb::detail {
namespace {
constexpr int kSecondsPerDay = 86400;
}

double oleToLinear(double oleDays) {
    const double whole = std::trunc(oleDays);
    return whole + std::fabs(oleDays - whole);
}

// The fraction is from 0 up to but not including 1. For -0.75 the day is -1 and the fraction 0.25,
// which gives -1.25.
double linearToOle(double linearDays) {
    const double day = std::floor(linearDays);
    const double fraction = linearDays - day;
    return day >= 0 ? day + fraction : day - fraction;
}

// C++ division truncates toward zero, so -1 / 7 is 0; this gives -1. The divisor must not be 0.
int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

DaySecond splitDate(com::Date date) {
    // Rounding comes before the split so that it can carry: 23:59:59.6 becomes second 0 of the
    // next day, never second 86400.
    const double seconds = std::floor(oleToLinear(date.days) * kSecondsPerDay + 0.5);
    const double day = std::floor(seconds / kSecondsPerDay);
    return {static_cast<int64_t>(day), static_cast<int>(seconds - day * kSecondsPerDay)};
}

com::Date joinDate(int64_t day, int64_t secondOfDay) {
    // A negative second borrows a day: -1 gives -1 extra day and second 86399.
    const int64_t extraDays = floorDiv(secondOfDay, kSecondsPerDay);
    const int64_t totalDay = day + extraDays;
    const int64_t second = secondOfDay - extraDays * kSecondsPerDay;
    if (totalDay < static_cast<int64_t>(com::kOleDateMin) || totalDay > static_cast<int64_t>(com::kOleDateMax))
        raiseError(com::kErrInvalidProcedureCall);
    return com::Date{linearToOle(static_cast<double>(totalDay) + static_cast<double>(second) / kSecondsPerDay)};
}

int64_t dayNumber(const QDate& date) { return date.toJulianDay() - com::kOleDateEpochJulianDay; }
QDate dateOfDayNumber(int64_t day) { return QDate::fromJulianDay(day + com::kOleDateEpochJulianDay); }

// Day 0, 1899-12-30, is a Saturday, hence the 6. Floor division keeps the result from 0 to 6
// before the epoch too: day -1 gives 5, a Friday.
int dayOfWeek(int64_t day) { return static_cast<int>(day + 6 - floorDiv(day + 6, 7) * 7); }

DateTimeParts toParts(com::Date date) {
    const DaySecond split = splitDate(date);
    return {dateOfDayNumber(split.day), split.second / 3600, split.second / 60 % 60, split.second % 60, split.day};
}

}  // namespace vb::detail
