/*
 * Relays TCP connections through one background thread that polls the listener, the sockets of the
 * links and a wake-up event. Public calls do not touch the relay's state themselves: they queue a
 * change, wake the thread and wait until it has run there. Bytes pass through a buffer for each
 * direction, so a slow receiver holds back its sender and not the other links.
 */
#include "repository/testing/tcprelay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <functional>
#include <list>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace repository::testing {
namespace {

// Sole owner of a descriptor, closed on destruction; -1 stands for none. It can be moved into a
// Link but not assigned, so an open descriptor is never overwritten.
class Socket {
public:
    explicit Socket(int fd = -1) : m_fd(fd) {}
    ~Socket() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // The source is left with -1, so only the new owner closes the descriptor.
    Socket(Socket&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Socket& operator=(Socket&&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// Reads errno, so it must be called directly after the system call that failed.
[[noreturn]] void fail(const char* what) { throw std::runtime_error(std::string("tcp relay: ") + what + ": " + std::strerror(errno)); }

sockaddr_in address(const QString& host, int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    // inet_pton takes numeric addresses only; a host name such as localhost raises the error.
    if (::inet_pton(AF_INET, host.toLatin1().constData(), &a.sin_addr) != 1)
        throw std::runtime_error("tcp relay: not an IPv4 address: " + host.toStdString());
    return a;
}

void makeNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// One relayed connection: what each side sent that the other has not taken yet.
struct Link {
    Socket client, server;
    std::string toServer, toClient;
};

// Moves what `from` has sent into `pending`, and `pending` on to `to` as far as it takes it;
// false when either side has closed or failed.
bool pump(const pollfd& from, const pollfd& to, std::string& pending) {
    // Hang-ups and errors are read as well, because recv is what tells remaining data from an end
    // of stream or a failure.
    if (from.revents & (POLLIN | POLLHUP | POLLERR)) {
        char buffer[65536];
        const ssize_t n = ::recv(from.fd, buffer, sizeof buffer, 0);
        // Zero bytes means the peer closed. EAGAIN only means nothing is there at the moment, and
        // the link stays open.
        if (n <= 0 && !(n < 0 && errno == EAGAIN))
            return false;
        if (n > 0)
            pending.append(buffer, size_t(n));
    }
    if (!pending.empty() && (to.revents & (POLLOUT | POLLERR | POLLHUP))) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error result; without it SIGPIPE
        // could end the test process.
        const ssize_t n = ::send(to.fd, pending.data(), pending.size(), MSG_NOSIGNAL);
        if (n < 0 && errno != EAGAIN)
            return false;
        // send may take only part: if it accepts 20000 of 65536 bytes, the remaining 45536 wait
        // for the next POLLOUT.
        if (n > 0)
            pending.erase(0, size_t(n));
    }
    return true;
}

}  // namespace

class TcpRelay::Loop {
public:
    Loop(const QString& serverAddress, int serverPort)
        : m_server(address(serverAddress, serverPort)), m_listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)),
          m_wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
        if (m_listener.fd() < 0 || m_wake.fd() < 0)
            fail("socket");
        // Port 0 lets the system choose a free port, which getsockname then reports for port().
        sockaddr_in local = address(QStringLiteral("127.0.0.1"), 0);
        socklen_t size = sizeof local;
        if (::bind(m_listener.fd(), reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
            ::listen(m_listener.fd(), 16) != 0 || ::getsockname(m_listener.fd(), reinterpret_cast<sockaddr*>(&local), &size) != 0)
            fail("listen");
        m_port = ntohs(local.sin_port);
        // Started last, since the thread uses the sockets set up above.
        m_thread = std::thread([this] { run(); });
    }

    ~Loop() {
        // The stop request travels as a command because the thread may be blocked in poll without
        // a timeout; the join then waits for the loop to end.
        command([](Loop& loop) { loop.m_stopping = true; });
        m_thread.join();
    }

