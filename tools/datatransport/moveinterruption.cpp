/*
 * Defers SIGINT and SIGTERM: the handler stores the signal number, stopIfInterrupted turns it into
 * a com::Error, and the destructor raises it again. The stored number and earlier actions are
 * shared process-wide.
 */
#include "moveinterruption.h"

#include "com/error.h"

#include <QString>

#include <csignal>
#include <cstring>

namespace datatransport {
namespace {

constexpr int32_t kUserInterrupt = 18;
constexpr int kSignals[] = {SIGINT, SIGTERM};

volatile std::sig_atomic_t g_noted = 0;
struct sigaction g_earlier[std::size(kSignals)];

void note(int signal) { g_noted = signal; }

}  // namespace

MoveInterruption::MoveInterruption() {
    g_noted = 0;
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = note;
    sigemptyset(&action.sa_mask);
    // System calls that can be restarted resume after the handler instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &action, &g_earlier[i]);
}

MoveInterruption::~MoveInterruption() {
    // Restored before the raise, or note would merely catch the signal again.
    for (size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &g_earlier[i], nullptr);
    if (const int signal = g_noted) {
        g_noted = 0;
        std::raise(signal);
    }
}

void MoveInterruption::stopIfInterrupted() {
    // The number stays stored, so later checks throw too and the destructor still sees it.
    if (const int signal = g_noted)
        throw com::Error(kUserInterrupt, QStringLiteral("ExecuteMove"),
                         QStringLiteral("The move was interrupted (SIG%1); what it copied is taken back.").arg(QString::fromLatin1(sigabbrev_np(signal))));
}

}  // namespace datatransport
