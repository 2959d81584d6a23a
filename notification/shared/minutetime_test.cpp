/*
 * Checks the minute count against known dates on both sides of the base, its inverse, and the
 * limit of the 32-bit form.
 */
#include "notification/shared/minutetime.h"

#include "com/error.h"

#include <gtest/gtest.h>

namespace notification {
namespace {

com::Date at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return com::Date::fromParts(QDate(year, month, day), QTime(hour, minute, second));
}

TEST(MinuteTime, CountsMinuteBoundariesFromTheBase) {
    // For 2005-03-15 14:30 the count is 439 days * 1440 + 870 = 633030; the last row exceeds 32
    // bits and needs the 64-bit result.
    const struct {
        com::Date date;
        int64_t minutes;
    } cases[] = {
        {at(2004, 1, 1), 0},
        {at(2004, 1, 1, 0, 0, 59), 0},
        {at(2004, 1, 1, 0, 1), 1},
        {at(2004, 1, 2), 1440},
        {at(2003, 12, 31, 23, 59), -1},
        {at(2005, 3, 15, 14, 30), 633030},
        {at(9999, 12, 31, 23, 59), 4205489759LL},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(minutesSince2004(c.date), c.minutes) << c.date.toDateTime().toString(Qt::ISODate).toStdString();
        // Compares minutes, not dates, because the row with 59 seconds comes back as 00:00:00.
        EXPECT_EQ(minutesSince2004(dateFromMinutes(c.minutes)), c.minutes);
    }
    EXPECT_EQ(dateFromMinutes(1440), at(2004, 1, 2));
    EXPECT_EQ(dateFromMinutes(-1), at(2003, 12, 31, 23, 59));
}

TEST(MinuteTime, StoredFormRefusesMomentsBeyondThirtyTwoBits) {
    EXPECT_EQ(storedMinutes(at(2026, 12, 27, 8, 30)), minutesSince2004(at(2026, 12, 27, 8, 30)));
    // About 4.2 billion minutes, above the 32-bit maximum of 2147483647.
    EXPECT_THROW(storedMinutes(at(9999, 12, 31)), com::Error);
}

}  // namespace
}  // namespace notification
