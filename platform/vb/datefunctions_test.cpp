/*
 * Checks the date functions mostly through tables: a struct holds one case, a parameterised test
 * runs the call, and the instantiation below it lists the rows. Dates are built from calendar
 * parts and compared as ISO text, while failures are compared by error number. Some rows use raw
 * day values instead, to pin down how dates before 1899-12-30 are stored. The clock test installs
 * a fixed time, so no result here depends on when the tests run.
 */
#include "vb/datefunctions.h"

#include "com/error.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace vb;

com::Date at(int y, int m, int d, int h = 0, int n = 0, int s = 0) {
    return com::Date::fromParts(QDate(y, m, d), QTime(h, n, s));
}

// Comparing text instead of doubles hides tiny differences in the fraction and makes a failure
// readable. Qt::ISODate leaves out milliseconds, so equality holds to the second.
std::string text(com::Date date) { return date.toDateTime().toString(Qt::ISODate).toStdString(); }

// Returns 0 when the call raises nothing, so a missing error shows up as a plain mismatch. An
// exception of another type passes through and fails the test.
int errorNumberOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const com::Error& e) {
        return e.number();
    }
    return 0;
}

struct SerialCase {
    int year, month, day;
    QDate expected;
};

class DateSerialTable : public testing::TestWithParam<SerialCase> {};

// Both sides go through com::Date, so the expected QDate also stands for midnight.
TEST_P(DateSerialTable, RollsOverMonthsAndDays) {
    const SerialCase& c = GetParam();
    EXPECT_EQ(text(dateSerial(c.year, c.month, c.day)), text(com::Date::fromParts(c.expected)))
        << c.year << "-" << c.month << "-" << c.day;
}

// Months roll over first and days are then counted from the first of that month: (2020, 2, 31) is
// 1 February plus 30 days, 2 March in a leap year, and (2020, 1, -1) is 1 January minus 2 days.
// The rows for 29, 30, 99 and 100 sit on the edges of the two-digit year window.
INSTANTIATE_TEST_SUITE_P(, DateSerialTable, testing::Values(
    SerialCase{2020, 13, 1, QDate(2021, 1, 1)}, SerialCase{2020, 3, 0, QDate(2020, 2, 29)},
    SerialCase{2020, 1, -1, QDate(2019, 12, 30)}, SerialCase{2020, 0, 1, QDate(2019, 12, 1)},
    SerialCase{2020, -1, 1, QDate(2019, 11, 1)}, SerialCase{2020, 2, 31, QDate(2020, 3, 2)},
    SerialCase{2020, 25, 1, QDate(2022, 1, 1)}, SerialCase{29, 1, 1, QDate(2029, 1, 1)},
    SerialCase{30, 1, 1, QDate(1930, 1, 1)}, SerialCase{99, 13, 1, QDate(2000, 1, 1)},
    SerialCase{0, 6, 15, QDate(2000, 6, 15)}, SerialCase{100, 1, 1, QDate(100, 1, 1)},
    SerialCase{1899, 12, 29, QDate(1899, 12, 29)}));

TEST(DateSerial, OutOfRangeRaises5) {
    EXPECT_EQ(errorNumberOf([] { dateSerial(10000, 1, 1); }), 5);
    // Year 100 and month 1 pass the year check, and day 0 then steps one day below the earliest
    // date.
    EXPECT_EQ(errorNumberOf([] { dateSerial(100, 1, 0); }), 5);
}

TEST(TimeSerial, RollsOverDays) {
    EXPECT_DOUBLE_EQ(timeSerial(6, 0, 0).days, 0.25);
    EXPECT_EQ(text(timeSerial(25, 0, 0)), "1899-12-31T01:00:00");
    // A negative total of -60 seconds borrows from the day before the zero date.
    EXPECT_EQ(text(timeSerial(0, -1, 0)), "1899-12-29T23:59:00");
    EXPECT_EQ(text(timeSerial(0, 0, 3661)), "1899-12-30T01:01:01");
}

// The number is a double so that rows can test the rounding of fractions.
struct AddCase {
    const char* interval;
    double number;
    com::Date date;
    com::Date expected;
};

