/*
 * Tracks the socket libldap opens for a connection, so that another thread can end a blocked call.
 * attach() registers callbacks that record the descriptor on connect and forget it on close. A
 * SocketDeadline runs a thread that shuts the recorded socket down unless it is destroyed in time.
 */
#include "ldap/socketwatch.h"

#include "ldap/socketwait.h"

#include <ldap.h>

#include <chrono>

#include <fcntl.h>
#include <sys/socket.h>

namespace seftldap {

struct SocketWatchCallbacks {
    static int added(LDAP*, Sockbuf* socket, LDAPURLDesc*, sockaddr*, ldap_conncb* callbacks) {
        ber_socket_t descriptor = -1;
        if (ber_sockbuf_ctrl(socket, LBER_SB_OPT_GET_FD, &descriptor) == 1 && descriptor >= 0) {
            static_cast<SocketWatch*>(callbacks->lc_arg)->opened(descriptor);
            addWaitingLayer(socket, descriptor);
        }
        // Success is answered even without a descriptor, because another code would make libldap
        // give up the connection.
        return LDAP_SUCCESS;
    }
    static void removed(LDAP*, Sockbuf*, ldap_conncb* callbacks) {
        static_cast<SocketWatch*>(callbacks->lc_arg)->closing();
    }
};

SocketWatch::SocketWatch() = default;
SocketWatch::~SocketWatch() = default;

bool SocketWatch::attach(LDAP* ld) {
    // A repeated attach must not register the callbacks a second time.
    if (m_callbacks)
        return true;
    auto callbacks = std::make_unique<ldap_conncb>();
    callbacks->lc_add = SocketWatchCallbacks::added;
    callbacks->lc_del = SocketWatchCallbacks::removed;
    callbacks->lc_arg = this;
    if (ldap_set_option(ld, LDAP_OPT_CONNECT_CB, callbacks.get()) != LDAP_OPT_SUCCESS)
        return false;
    // libldap keeps the bare pointer, so the structure has to live as long as the handle uses it.
    m_callbacks = std::move(callbacks);
    return true;
}

void SocketWatch::opened(int socket) {
    const int flags = fcntl(socket, F_GETFL);
    if (flags >= 0)
        fcntl(socket, F_SETFL, flags & ~O_NONBLOCK);
    const std::lock_guard<std::mutex> guard(m_lock);
    m_socket = socket;
}

void SocketWatch::closing() {
    const std::lock_guard<std::mutex> guard(m_lock);
    m_socket = -1;
}

bool SocketWatch::hasSocket() const {
    const std::lock_guard<std::mutex> guard(m_lock);
    return m_socket >= 0;
}

// The lock is held across shutdown(), so closing() cannot finish meanwhile and the number cannot
// pass to another file. The descriptor stays open; libldap closes it.
bool SocketWatch::shutDown() {
    const std::lock_guard<std::mutex> guard(m_lock);
    return m_socket >= 0 && ::shutdown(m_socket, SHUT_RDWR) == 0;
}

SocketDeadline::SocketDeadline(SocketWatch& watch, int seconds)
    : m_watch(watch), m_thread([this, seconds] {
          std::unique_lock<std::mutex> lock(m_lock);
          // The predicate covers spurious wake-ups and a finish before the wait began. m_passed
          // becomes true only if a socket was really shut down.
          if (!m_finished.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_done; }))
              m_passed = m_watch.shutDown();
      }) {}

SocketDeadline::~SocketDeadline() {
    {
        // Set under the lock, so the notification cannot slip in between the thread's check and
        // its wait, which would make join() last the full time.
        const std::lock_guard<std::mutex> guard(m_lock);
        m_done = true;
    }
    m_finished.notify_all();
    m_thread.join();
}

bool SocketDeadline::passed() const {
    const std::lock_guard<std::mutex> guard(m_lock);
    return m_passed;
}

}  // namespace seftldap
