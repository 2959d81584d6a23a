#pragma once

// Waiting for a process that need not be a child of the test (a local server
// started detached, say) to end.

#include <chrono>
#include <cerrno>

#include <poll.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace testing_env {

// True when process pid ends within the limit (waits on its pidfd).
inline bool waitForExit(pid_t pid, std::chrono::milliseconds limit) {
    const int fd = int(::syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0)
        return errno == ESRCH;  // already gone
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, int(limit.count()));
    ::close(fd);
    return ready == 1;
}

}  // namespace testing_env