class DateAddTable : public testing::TestWithParam<AddCase> {};

TEST_P(DateAddTable, AddsIntervals) {
    const AddCase& c = GetParam();
    EXPECT_EQ(text(dateAdd(QString::fromLatin1(c.interval), c.number, c.date)), text(c.expected))
        << c.interval << " " << c.number << " to " << text(c.date);
}

// The "q" row moves 30 November by three months, cuts the day to 28 and keeps 08:00. In the raw
// rows, -1.0 is midnight on 1899-12-29, so 6 hours later is -1.25, and another 12 hours give
// -1.75. One day before 0.25 is -1.25, where plain subtraction would give -0.75.
INSTANTIATE_TEST_SUITE_P(, DateAddTable, testing::Values(
    AddCase{"m", 1, at(2020, 1, 31), at(2020, 2, 29)}, AddCase{"m", 1, at(2021, 1, 31), at(2021, 2, 28)},
    AddCase{"m", -1, at(2020, 3, 31), at(2020, 2, 29)}, AddCase{"yyyy", 1, at(2020, 2, 29), at(2021, 2, 28)},
    AddCase{"q", 1, at(2020, 11, 30, 8), at(2021, 2, 28, 8)}, AddCase{"M", 13, at(2020, 1, 15), at(2021, 2, 15)},
    AddCase{"d", 1, at(2020, 12, 31, 10), at(2021, 1, 1, 10)}, AddCase{"y", -1, at(2021, 1, 1), at(2020, 12, 31)},
    AddCase{"w", 1, at(2024, 6, 1), at(2024, 6, 2)}, AddCase{"ww", 2, at(2024, 6, 1), at(2024, 6, 15)},
    AddCase{"h", 1, at(2024, 6, 1, 23, 30), at(2024, 6, 2, 0, 30)}, AddCase{"n", 90, at(2024, 6, 1), at(2024, 6, 1, 1, 30)},
    AddCase{"s", -1, at(2024, 6, 1), at(2024, 5, 31, 23, 59, 59)},
    AddCase{"d", 2.5, at(2024, 6, 1), at(2024, 6, 3)},  // halves to even
    AddCase{"d", 1.5, at(2024, 6, 1), at(2024, 6, 3)},
    // Before 1899-12-30 the fraction still counts forward from midnight.
    AddCase{"h", 6, com::Date{-1.0}, com::Date{-1.25}}, AddCase{"h", 12, com::Date{-1.25}, com::Date{-1.75}},
    AddCase{"h", 24, com::Date{-1.25}, com::Date{0.25}}, AddCase{"d", -1, com::Date{0.25}, com::Date{-1.25}}));

// The three calls fail at different stages: reading the interval, the year check after adding
// months, and a day count that falls below the lower limit.
TEST(DateAdd, BadIntervalOrRangeRaises5) {
    EXPECT_EQ(errorNumberOf([] { dateAdd(QStringLiteral("x"), 1, at(2020, 1, 1)); }), 5);
    EXPECT_EQ(errorNumberOf([] { dateAdd(QStringLiteral("yyyy"), 1, at(9999, 6, 1)); }), 5);
    EXPECT_EQ(errorNumberOf([] { dateAdd(QStringLiteral("d"), -1, at(100, 1, 1)); }), 5);
}

struct DiffCase {
    const char* interval;
    com::Date from, to;
    int expected;
    // Has a default so that rows which do not depend on the start of the week can leave it out.
    FirstDayOfWeek firstDay = vbSunday;
};

class DateDiffTable : public testing::TestWithParam<DiffCase> {};

TEST_P(DateDiffTable, CountsBoundariesCrossed) {
    const DiffCase& c = GetParam();
    EXPECT_EQ(dateDiff(QString::fromLatin1(c.interval), c.from, c.to, c.firstDay), c.expected)
        << c.interval << " " << text(c.from) << " .. " << text(c.to);
}

