#include "com/remote/livenessresponder.h"

#include "com/remote/remotelog.h"
#include "com/remote/runtimefolder.h"
#include "com/remote/unixsocket.h"

#include "com/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace com::remote {

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kEchoChunk = 64;
constexpr size_t kWatchChunk = 4096;
// The least time between two claims of the path (two processes fighting for it take turns at
// this pace), and how often the path is looked at when the folder cannot be watched.
constexpr auto kReclaimSpacing = std::chrono::milliseconds(500);
// The poll set: the listening socket, the folder's watch, then the clients.
constexpr size_t kFirstClient = 2;

// The path this process's responder holds, shared by its thread (which may go on while the
// process ends) and the process's exit.
struct Claim {
    std::mutex lock;
    pid_t pid = 0;
    QString path;
    ino_t inode = 0;  // of the socket at the path
    bool withdrawn = false;
};

std::mutex& startLock() {
    static std::mutex lock;
    return lock;
}

std::shared_ptr<Claim>& currentClaim() {
    static std::shared_ptr<Claim> claim;
    return claim;
}

// Moves a folder at path out of the way (removed when empty); whatever else lies there the
// socket's rename replaces. Either costs a warning.
void clearPath(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(bytes.constData(), &st) != 0 || S_ISSOCK(st.st_mode))
        return;  // nothing, or a socket left by an earlier process of this number
    if (!S_ISDIR(st.st_mode)) {
        qCWarning(lcComRemote) << "the liveness socket path" << path << "held something else; it is replaced";
        return;
    }
    const QByteArray aside = bytes + ".moved-" + QByteArray::number(qulonglong(st.st_ino));
    if (::rename(bytes.constData(), aside.constData()) != 0) {
        qCWarning(lcComRemote) << "the folder at the liveness socket path" << path << "cannot be moved:" << ::strerror(errno);
        return;
    }
    if (::rmdir(aside.constData()) == 0)
        qCWarning(lcComRemote) << "removed the empty folder at the liveness socket path" << path;
    else
        qCWarning(lcComRemote) << "moved the folder at the liveness socket path" << path << "to" << QFile::decodeName(aside);
}

// A listening socket at the claim's path, whatever lay there; the caller holds the claim's lock.
UniqueFd listenOn(Claim& claim) {
    clearPath(claim.path);
    UniqueFd listener = listenAt(claim.path);
    claim.inode = inodeOf(claim.path);
    return listener;
}

// Whether the path still names this process's socket (or needs it no more).
bool holds(Claim& claim) {
    const std::lock_guard guard(claim.lock);
    return claim.withdrawn || inodeOf(claim.path) == claim.inode;
}

// A new socket at the path after another program replaced or removed this one; invalid when
// withdrawn or when it cannot be made.
UniqueFd reclaim(Claim& claim) {
    const std::lock_guard guard(claim.lock);
    if (claim.withdrawn)
        return {};
    qCWarning(lcComRemote) << "the liveness socket" << claim.path << "was replaced or removed; it is made again";
    try {
        return listenOn(claim);
    } catch (const std::exception& e) {
        qCWarning(lcComRemote) << "this process cannot answer liveness checks:" << e.what();
        return {};
    }
}

