/*
 * Holds two process-wide settings: the server's test for turning calls away, guarded by a mutex,
 * and the client's retry time, an atomic count of milliseconds.
 */
#include "com/remote/busycalls.h"

#include <atomic>
#include <mutex>

namespace com {
namespace {
std::mutex& rejectionLock() {
    static std::mutex lock;
    return lock;
}
std::function<bool()>& rejection() {
    static std::function<bool()> test;
    return test;
}
std::atomic<long long> g_busyTimeoutMs{0};
}  // namespace

void setIncomingCallRejection(std::function<bool()> rejectNow) {
    const std::lock_guard guard(rejectionLock());
    rejection() = std::move(rejectNow);
}

bool incomingCallRejected() {
    // Copied under the lock and run outside it, so the test may itself call
    // setIncomingCallRejection.
    std::function<bool()> test;
    {
        const std::lock_guard guard(rejectionLock());
        test = rejection();
    }
    return test && test();
}

void setServerBusyTimeout(std::chrono::milliseconds timeout) {
    g_busyTimeoutMs = timeout.count() < 0 ? 0 : timeout.count();
}

std::chrono::milliseconds serverBusyTimeout() { return std::chrono::milliseconds(g_busyTimeoutMs.load()); }

}  // namespace com
