#include "stopsignals.h"

#include <QSocketNotifier>

#include <array>
#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace createprojfrombl {
namespace {

constexpr std::array kStopSignals{SIGINT, SIGTERM, SIGHUP};
// [0]: written by the handler; [1]: read by the notifier.
int g_ends[2] = {-1, -1};

extern "C" void onStopSignal(int) {
    const char note = 1;
    [[maybe_unused]] const ssize_t sent = ::write(g_ends[0], &note, sizeof note);
}

}  // namespace

StopSignals::StopSignals(std::function<void()> onStop) : m_onStop(std::move(onStop)) {
    if (g_ends[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_ends) != 0)
        return;  // one at a time
    m_notifier = std::make_unique<QSocketNotifier>(g_ends[1], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] {
        char notes[16];
        while (::read(g_ends[1], notes, sizeof notes) > 0) {
        }
        if (m_onStop)
            m_onStop();
    });
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kStopSignals)
        ::sigaction(signal, &action, nullptr);
}

StopSignals::~StopSignals() {
    if (!m_notifier)
        return;
    for (const int signal : kStopSignals)
        std::signal(signal, SIG_DFL);
    m_notifier.reset();
    ::close(g_ends[0]);
    ::close(g_ends[1]);
    g_ends[0] = g_ends[1] = -1;
}

}  // namespace createprojfrombl
