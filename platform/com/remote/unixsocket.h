#pragma once

// Unix-domain stream sockets of the local servers: owner-only paths, close on
// exec, non-blocking once connected, and the peer's credentials.

#include <QString>

#include <sys/types.h>

#include <chrono>
#include <utility>

namespace com::remote {

// An owned file descriptor (closed on destruction).
class UniqueFd {
public:
    UniqueFd() noexcept = default;
    explicit UniqueFd(int fd) noexcept : m_fd(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other)
            reset(std::exchange(other.m_fd, -1));
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { reset(); }

    int get() const noexcept { return m_fd; }
    bool isValid() const noexcept { return m_fd >= 0; }
    int release() noexcept { return std::exchange(m_fd, -1); }
    void reset(int fd = -1) noexcept;

private:
    int m_fd = -1;
};

struct PeerCredentials {
    pid_t pid = 0;
    uid_t uid = 0;
    gid_t gid = 0;
};

// The credentials the kernel recorded for the other end of a connected socket.
PeerCredentials peerCredentials(int fd);
// True when the peer runs as this process's effective user.
bool isSameUser(const PeerCredentials& peer) noexcept;

// A listening socket at path, owner-only (0600); it replaces what the path
// named before (callers check that no live server listens there). Raises com::Error: E_INVALIDARG when the path is too long,
// E_ACCESSDENIED / E_FAIL with the system's reason otherwise.
UniqueFd listenAt(const QString& path);

enum class ConnectResult { Connected, NoListener, Failed };
// Connects to the socket at path within the time limit. NoListener when
// nothing listens there (no file, or a stale one: ECONNREFUSED). The socket
// is non-blocking on return.
std::pair<ConnectResult, UniqueFd> connectTo(const QString& path, std::chrono::milliseconds limit);

// Accepts one pending connection of a listening socket (non-blocking, close
// on exec); invalid when none is pending.
UniqueFd acceptFrom(int listenFd);

// A connected pair of stream sockets, both close-on-exec; the first is non-blocking.
std::pair<UniqueFd, UniqueFd> socketPair();

void setNonBlocking(int fd);

// The socket file's inode, to tell whether a path still names our socket.
ino_t inodeOf(const QString& path) noexcept;  // 0 when it does not exist

}  // namespace com::remote
