#include "win/interruption.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QSocketNotifier>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>
#include <utility>
#include <vector>

namespace win {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kShellSignalBase = 128;

std::atomic<int> requestedSignal{0};
// Written by the handler, read by the notifier of the event loops: the self-pipe.
int wakePipe[2] = {-1, -1};

extern "C" void recordInterruption(int signal) {
    int none = 0;
    requestedSignal.compare_exchange_strong(none, signal);
    if (wakePipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(wakePipe[1], &byte, 1);
    }
}

void install() {
    if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        wakePipe[0] = wakePipe[1] = -1;
    struct sigaction action = {};
    action.sa_handler = recordInterruption;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
}

// The callers of onInterruption, told in their threads when the pipe wakes the notifier's.
class Watchers {
public:
    void add(QObject* context, std::function<void()> stop) {
        const std::lock_guard lock(m_mutex);
        if (!m_notifier && wakePipe[0] >= 0) {
            // Owned by the application (else by the context), so that it goes with the event loop.
            QObject* const owner = QCoreApplication::instance() && QCoreApplication::instance()->thread() == context->thread()
                                       ? QCoreApplication::instance()
                                       : context;
            m_notifier = new QSocketNotifier(wakePipe[0], QSocketNotifier::Read, owner);
            QObject::connect(m_notifier.data(), &QSocketNotifier::activated, [this] { tell(); });
        }
        std::erase_if(m_entries, [](const Entry& entry) { return entry.first.isNull(); });  // contexts gone
        m_entries.emplace_back(QPointer<QObject>(context), std::move(stop));
    }

    void tell() {
        char bytes[16];
        while (::read(wakePipe[0], bytes, sizeof bytes) > 0) {
        }
        std::vector<Entry> entries;
        {
            const std::lock_guard lock(m_mutex);
            entries.swap(m_entries);
        }
        for (Entry& entry : entries)
            if (entry.first)
                QMetaObject::invokeMethod(entry.first.data(), std::move(entry.second), Qt::QueuedConnection);
    }

private:
    using Entry = std::pair<QPointer<QObject>, std::function<void()>>;
    std::mutex m_mutex;
    QPointer<QSocketNotifier> m_notifier;
    std::vector<Entry> m_entries;
};

Watchers& watchers() {
    static Watchers instance;
    return instance;
}

}  // namespace

void catchInterruptions() {
    static std::once_flag once;
    std::call_once(once, install);
}

int interruptionSignal() { return requestedSignal.load(); }

int interruptedExitCode() { return kShellSignalBase + interruptionSignal(); }

void onInterruption(QObject* context, std::function<void()> stop) {
    catchInterruptions();
    if (interruptRequested()) {
        QMetaObject::invokeMethod(context, std::move(stop), Qt::QueuedConnection);
        return;
    }
    watchers().add(context, std::move(stop));
    // A request between the look above and the entry's adding is told by the pipe's byte.
}

}  // namespace win