    int port() const { return m_port; }
    void setFrozen(bool frozen) {
        command([frozen](Loop& loop) { loop.m_frozen = frozen; });
    }
    void drop() {
        command([](Loop& loop) { loop.m_links.clear(); });
    }

private:
    // Hands `change` to the relay's thread and waits until it has run there.
    void command(std::function<void(Loop&)> change) {
        // The lock is held from queuing to waiting, and the wait releases it so that the relay's
        // thread can take the queue. Calling this on the relay's own thread would never return.
        std::unique_lock lock(m_mutex);
        m_pending.push_back(std::move(change));
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_wake.fd(), &one, sizeof one);
        m_done.wait(lock, [this] { return m_pending.empty(); });
    }

    void run() {
        while (!m_stopping) {
            std::vector<pollfd> fds{{m_wake.fd(), POLLIN, 0}};
            // While frozen only the wake-up event is polled. Existing sockets stay open and
            // unread, and commands such as thaw still get through.
            if (!m_frozen) {
                fds.push_back({m_listener.fd(), POLLIN, 0});
                for (const Link& link : m_links) {
                    // A side is polled for input only while nothing it sent earlier is waiting,
                    // and for output only while something waits for it. This limits buffering and
                    // keeps poll from returning at once for a writable socket with nothing to
                    // send.
                    fds.push_back({link.client.fd(), short((link.toServer.empty() ? POLLIN : 0) | (link.toClient.empty() ? 0 : POLLOUT)), 0});
                    fds.push_back({link.server.fd(), short((link.toClient.empty() ? POLLIN : 0) | (link.toServer.empty() ? 0 : POLLOUT)), 0});
                }
            }
            if (::poll(fds.data(), fds.size(), -1) < 0)
                continue;  // interrupted
            if (fds[0].revents & POLLIN) {
                uint64_t count = 0;
                // Reading resets the event's counter; otherwise poll would report it again
                // immediately.
                [[maybe_unused]] const ssize_t read = ::read(m_wake.fd(), &count, sizeof count);
                runCommands();
                continue;  // the links may have changed under the poll list
            }
            if (fds.size() > 1 && (fds[1].revents & POLLIN))
                accept();
            size_t i = 2;
            for (auto link = m_links.begin(); link != m_links.end(); i += 2) {
                const bool open = pump(fds[i], fds[i + 1], link->toServer) && pump(fds[i + 1], fds[i], link->toClient);
                link = open ? std::next(link) : m_links.erase(link);
            }
        }
    }

    void runCommands() {
        std::lock_guard lock(m_mutex);
        for (auto& change : m_pending)
            change(*this);
        // Cleared only after the changes have run, since an empty queue is what the waiting
        // callers take as completion.
        m_pending.clear();
        m_done.notify_all();
    }

    void accept() {
        Socket client(::accept4(m_listener.fd(), nullptr, nullptr, SOCK_CLOEXEC));
        if (client.fd() < 0)
            return;
        Socket server(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (server.fd() < 0 || ::connect(server.fd(), reinterpret_cast<const sockaddr*>(&m_server), sizeof m_server) != 0)
            return;  // the client sees its connection closed
        // Done only after connect, which therefore succeeds or fails outright above. From here on
        // one stalled socket must not block the thread that serves them all.
        makeNonBlocking(client.fd());
        makeNonBlocking(server.fd());
        m_links.push_back(Link{std::move(client), std::move(server), {}, {}});
    }

    const sockaddr_in m_server;
    Socket m_listener, m_wake;
    int m_port = 0;
    // This flag, m_frozen and m_links change only on the relay's thread, through commands; m_mutex
    // guards m_pending.
    bool m_stopping = false;
    bool m_frozen = false;
    std::list<Link> m_links;
    std::mutex m_mutex;
    std::condition_variable m_done;
    std::vector<std::function<void(Loop&)>> m_pending;
    std::thread m_thread;
};

TcpRelay::TcpRelay(const QString& serverAddress, int serverPort)
    : m_loop(std::make_unique<Loop>(serverAddress, serverPort)) {}

// Defined here because destroying the unique_ptr needs the complete Loop type, which the header
// only declares.
TcpRelay::~TcpRelay() = default;

int TcpRelay::port() const { return m_loop->port(); }

void TcpRelay::freeze() { m_loop->setFrozen(true); }

void TcpRelay::thaw() { m_loop->setFrozen(false); }

// Destroying the links closes both sockets of each, while the listener stays open for new clients.
void TcpRelay::dropConnections() { m_loop->drop(); }

}  // namespace repository::testing
