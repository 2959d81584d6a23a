/*
 * Waits for a request to the desktop application in short passes, and classifies the desktop by
 * the error number of a call to it. The run loop takes its conditions from the caller's checks:
 * done is looked at first, then events are served, then come stop, done again, the limit and the
 * probe. The same two error tests serve the probe and the wait itself.
 */
#include "desktopwait.h"

#include "com/hresult.h"
#include "com/remote/peerliveness.h"
#include "com/remote/rpcerrors.h"
#include "ui/doevents.h"
#include "vb/monotonicclock.h"
#include "win/registry.h"

namespace modelling {

namespace {

bool isGone(const com::Error& error) {
    return error.number() == com::RPC_E_SERVER_UNAVAILABLE || error.number() == com::RPC_E_DISCONNECTED;
}

bool isSilent(const com::Error& error) { return error.number() == com::remote::RPC_E_TIMEOUT; }

}  // namespace

std::chrono::milliseconds DesktopWait::limit() {
    const std::optional<uint32_t> seconds =
        win::readDword(win::HKEY_CURRENT_USER, QLatin1String(kPreferencesKey), QLatin1String(kWaitSecondsValue));
    // The setting is in seconds, converted to milliseconds on return: 20 gives 20000 ms. A stored
    // 0 is used as it stands, not replaced by the default.
    return std::chrono::seconds(seconds ? *seconds : kDefaultWaitSeconds);
}

DesktopWait::Desktop DesktopWait::probe(const com::LateBound& desktop) {
    if (!desktop)
        return Desktop::Ended;
    try {
        desktop.get("Name");
        return Desktop::Answers;
    } catch (const com::Error& error) {
        if (isSilent(error))
            return Desktop::Silent;
        // An error such as 5 was raised by a living desktop, so it counts as an answer.
        return isGone(error) ? Desktop::Ended : Desktop::Answers;
    }
}

DesktopWait::End DesktopWait::run(std::chrono::milliseconds limit, const Checks& checks) {
    vb::MonotonicClock& clock = vb::monotonicClock();
    const vb::MonotonicClock::TimePoint end = clock.now() + limit;
    // Holds until run returns. It counts on the steady clock, while the loop's own limit follows
    // vb::monotonicClock(), which can be replaced.
    const com::CallDeadline callsEnd(std::chrono::steady_clock::now() + limit);
    vb::MonotonicClock::TimePoint nextProbe = clock.now() + kProbeEvery;
    bool probing = bool(checks.desktop);
    try {
        for (;;) {
            if (checks.done())
                return End::Done;
            ui::doEvents(kEventRoundsPerPass);
            if (checks.stopped && checks.stopped())
                return End::Stopped;
            // The events just served may have completed the request; looking again before the
            // limit test lets a request finished in the last pass end as Done.
            if (checks.done())
                return End::Done;
            if (clock.now() >= end)
                return End::TimedOut;
            if (probing && clock.now() >= nextProbe) {
                switch (checks.desktop()) {
                case Desktop::Ended: return End::DesktopEnded;
                case Desktop::Silent: probing = false; break;  // its connection is closed: nothing to ask
                case Desktop::Answers: break;
                }
                // Counted from after the probe, so a slow probe is not followed at once by
                // another.
                nextProbe = clock.now() + kProbeEvery;
            }
            clock.sleep(kPass);
        }
    } catch (const com::Error& error) {
        if (isSilent(error))
            return End::TimedOut;
        if (isGone(error))
            return End::DesktopEnded;
        throw;
    }
}

}  // namespace modelling
