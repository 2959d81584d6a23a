#include "com/remote/livenessresponder.h"

#include "com/remote/remotelog.h"
#include "com/remote/runtimefolder.h"
#include "com/remote/unixsocket.h"

#include "com/error.h"

#include <QDir>
#include <QFile>

#include <array>
#include <cerrno>
#include <mutex>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace com::remote {

namespace {

constexpr size_t kEchoChunk = 64;

// The socket of this process's responder; the detached thread owns the descriptors, so that
// it may go on while the process ends.
struct Responder {
    pid_t pid = 0;
    QString path;
    ino_t inode = 0;
};

std::mutex& responderLock() {
    static std::mutex lock;
    return lock;
}

Responder& responder() {
    static Responder current;
    return current;
}

void removeSocket(const Responder& r) noexcept {
    if (r.pid == ::getpid() && r.inode != 0 && inodeOf(r.path) == r.inode)
        ::unlink(QFile::encodeName(r.path).constData());
}

struct SocketRemover {
    ~SocketRemover() { withdrawLiveness(); }
};

void echo(std::vector<UniqueFd>& clients, size_t index) {
    std::array<char, kEchoChunk> bytes{};
    const ssize_t n = ::recv(clients[index].get(), bytes.data(), bytes.size(), MSG_DONTWAIT);
    if (n > 0) {
        // A peer that does not read its answers gets fewer of them; it asks again.
        (void)::send(clients[index].get(), bytes.data(), size_t(n), MSG_NOSIGNAL | MSG_DONTWAIT);
        return;
    }
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
        clients.erase(clients.begin() + ptrdiff_t(index));
}

void serve(const UniqueFd& listening) {
    const int listener = listening.get();
    std::vector<UniqueFd> clients;
    std::vector<pollfd> fds;
    for (;;) {
        fds.assign(1, pollfd{listener, POLLIN, 0});
        for (const UniqueFd& client : clients)
            fds.push_back(pollfd{client.get(), POLLIN, 0});
        if (::poll(fds.data(), nfds_t(fds.size()), -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        for (size_t i = fds.size() - 1; i >= 1; --i)
            if (fds[i].revents != 0)
                echo(clients, i - 1);
        if (fds[0].revents & POLLIN) {
            for (UniqueFd fd = acceptFrom(listener); fd.isValid(); fd = acceptFrom(listener)) {
                try {
                    if (isSameUser(peerCredentials(fd.get())))
                        clients.push_back(std::move(fd));
                } catch (const Error&) {
                    // A peer gone before it could be asked who it is.
                }
            }
        } else if (fds[0].revents != 0) {
            return;
        }
    }
}

}  // namespace

QString livenessSocketPath(pid_t pid) {
    return QDir(runtimeFolder()).filePath(QStringLiteral("alive-%1.sock").arg(pid));
}

void startLivenessResponder() noexcept {
    const std::lock_guard guard(responderLock());
    Responder& current = responder();
    static SocketRemover remover;  // made after what it uses, so it goes first
    // A process forked without exec has no thread of its parent: it starts its own.
    if (current.pid == ::getpid())
        return;
    Responder made;
    made.pid = ::getpid();
    try {
        made.path = livenessSocketPath(made.pid);
        UniqueFd listener = listenAt(made.path);
        made.inode = inodeOf(made.path);
        std::thread([fd = std::move(listener)] { serve(fd); }).detach();
    } catch (const std::exception& e) {
        qCWarning(lcComRemote) << "this process cannot answer liveness checks:" << e.what();
        removeSocket(made);
        return;
    }
    current = made;
}

void withdrawLiveness() noexcept {
    const std::lock_guard guard(responderLock());
    removeSocket(responder());
}

}  // namespace com::remote
