#pragma once

// The caller's side of the liveness checks: whether the process a call waits on still answers.

#include "com/remote/unixsocket.h"

#include <chrono>
#include <optional>

#include <sys/types.h>

namespace com::remote {

// The checks of one peer process, made while calls to it wait: a byte to its responder, and its
// answer. Only a responder held by the peer's own process counts (its process id on the
// socket). The peer has stopped once a check has gone unanswered for the peer time-out while the
// caller was looking (a caller busy elsewhere in the meantime does not count against it), or
// once its responder could not be reached at any look for that long, the looks following each
// other (nothing at its path, something else, another process's socket). A peer of this process, or of no known process, is
// not checked.
class LivenessProbe {
public:
    explicit LivenessProbe(pid_t peer) noexcept : m_peer(peer) {}

    // How often a waiting caller looks.
    static std::chrono::milliseconds interval();
    // Takes the answers that came, asks again when none is awaited; false when the peer has
    // stopped answering.
    bool answers(std::chrono::steady_clock::time_point now);

private:
    // Connects to the peer's own responder; false when it cannot be reached now.
    bool reach();
    // Reads the answers that came; false when the responder's connection ended.
    bool takeAnswers();

    pid_t m_peer;
    bool m_warned = false;
    UniqueFd m_fd;  // to the peer's responder
    std::optional<std::chrono::steady_clock::time_point> m_askedAt;         // of the check awaiting its answer
    std::optional<std::chrono::steady_clock::time_point> m_unreachedSince;  // the first look of those that could not reach it
    std::chrono::steady_clock::time_point m_lastLook;
};

}  // namespace com::remote
