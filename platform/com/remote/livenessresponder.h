#pragma once

// The thread of each process that answers liveness checks, so that a caller can tell a server
// that is busy (a long call, a modal window) from one that has stopped.

#include <QString>

#include <sys/types.h>

namespace com::remote {

// The socket on which the process pid answers liveness checks.
QString livenessSocketPath(pid_t pid);

// Starts, once per process, the thread that answers: each byte a peer of this user sends on a
// connection to livenessSocketPath(getpid()) comes back at once, whatever the other threads are
// doing. The socket goes when the process ends (also through withdrawLiveness).
// A failure is logged; the process then cannot be checked.
void startLivenessResponder() noexcept;
// Removes the socket now (a process about to _exit).
void withdrawLiveness() noexcept;

}  // namespace com::remote
