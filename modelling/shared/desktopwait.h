#pragma once

#include "com/latebound.h"

#include <chrono>
#include <functional>

namespace modelling {

// How both add-ins wait on a request to the desktop application: one limit from one setting,
// the same passes and the same probe of the desktop. Each pass serves this thread's events twice
// (a desktop in another process completes the request through them), looks whether the request
// is done or to be stopped, and sleeps briefly on vb::monotonicClock(); once a second the desktop
// is probed. Every call to another process made during the wait (also the probe, and what the
// events served call) ends at the limit at the latest (com::CallDeadline), so the wait honours
// its limit whichever way the desktop stops answering.
class DesktopWait {
public:
    static constexpr char kPreferencesKey[] = "Software\\Sefton Software\\Veltra\\4.0\\Preferences";
    static constexpr char kWaitSecondsValue[] = "DesktopWaitSeconds";
    // Long enough for a logon typed in the desktop application.
    static constexpr int kDefaultWaitSeconds = 600;
    static constexpr std::chrono::milliseconds kPass{10};
    static constexpr int kEventRoundsPerPass = 2;
    static constexpr std::chrono::milliseconds kProbeEvery{1000};

    enum class End {
        Done,          // the request completed
        Stopped,       // `stopped` said so
        TimedOut,      // the limit passed, or the desktop stopped answering
        DesktopEnded,  // the desktop's process is gone
    };
    enum class Desktop { Answers, Silent, Ended };

    // HKCU Preferences "DesktopWaitSeconds", else kDefaultWaitSeconds.
    static std::chrono::milliseconds limit();
    // The desktop as a call of its Name shows it: Silent when it answered nothing in time (its
    // connection is then closed), Ended when its process is gone; an error it answers with
    // counts as an answer.
    static Desktop probe(const com::LateBound& desktop);

    struct Checks {
        std::function<bool()> done;
        std::function<bool()> stopped;    // may be empty
        std::function<Desktop()> desktop;  // may be empty: no probe
    };
    // Waits until the request is done or stopped, the limit, or the desktop's end. A failure of a
    // check's call to the desktop ends the wait as TimedOut (no answer in time) or DesktopEnded;
    // other errors reach the caller.
    static End run(std::chrono::milliseconds limit, const Checks& checks);
};

}  // namespace modelling