// Changes in the runtime folder wake the thread, so that it sees its path taken at once.
UniqueFd watchFolderOf(const QString& path) {
    UniqueFd fd(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
    const QByteArray folder = QFile::encodeName(QFileInfo(path).path());
    if (fd.isValid() &&
        ::inotify_add_watch(fd.get(), folder.constData(), IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO) >= 0)
        return fd;
    // Without a watch (the user's inotify instances used up) the path is looked at every so often.
    qCDebug(lcComRemote) << "the runtime folder cannot be watched:" << ::strerror(errno);
    return {};
}

void drain(int fd) {
    std::array<char, kWatchChunk> events{};
    while (::read(fd, events.data(), events.size()) > 0) {
    }
}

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

void acceptAll(int listener, std::vector<UniqueFd>& clients) {
    for (UniqueFd fd = acceptFrom(listener); fd.isValid(); fd = acceptFrom(listener)) {
        try {
            if (isSameUser(peerCredentials(fd.get())))
                clients.push_back(std::move(fd));
        } catch (const Error&) {
            // A peer gone before it could be asked who it is.
        }
    }
}

int pollTimeout(const std::optional<Clock::time_point>& lookAt) {
    if (!lookAt)
        return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*lookAt - Clock::now());
    return int(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

void serve(const std::shared_ptr<Claim>& claim, UniqueFd listener, const UniqueFd& watch) {
    std::optional<Clock::time_point> lookAt;  // when the path is looked at next
    if (!watch.isValid())
        lookAt = Clock::now() + kReclaimSpacing;
    Clock::time_point claimed = Clock::now();
    std::vector<UniqueFd> clients;
    std::vector<pollfd> fds;
    for (;;) {
        fds.assign({pollfd{listener.get(), POLLIN, 0}, pollfd{watch.get(), POLLIN, 0}});
        for (const UniqueFd& client : clients)
            fds.push_back(pollfd{client.get(), POLLIN, 0});
        if (::poll(fds.data(), nfds_t(fds.size()), pollTimeout(lookAt)) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        for (size_t i = fds.size(); i-- > kFirstClient;)
            if (fds[i].revents != 0)
                echo(clients, i - kFirstClient);
        if (fds[0].revents & POLLIN)
            acceptAll(listener.get(), clients);
        else if (fds[0].revents != 0)
            return;
        if (fds[1].revents != 0) {
            drain(watch.get());
            if (!lookAt)
                lookAt = std::max(Clock::now(), claimed + kReclaimSpacing);
        }
        if (lookAt && Clock::now() >= *lookAt) {
            lookAt = watch.isValid() ? std::nullopt : std::optional(Clock::now() + kReclaimSpacing);
            if (!holds(*claim)) {
                claimed = Clock::now();
                if (UniqueFd fresh = reclaim(*claim); fresh.isValid())
                    listener = std::move(fresh);
            }
        }
    }
}

struct SocketRemover {
    ~SocketRemover() { withdrawLiveness(); }
};

}  // namespace

QString livenessSocketPath(pid_t pid) {
    return QDir(runtimeFolder()).filePath(QStringLiteral("alive-%1.sock").arg(pid));
}

void startLivenessResponder() noexcept {
    const std::lock_guard guard(startLock());
    std::shared_ptr<Claim>& current = currentClaim();
    static SocketRemover remover;  // made after what it uses, so it goes first
    // A process forked without exec has no thread of its parent: it starts its own.
    if (current && current->pid == ::getpid())
        return;
    auto made = std::make_shared<Claim>();
    made->pid = ::getpid();
    try {
        made->path = livenessSocketPath(made->pid);
        UniqueFd watch = watchFolderOf(made->path);  // before the claim: no change after it goes unseen
        const std::lock_guard claimGuard(made->lock);
        std::thread([claim = made, fd = listenOn(*made), watch = std::move(watch)]() mutable {
            serve(claim, std::move(fd), watch);
        }).detach();
    } catch (const std::exception& e) {
        qCWarning(lcComRemote) << "this process cannot answer liveness checks:" << e.what();
        if (made->inode != 0 && inodeOf(made->path) == made->inode)
            ::unlink(QFile::encodeName(made->path).constData());
        return;
    }
    current = std::move(made);
}

void withdrawLiveness() noexcept {
    const std::lock_guard guard(startLock());
    const std::shared_ptr<Claim>& claim = currentClaim();
    if (!claim || claim->pid != ::getpid())
        return;
    const std::lock_guard claimGuard(claim->lock);
    claim->withdrawn = true;
    if (claim->inode != 0 && inodeOf(claim->path) == claim->inode)
        ::unlink(QFile::encodeName(claim->path).constData());
}

}  // namespace com::remote