INSTANTIATE_TEST_SUITE_P(, DateDiffTable, testing::Values(
    DiffCase{"yyyy", at(2020, 12, 31), at(2021, 1, 1), 1}, DiffCase{"yyyy", at(2020, 1, 1), at(2020, 12, 31), 0},
    DiffCase{"q", at(2020, 3, 31), at(2020, 4, 1), 1}, DiffCase{"m", at(2020, 1, 31), at(2020, 2, 1), 1},
    DiffCase{"m", at(2020, 3, 1), at(2020, 1, 31), -2},
    DiffCase{"d", at(2020, 1, 1, 23, 59), at(2020, 1, 2, 0, 1), 1}, DiffCase{"y", at(2020, 1, 2), at(2020, 1, 1), -1},
    DiffCase{"h", at(2020, 1, 1, 10, 59), at(2020, 1, 1, 11, 0), 1},
    DiffCase{"n", at(2020, 1, 1, 10, 0, 59), at(2020, 1, 1, 10, 1, 0), 1},
    DiffCase{"s", at(2020, 1, 1), at(2020, 1, 2), 86400},
    // "w": whole weeks; "ww": first days of the week crossed (date2 counts, date1 not)
    DiffCase{"w", at(2024, 6, 1), at(2024, 6, 7), 0}, DiffCase{"w", at(2024, 6, 1), at(2024, 6, 8), 1},
    DiffCase{"w", at(2024, 6, 8), at(2024, 6, 1), -1},
    DiffCase{"ww", at(2024, 6, 1), at(2024, 6, 2), 1},                 // Saturday to Sunday
    DiffCase{"ww", at(2024, 6, 1), at(2024, 6, 2), 0, vbMonday},
    DiffCase{"ww", at(2024, 6, 2), at(2024, 6, 9), 1}, DiffCase{"ww", at(2024, 6, 2), at(2024, 6, 8), 0},
    DiffCase{"ww", at(2024, 6, 2), at(2024, 6, 3), 1, vbMonday},
    DiffCase{"d", com::Date{-1.25}, com::Date{0.25}, 1}, DiffCase{"h", com::Date{-1.25}, com::Date{-1.75}, 12}));

TEST(DateDiff, OverflowRaises6) {
    // The span is about 3.1e11 seconds, far above the 32-bit limit of about 2.1e9.
    EXPECT_EQ(errorNumberOf([] { dateDiff(QStringLiteral("s"), at(100, 1, 1), at(9999, 1, 1)); }), 6);
}

TEST(Weekday, EachFirstDayFlag) {
    const com::Date saturday = at(2024, 6, 1);
    // Indexed by the flag's value, so the order has to follow the constants from 0 to 7.
    const int expected[] = {7, 7, 6, 5, 4, 3, 2, 1};  // vbUseSystemDayOfWeek (Sunday), vbSunday .. vbSaturday
    for (int flag = vbUseSystemDayOfWeek; flag <= vbSaturday; ++flag)
        EXPECT_EQ(weekday(saturday, static_cast<FirstDayOfWeek>(flag)), expected[flag]) << "flag " << flag;
    EXPECT_EQ(weekday(at(2024, 6, 2)), 1);
    // 8 is one past vbSaturday; the cast lets it reach the range check.
    EXPECT_EQ(errorNumberOf([&] { weekday(saturday, static_cast<FirstDayOfWeek>(8)); }), 5);
}

TEST(DateParts, NegativeDatesCountTheFractionForward) {
    const com::Date date{-1.25};  // 1899-12-29 06:00, a Friday
    EXPECT_EQ(year(date), 1899);
    EXPECT_EQ(month(date), 12);
    EXPECT_EQ(day(date), 29);
    EXPECT_EQ(hour(date), 6);
    EXPECT_EQ(weekday(date), 6);
    EXPECT_EQ(text(date), "1899-12-29T06:00:00");
    EXPECT_EQ(com::Date::fromDateTime(QDateTime(QDate(1899, 12, 29), QTime(6, 0))).days, -1.25);
    // Between -1 and 0 the whole part is zero, so -0.5 is noon on 1899-12-30, the same moment as
    // 0.5.
    EXPECT_EQ(hour(com::Date{-0.5}), 12);
    EXPECT_EQ(day(com::Date{-0.5}), 30);
}

