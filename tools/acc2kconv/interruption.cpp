/*
 * Turns stop signals into a flag that the running work polls, and on destruction either restores
 * the earlier handlers or ignores the signals. The flag is shared by the whole process, so a
 * second object made meanwhile would clear what the first had noted.
 */
#include "interruption.h"

#include <array>

namespace acc2kconv {
namespace {

constexpr std::array kSignals{SIGINT, SIGTERM, SIGHUP};
volatile std::sig_atomic_t g_requested = 0;

extern "C" void noteInterruption(int) { g_requested = 1; }

}  // namespace

Interruption::Interruption() {
    // Cleared before the handlers are installed, so that a signal arriving during the loop is not
    // lost.
    g_requested = 0;
    struct sigaction action {};
    action.sa_handler = noteInterruption;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &action, &m_previous[i]);
}

Interruption::~Interruption() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], m_ignoreAfter ? &ignore : &m_previous[i], nullptr);
}

bool Interruption::requested() { return g_requested != 0; }

}  // namespace acc2kconv
