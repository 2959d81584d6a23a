#pragma once

#include <csignal>

namespace acc2kconv {

// While it lives, SIGINT, SIGTERM and SIGHUP (Ctrl-C, a closed terminal, a logout) are noted
// instead of ending the process, so that the run stops at its next point where the database is
// whole. The handlers before it come back when it ends.
class Interruption {
public:
    Interruption();
    ~Interruption();
    Interruption(const Interruption&) = delete;
    Interruption& operator=(const Interruption&) = delete;

    // One of the signals came since this object was made.
    static bool requested();

private:
    struct sigaction m_previous[3] {};
};

}  // namespace acc2kconv
