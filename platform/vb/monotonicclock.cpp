/*
 * Hands out one clock for the whole process: the replacement held in an atomic pointer if there is
 * one, otherwise the real steady clock.
 */
#include "vb/monotonicclock.h"

#include <atomic>
#include <thread>

namespace vb {

namespace {

class SteadyClock final : public MonotonicClock {
public:
    TimePoint now() const override { return std::chrono::steady_clock::now(); }
    void sleep(std::chrono::milliseconds pause) override { std::this_thread::sleep_for(pause); }
};

SteadyClock& steadyClock() {
    static SteadyClock clock;
    return clock;
}

std::atomic<MonotonicClock*> g_clock{nullptr};

}  // namespace

MonotonicClock& monotonicClock() {
    MonotonicClock* const replaced = g_clock.load();
    return replaced ? *replaced : steadyClock();
}

// The replacement is not owned and must outlive this object. Nested scopes have to end in reverse
// order, since each puts back the clock it found.
ScopedMonotonicClock::ScopedMonotonicClock(MonotonicClock& clock) : m_previous(g_clock.exchange(&clock)) {}

ScopedMonotonicClock::~ScopedMonotonicClock() { g_clock.store(m_previous); }

}  // namespace vb
