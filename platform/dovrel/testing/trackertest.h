#pragma once

#include "dovrel/dovrelfaults.h"

#include <gtest/gtest.h>

namespace dovrel::testing {

// The base of the tracker's test fixtures (`Base` a gtest fixture): each test
// starts and ends with no faults planned.
template <class Base = ::testing::Test>
class TrackerTest : public Base {
protected:
    void SetUp() override { DovrelFaults::instance().clear(); }
    void TearDown() override { DovrelFaults::instance().clear(); }
};

}  // namespace dovrel::testing
