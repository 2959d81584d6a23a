#pragma once

#include <chrono>
#include <functional>

namespace morvaneaddin {

// The monotonic clock the waits on the desktop application measure their time-out with;
// tests put one of their own in its place.
struct WaitClock {
    using TimePoint = std::chrono::steady_clock::time_point;
    std::function<TimePoint()> now = [] { return std::chrono::steady_clock::now(); };
};

}  // namespace morvaneaddin
