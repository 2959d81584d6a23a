#pragma once

#include <csignal>

namespace acc2kconv {

// While it lives, SIGINT, SIGTERM and SIGHUP (Ctrl-C, a closed terminal, a logout) are noted
// instead of ending the process, so that the run stops at its next point where the database is
// whole. The handlers before it come back when it ends, unless the work was done: then the signals
// are ignored to the process's end, so that a Ctrl-C after the last step does not make a finished
// run look stopped.
class Interruption {
public:
    Interruption();
    ~Interruption();
    Interruption(const Interruption&) = delete;
    Interruption& operator=(const Interruption&) = delete;

    // One of the signals came since this object was made.
    static bool requested();

    // The work is done: from this object's end on the signals are ignored.
    void ignoreFromNowOn() { m_ignoreAfter = true; }

private:
    struct sigaction m_previous[3] {};
    bool m_ignoreAfter = false;
};

}  // namespace acc2kconv
