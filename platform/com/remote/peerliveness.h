#pragma once

// How long a call to another process waits on a peer that answers nothing, and the deadline a
// thread may set on its own calls.

#include <chrono>
#include <optional>

namespace com {

// While a call waits, the server's process is asked every so often whether it lives; one that
// answers nothing for this long fails the call with RPC_E_TIMEOUT (0x8001011F), and its
// connection is closed. The environment's VL_COM_PEER_TIMEOUT_MS (milliseconds) when set to a
// positive number, else 30 s; setPeerTimeout overrides both for this process (zero: the configured time again).
std::chrono::milliseconds peerTimeout();
void setPeerTimeout(std::chrono::milliseconds timeout);

// While one lives, the calls to other processes this thread makes end with RPC_E_TIMEOUT at the
// deadline at the latest, and their connection is closed; nested ones keep the earliest.
class CallDeadline {
public:
    explicit CallDeadline(std::chrono::steady_clock::time_point deadline) noexcept;
    ~CallDeadline();
    CallDeadline(const CallDeadline&) = delete;
    CallDeadline& operator=(const CallDeadline&) = delete;

    // The calling thread's deadline, if any.
    static std::optional<std::chrono::steady_clock::time_point> current() noexcept;

private:
    std::optional<std::chrono::steady_clock::time_point> m_previous;
};

}  // namespace com
