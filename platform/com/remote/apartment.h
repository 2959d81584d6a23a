#pragma once

#include "com/remote/connection.h"
#include "com/remote/exporttable.h"
#include "com/remote/unixsocket.h"

#include "com/dispatchable.h"
#include "com/guid.h"

#include <QObject>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class QSocketNotifier;

namespace com::remote {

// The remoting state of one thread (a single-threaded apartment): its
// connections and listening sockets, the objects peers hold, and the loop that
// serves them. Incoming calls run on this thread: from its Qt event loop when
// it has one (socket notifiers), and always while the thread waits for a reply
// of its own (runUntil), so that calls can re-enter. Output that a socket
// cannot take yet is written when it has room, from the same two places.
//
// Another thread may use the apartment's proxies: it enters the apartment
// (one thread at a time, see enter()) and, while it waits for a reply, serves
// the apartment's sockets in its place. An apartment whose thread has ended
// keeps the connections its proxies still use, for the threads that use them.
class Apartment : public std::enable_shared_from_this<Apartment> {
public:
    using Entry = std::unique_lock<std::recursive_mutex>;

    // The calling thread's apartment, made on first use.
    static Apartment& current();
    static std::shared_ptr<Apartment> currentShared();

    Apartment();
    ~Apartment();
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;

    // A random number naming this apartment in object references.
    uint64_t id() const noexcept { return m_id; }
    bool isCurrentThread() const noexcept { return std::this_thread::get_id() == m_thread.load(); }
    // Held by the thread that works with the apartment's state (recursive):
    // its own thread, or another one calling through its proxies.
    [[nodiscard]] Entry enter() const { return Entry(m_mutex); }
    ExportTable& exports() noexcept { return m_exports; }

    // Serves a connected socket from now on.
    std::shared_ptr<Connection> addConnection(UniqueFd fd, Connection::Role role);
    // A closing connection leaves the apartment.
    void forget(Connection& connection) noexcept;
    // The connection has frames waiting for room in its socket (or no longer):
    // it is flushed when the socket can take more.
    void setOutputPending(Connection& connection, bool pending) noexcept;

    using AcceptHandler = std::function<void(const std::shared_ptr<Connection>&)>;
    // Accepts connections of this user on a listening socket (others are
    // closed at once and logged); the handler sees each new connection.
    uint64_t addListener(UniqueFd fd, AcceptHandler handler);
    void removeListener(uint64_t id) noexcept;

    // Serves every connection and listener (and, every few milliseconds, the
    // thread's other Qt events but user input) until done() or the deadline;
    // false on the deadline or when nothing is left that could make done() true.
    bool runUntil(const std::function<bool()>& done, std::optional<Clock::time_point> deadline = std::nullopt);

    // Calls being served or awaited on this thread (CallScope counts them).
    class CallScope {
    public:
        explicit CallScope(Apartment& apartment) noexcept;
        ~CallScope();
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;

    private:
        Apartment& m_apartment;
    };
    bool inCall() const noexcept { return m_callDepth > 0; }
    // When the last call served or awaited on the thread ended (none yet: nothing).
    std::optional<std::chrono::steady_clock::time_point> lastCallEnded() const noexcept { return m_callEnded; }
    // Serves what has arrived on the connections by now (without waiting).
    void serveArrived();

    // Creation requests from peers (a local server's classes).
    using ClassProvider = std::function<Ptr<Dispatchable>(const Guid& clsid, Connection& from)>;
    void setClassProvider(ClassProvider provider) { m_classProvider = std::move(provider); }
    const ClassProvider& classProvider() const noexcept { return m_classProvider; }

    // Told when the last reference peers held is released and when a connection closes.
    void setIdleObserver(std::function<void()> observer) { m_idleObserver = std::move(observer); }
    void notifyIdle() noexcept;

    // The proxy of an object by its origin (apartment and id there), so that an
    // object reached over several connections has one proxy.
    RemoteObject* proxyOf(uint64_t originApartment, uint64_t originId) const noexcept;
    void addProxy(RemoteObject& proxy);
    void removeProxy(RemoteObject& proxy) noexcept;

    // The connection last used to reach a class's server (for reuse).
    std::shared_ptr<Connection> classConnection(const Guid& clsid) const;
    void setClassConnection(const Guid& clsid, const std::shared_ptr<Connection>& connection);

    // Serves the sockets from the thread's Qt event loop from now on (done
    // automatically when the thread has an event dispatcher at the time).
    void attachToEventLoop();

    // Closes every connection and listener and releases what peers held.
    void shutdown() noexcept;
    // The thread ends: its listeners and the connections no proxy uses close
    // (releasing what peers held); the others stay for the threads that use
    // their proxies, until their last proxy goes.
    void threadEnded() noexcept;

private:
    using Notifier = std::unique_ptr<QSocketNotifier, void (*)(QSocketNotifier*)>;
    struct Listener {
        UniqueFd fd;
        AcceptHandler handler;
        Notifier notifier{nullptr, nullptr};
    };
    struct Watched {
        std::weak_ptr<Connection> connection;
        Notifier notifier{nullptr, nullptr};
        Notifier writeNotifier{nullptr, nullptr};  // while output waits
    };

    void acceptAll(uint64_t listenerId);
    void serveConnection(const std::shared_ptr<Connection>& connection);
    void watch(Watched& watched, int fd);
    void watchOutput(Watched& watched, int fd, bool pending);
    void watchListener(uint64_t id, Listener& listener);
    void scheduleDrain();
    void drain();
    bool canUseEventLoop() const;
    // Runs what only the apartment's thread may do (its notifiers) there:
    // at once on that thread, else from its event loop.
    void onOwnThread(std::function<void(Apartment&)> work);

    mutable std::recursive_mutex m_mutex;
    uint64_t m_id;
    std::atomic<std::thread::id> m_thread;  // none once the thread has ended
    ExportTable m_exports;
    std::vector<std::shared_ptr<Connection>> m_connections;
    std::map<int, Watched> m_watched;  // by fd
    std::map<uint64_t, Listener> m_listeners;
    uint64_t m_nextListenerId = 1;
    std::map<Guid, std::weak_ptr<Connection>> m_classConnections;
    std::map<std::pair<uint64_t, uint64_t>, RemoteObject*> m_proxiesByOrigin;  // observers
    ClassProvider m_classProvider;
    std::function<void()> m_idleObserver;
    std::unique_ptr<QObject> m_eventContext;  // the target of posted drains
    bool m_drainPosted = false;
    bool m_attached = false;  // every socket has its notifier
    bool m_shutDown = false;
    int m_callDepth = 0;
    std::optional<std::chrono::steady_clock::time_point> m_callEnded;
    // One frame already read, of the first connection that has one; false when none has.
    bool dispatchReadFrame();
};

}  // namespace com::remote
