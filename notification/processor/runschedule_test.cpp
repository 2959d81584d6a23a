/*
 * Checks the daily schedule against early, punctual and late runs, and the change query against
 * fixed moments.
 */
#include "notification/processor/runschedule.h"

#include "notification/shared/minutetime.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace notification::processor {
namespace {

constexpr int64_t kDay = 1440;

TEST(VlReqEmailProcessorSchedule, NextTimeOfDayLiesAfterTheRun) {
    const int64_t tod = 900'000;
    struct Case {
        const char* what;
        int64_t now;
        int64_t expected;
    };
    // "Three days late" needs the whole-day division: one day ahead is passed by two days and five
    // minutes, so three more are added. "Exactly a day late" covers equality, where the next time
    // must still move on by a day.
    for (const Case& c : {Case{"on time", tod + 2, tod + kDay},
                          Case{"a little early", tod - 30, tod + kDay},
                          Case{"three days late", tod + 3 * kDay + 5, tod + 4 * kDay},
                          Case{"exactly a day late", tod + kDay, tod + 2 * kDay},
                          Case{"long before", tod - 5 * kDay, tod + kDay}})
        EXPECT_EQ(nextTimeOfDay(tod, c.now), c.expected) << c.what;
}

TEST(VlReqEmailProcessorSchedule, ChangeCriteriaNamesTheMomentInIsoForm) {
    const int64_t minutes = minutesSince2004(com::Date::fromDateTime(QDateTime(QDate(2005, 3, 15), QTime(14, 30))));
    EXPECT_EQ(changeCriteria(minutes), QStringLiteral("Requirement.Criteria(\"-17\" > \"2005-03-15T14:30:00\")"));
    // Zero minutes is the start of the count, midnight on 1 January 2004.
    EXPECT_EQ(changeCriteria(0), QStringLiteral("Requirement.Criteria(\"-17\" > \"2004-01-01T00:00:00\")"));
}

}  // namespace
}  // namespace notification::processor
