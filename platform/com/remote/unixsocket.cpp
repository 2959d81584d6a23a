/*
 * Makes Unix stream sockets and returns them in UniqueFd owners, so a descriptor is closed when a
 * later step raises. Paths pass through addressOf() before a socket is created. A server calls
 * listenAt() and then acceptFrom(), a client calls connectTo(), which returns a failed connect as
 * a result instead of raising it.
 */
#include "com/remote/unixsocket.h"

#include "com/error.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace com::remote {

namespace {

// The caller hands in errno, since cleanup such as unlink() may overwrite it before the message is
// built.
[[noreturn]] void raiseSystemError(const char* what, const QString& path, int err) {
    const Hresult hr = (err == EACCES || err == EPERM) ? E_ACCESSDENIED : E_FAIL;
    throw Error(hr, QStringLiteral("com.remote"),
                QStringLiteral("%1 %2: %3").arg(QString::fromLatin1(what), path, QString::fromLocal8Bit(std::strerror(err))));
}

sockaddr_un addressOf(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    // The zeroed structure ends the name, so one byte must stay free: with Linux's 108-byte
    // sun_path, 107 bytes fit and 108 are refused.
    if (bytes.isEmpty() || size_t(bytes.size()) >= sizeof(address.sun_path))
        throw Error(E_INVALIDARG, QStringLiteral("com.remote"),
                    QStringLiteral("The socket path is too long: %1").arg(path));
    std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    return address;
}

UniqueFd newSocket() {
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd.isValid())
        raiseSystemError("socket", QString(), errno);
    return fd;
}

}  // namespace

// The held descriptor is closed before the new one is stored, so the two must differ.
void UniqueFd::reset(int fd) noexcept {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

PeerCredentials peerCredentials(int fd) {
    ucred cred{};
    socklen_t length = sizeof cred;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0)
        raiseSystemError("SO_PEERCRED", QString(), errno);
    return PeerCredentials{cred.pid, cred.uid, cred.gid};
}

bool isSameUser(const PeerCredentials& peer) noexcept { return peer.uid == ::geteuid(); }

UniqueFd listenAt(const QString& path) {
    // Bound and listening under a temporary name first, then renamed: the path
    // never names a socket that refuses connections.
    static std::atomic<uint32_t> counter{0};
    // Process id and counter keep concurrent calls apart: the first call of process 412 for
    // "/run/x" binds "/run/x.~412.1". This longer name also has to fit into sun_path.
    const QString temporary = path + QStringLiteral(".~%1.%2").arg(::getpid()).arg(++counter);
    const sockaddr_un final = addressOf(path);
    const sockaddr_un address = addressOf(temporary);
    UniqueFd fd = newSocket();
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        raiseSystemError("bind", path, errno);
    // The order matters: the mode is set before listen() lets clients in, and the rename comes
    // last. It replaces an existing socket file in one step.
    if (::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(fd.get(), SOMAXCONN) != 0 ||
        ::rename(address.sun_path, final.sun_path) != 0) {
        // Saved before unlink() can change errno.
        const int err = errno;
        ::unlink(address.sun_path);
        raiseSystemError("listen", path, err);
    }
    setNonBlocking(fd.get());
    return fd;
}

std::pair<ConnectResult, UniqueFd> connectTo(const QString& path, std::chrono::milliseconds limit) {
    const sockaddr_un address = addressOf(path);
    UniqueFd fd = newSocket();
    // A blocking connect honours the send time-out on Unix sockets: it bounds
    // the wait for room in a full backlog.
    const auto ms = std::max<std::chrono::milliseconds::rep>(limit.count(), 1);
    // A zero time-out would mean no limit, hence the minimum of 1 ms. 2500 ms becomes 2 s and
    // 500000 µs.
    timeval tv{static_cast<time_t>(ms / 1000), static_cast<suseconds_t>((ms % 1000) * 1000)};
    ::setsockopt(fd.get(), SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    int rc;
    // An interrupted attempt starts again with the full time-out.
    do
        rc = ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        // No file or nobody listening lets a caller tell an absent server from other failures; an
        // expired time-out ends up as Failed.
        if (err == ENOENT || err == ECONNREFUSED || err == ENOTSOCK)
            return {ConnectResult::NoListener, UniqueFd()};
        return {ConnectResult::Failed, UniqueFd()};
    }
    // Zero lifts the send limit, which was meant for the connect alone.
    tv = timeval{};
    ::setsockopt(fd.get(), SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    setNonBlocking(fd.get());
    return {ConnectResult::Connected, std::move(fd)};
}

UniqueFd acceptFrom(int listenFd) {
    for (;;) {
        // accept4() sets both flags at once, leaving no moment in which a forked child could
        // inherit the descriptor across exec. Errors other than EINTR come back as an invalid
        // UniqueFd.
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0 || errno != EINTR)
            return UniqueFd(fd);
    }
}

std::pair<UniqueFd, UniqueFd> socketPair() {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        raiseSystemError("socketpair", QString(), errno);
    UniqueFd first(fds[0]);
    UniqueFd second(fds[1]);
    setNonBlocking(first.get());
    return {std::move(first), std::move(second)};
}

void setNonBlocking(int fd) {
    // F_SETFL replaces the status flags, so the present ones are read and kept.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

ino_t inodeOf(const QString& path) noexcept {
    struct stat st {};
    // lstat() does not follow links: a symbolic link to a socket yields 0, as does a plain file.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISSOCK(st.st_mode))
        return 0;
    return st.st_ino;
}

}  // namespace com::remote
