/*
 * Keeps a process-wide time-out in an atomic and a per-thread deadline that scoped objects tighten
 * and then put back.
 */
#include "com/remote/peerliveness.h"

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <atomic>

namespace com {

namespace {

constexpr std::chrono::milliseconds kDefaultPeerTimeout{30000};
constexpr char kPeerTimeoutVariable[] = "VL_COM_PEER_TIMEOUT_MS";

std::chrono::milliseconds configuredTimeout() {
    bool ok = false;
    const qint64 value = qgetenv(kPeerTimeoutVariable).trimmed().toLongLong(&ok);
    // Unset, unreadable or non-positive text gives the default: "-5" ends as 30000 ms.
    return ok && value > 0 ? std::chrono::milliseconds(value) : kDefaultPeerTimeout;
}

// Zero: not set in this process.
std::atomic<long long> g_timeoutMs{0};
thread_local std::optional<std::chrono::steady_clock::time_point> t_deadline;

}  // namespace

std::chrono::milliseconds peerTimeout() {
    if (const long long set = g_timeoutMs.load(); set > 0)
        return std::chrono::milliseconds(set);
    // Read once, at the first call without an override; later changes to the variable go
    // unnoticed.
    static const std::chrono::milliseconds configured = configuredTimeout();
    return configured;
}

void setPeerTimeout(std::chrono::milliseconds timeout) { g_timeoutMs = std::max<long long>(timeout.count(), 0); }

CallDeadline::CallDeadline(std::chrono::steady_clock::time_point deadline) noexcept : m_previous(t_deadline) {
    // Nesting can only shorten: 900 ms inside 400 ms stays 400 ms. Destruction must run in reverse
    // order on the same thread.
    t_deadline = m_previous ? std::min(*m_previous, deadline) : deadline;
}

CallDeadline::~CallDeadline() { t_deadline = m_previous; }

std::optional<std::chrono::steady_clock::time_point> CallDeadline::current() noexcept { return t_deadline; }

}  // namespace com
