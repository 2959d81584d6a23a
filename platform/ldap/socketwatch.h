#pragma once

// The socket libldap opens for a connection, recorded through its connection callbacks, so that
// a call can end a TLS handshake with a server that accepted the connection and never answers
// (libldap's time-outs bound the connect and the waits for answers, not the handshake).

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

typedef struct ldap LDAP;
struct ldap_conncb;

namespace seftldap {

class SocketWatch {
public:
    SocketWatch();
    ~SocketWatch();
    SocketWatch(const SocketWatch&) = delete;
    SocketWatch& operator=(const SocketWatch&) = delete;

    // Registers the callbacks on `ld` (once; the watch lives as long as the handle). New sockets
    // are made blocking: libldap leaves the socket of a connect with a time-out non-blocking, and
    // its handshake then spins on it.
    bool attach(LDAP* ld);
    bool hasSocket() const;
    // Shuts the open socket down, so that a wait on it ends; false without one.
    bool shutDown();

private:
    friend struct SocketWatchCallbacks;
    void opened(int socket);
    void closing();

    mutable std::mutex m_lock;
    int m_socket = -1;
    std::unique_ptr<ldap_conncb> m_callbacks;
};

// Bounds a call that may open the watched socket and shake hands on it: when `seconds` pass before
// the scope ends, the socket is shut down and passed() answers true.
class SocketDeadline {
public:
    SocketDeadline(SocketWatch& watch, int seconds);
    ~SocketDeadline();
    SocketDeadline(const SocketDeadline&) = delete;
    SocketDeadline& operator=(const SocketDeadline&) = delete;

    bool passed() const;

private:
    SocketWatch& m_watch;
    mutable std::mutex m_lock;
    std::condition_variable m_finished;
    bool m_done = false;
    bool m_passed = false;
    std::thread m_thread;  // last: starts once the rest is set
};

}  // namespace seftldap
