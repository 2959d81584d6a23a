#pragma once

// The caller's side of the liveness checks: whether the process a call waits on still answers.

#include "com/remote/unixsocket.h"

#include <chrono>
#include <optional>

#include <sys/types.h>

namespace com::remote {

// The checks of one peer process, made while calls to it wait: a byte to its responder, and its
// answer. The peer has stopped once a check has gone unanswered for the peer time-out while the
// caller was looking (a caller busy elsewhere in the meantime does not count against it). A
// peer without a responder (or of another process than the one named) cannot be checked and
// counts as answering.
class LivenessProbe {
public:
    explicit LivenessProbe(pid_t peer) noexcept : m_peer(peer) {}

    // How often a waiting caller looks.
    static std::chrono::milliseconds interval();
    // Takes the answers that came, asks again when none is awaited; false when the peer has
    // stopped answering.
    bool answers(std::chrono::steady_clock::time_point now);

private:
    void open();

    pid_t m_peer;
    bool m_opened = false;
    UniqueFd m_fd;  // invalid: the peer cannot be checked
    std::optional<std::chrono::steady_clock::time_point> m_askedAt;  // of the check awaiting its answer
};

}  // namespace com::remote