TEST(DateParts, TimeRoundsToTheNearestSecond) {
    // 86399.6 seconds round to 86400, a full day, so the day has to move on together with the
    // hour.
    const com::Date almostMidnight{45000.0 + 86399.6 / 86400.0};
    EXPECT_EQ(day(almostMidnight), day(com::Date{45001.0}));
    EXPECT_EQ(hour(almostMidnight), 0);
    EXPECT_EQ(second(com::Date{45000.0 + 1.4 / 86400.0}), 1);
}

struct WeekCase {
    QDate date;
    FirstDayOfWeek firstDay;
    FirstWeekOfYear firstWeek;
    int expected;
};

class WeekOfYearTable : public testing::TestWithParam<WeekCase> {};

// Goes through datePart, so the passing on of both flags is tested along with weekOfYear.
TEST_P(WeekOfYearTable, FollowsBothFlags) {
    const WeekCase& c = GetParam();
    EXPECT_EQ(datePart(QStringLiteral("ww"), com::Date::fromParts(c.date), c.firstDay, c.firstWeek), c.expected)
        << c.date.toString(Qt::ISODate).toStdString();
}

// 2021 began on a Friday. With vbMonday its first week starts on 4 January under both
// vbFirstFourDays and vbFirstFullWeek, so the days before it belong to 2020: week 53 under the
// first rule, 52 under the second. 2024-12-30 opens the week that holds 1 January 2025, so it is
// already week 1.
INSTANTIATE_TEST_SUITE_P(, WeekOfYearTable, testing::Values(
    WeekCase{QDate(2024, 1, 1), vbSunday, vbFirstJan1, 1}, WeekCase{QDate(2024, 1, 6), vbSunday, vbFirstJan1, 1},
    WeekCase{QDate(2024, 1, 7), vbSunday, vbFirstJan1, 2}, WeekCase{QDate(2024, 12, 31), vbSunday, vbFirstJan1, 53},
    WeekCase{QDate(2021, 1, 1), vbMonday, vbFirstFourDays, 53}, WeekCase{QDate(2021, 1, 4), vbMonday, vbFirstFourDays, 1},
    WeekCase{QDate(2024, 12, 30), vbMonday, vbFirstFourDays, 1}, WeekCase{QDate(2021, 1, 3), vbMonday, vbFirstFullWeek, 52},
    WeekCase{QDate(2021, 1, 4), vbMonday, vbFirstFullWeek, 1}, WeekCase{QDate(2024, 1, 1), vbUseSystemDayOfWeek, vbUseSystem, 1}));

TEST(DatePart, Intervals) {
    const com::Date date = at(2024, 8, 15, 13, 45, 30);
    EXPECT_EQ(datePart(QStringLiteral("yyyy"), date), 2024);
    EXPECT_EQ(datePart(QStringLiteral("q"), date), 3);
    EXPECT_EQ(datePart(QStringLiteral("m"), date), 8);
    // 2024 is a leap year: the seven months before August have 213 days, and 213 + 15 = 228.
    EXPECT_EQ(datePart(QStringLiteral("y"), date), 228);
    EXPECT_EQ(datePart(QStringLiteral("d"), date), 15);
    EXPECT_EQ(datePart(QStringLiteral("w"), date, vbMonday), 4);  // a Thursday
    EXPECT_EQ(datePart(QStringLiteral("h"), date), 13);
    EXPECT_EQ(datePart(QStringLiteral("n"), date), 45);
    EXPECT_EQ(datePart(QStringLiteral("s"), date), 30);
}

TEST(Clock, NowDateTimeAndTimerFollowTheClock) {
    // The object needs a name: an unnamed temporary would put the real clock back at the end of
    // this statement. The 250 milliseconds show which functions drop the fraction.
    ScopedClock clock([] { return QDateTime(QDate(2024, 6, 1), QTime(13, 45, 30, 250)); });
    EXPECT_EQ(text(now()), "2024-06-01T13:45:30");
    EXPECT_EQ(text(date()), "2024-06-01T00:00:00");
    EXPECT_EQ(text(time()), "1899-12-30T13:45:30");
    EXPECT_DOUBLE_EQ(timer(), 13 * 3600 + 45 * 60 + 30.25);
}

}  // namespace
