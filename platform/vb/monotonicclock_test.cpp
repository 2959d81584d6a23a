#include "vb/monotonicclock.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(VbMonotonicClock, TheSteadyClockSleepsAndAReplacementHoldsUntilItsScopeEnds) {
    const auto start = vb::monotonicClock().now();
    vb::monotonicClock().sleep(20ms);
    EXPECT_GE(vb::monotonicClock().now() - start, 20ms);

    vb::ManualMonotonicClock manual;
    {
        const vb::ScopedMonotonicClock scoped(manual);
        const auto before = vb::monotonicClock().now();
        vb::monotonicClock().sleep(5ms);
        vb::monotonicClock().sleep(5ms);
        EXPECT_EQ(vb::monotonicClock().now() - before, 10ms);
        EXPECT_EQ(manual.sleeps(), 2);
        {
            vb::ManualMonotonicClock inner;
            const vb::ScopedMonotonicClock nested(inner);
            vb::monotonicClock().sleep(1ms);
            EXPECT_EQ(inner.sleeps(), 1);
        }
        vb::monotonicClock().sleep(1ms);
        EXPECT_EQ(manual.sleeps(), 3);
    }
    // The system clock again: it does not stand still between two reads across a sleep.
    const auto again = vb::monotonicClock().now();
    vb::monotonicClock().sleep(1ms);
    EXPECT_GT(vb::monotonicClock().now(), again);
    EXPECT_EQ(manual.sleeps(), 3);
}

}  // namespace
