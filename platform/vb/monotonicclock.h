#pragma once

// The monotonic clock that waits are timed on, with the pause between two looks; one clock for
// every wait of the components, replaceable for tests as ScopedClock replaces the wall clock.

#include <chrono>

namespace vb {

class MonotonicClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~MonotonicClock() = default;
    virtual TimePoint now() const = 0;
    virtual void sleep(std::chrono::milliseconds pause) = 0;
};

// The clock in use: the system's steady clock and a real sleep unless a test replaced it.
MonotonicClock& monotonicClock();

// Replaces the monotonic clock until the object goes out of scope.
class ScopedMonotonicClock {
public:
    explicit ScopedMonotonicClock(MonotonicClock& clock);
    ~ScopedMonotonicClock();
    ScopedMonotonicClock(const ScopedMonotonicClock&) = delete;
    ScopedMonotonicClock& operator=(const ScopedMonotonicClock&) = delete;

private:
    MonotonicClock* m_previous;
};

// A clock that moves only when slept on or advanced, so a wait's passes can be counted.
class ManualMonotonicClock final : public MonotonicClock {
public:
    TimePoint now() const override { return m_now; }
    void sleep(std::chrono::milliseconds pause) override {
        m_now += pause;
        ++m_sleeps;
    }
    void advance(std::chrono::milliseconds step) { m_now += step; }
    int sleeps() const { return m_sleeps; }

private:
    TimePoint m_now{};
    int m_sleeps = 0;
};

}  // namespace vb
