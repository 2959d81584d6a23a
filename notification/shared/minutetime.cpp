/*
 * Converts between calendar dates and a minute count from a fixed base day. Days and clock time
 * are handled separately, so the count follows the calendar.
 */
#include "notification/shared/minutetime.h"

#include "com/error.h"

#include <limits>

namespace notification {

namespace {

constexpr int64_t kMinutesPerDay = 1440;

QDate baseDay() {
    return QDate(2004, 1, 1);
}

}  // namespace

com::Date minuteBase() {
    return com::Date::fromParts(baseDay());
}

int64_t minutesSince2004(com::Date date) {
    const QTime time = date.time();
    // One minute before the base is day -1 at 23:59: -1440 + 1439 = -1.
    return baseDay().daysTo(date.date()) * kMinutesPerDay + time.hour() * 60 + time.minute();
}

com::Date dateFromMinutes(int64_t minutes) {
    int64_t days = minutes / kMinutesPerDay;
    int64_t rest = minutes % kMinutesPerDay;
    // Division truncates toward zero, so -1 gives day 0, rest -1; the correction makes it day -1,
    // rest 1439, which is 23:59.
    if (rest < 0) {
        rest += kMinutesPerDay;
        --days;
    }
    return com::Date::fromParts(baseDay().addDays(days), QTime(static_cast<int>(rest / 60), static_cast<int>(rest % 60)));
}

int32_t storedMinutes(com::Date date) {
    const int64_t minutes = minutesSince2004(date);
    // Compared in 64 bits, before the cast could lose anything.
    if (minutes < std::numeric_limits<int32_t>::min() || minutes > std::numeric_limits<int32_t>::max())
        throw com::Error(com::kErrOverflow);
    return static_cast<int32_t>(minutes);
}

}  // namespace notification
