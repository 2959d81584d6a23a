/*
 * Keeps the remoting state of a thread and moves frames between its sockets and the code that
 * handles them. Work arrives in two ways: through socket notifiers on the thread's Qt event loop,
 * or through the poll loop in runUntil while a thread waits for a reply. Both paths read with
 * readAvailable and handle with dispatchOne. The state is guarded by a recursive mutex taken
 * through enter(), so a handler that calls back in does not block itself. Notifiers belong to the
 * apartment's own thread, and onOwnThread posts work on them there. A handled frame can close
 * connections or remove listeners, so loops work on copies, weak pointers or ids.
 */
#include "com/remote/apartment.h"

#include "com/remote/livenessresponder.h"
#include "com/remote/remotelog.h"
#include "com/remote/remoteobject.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <poll.h>
#include <sys/random.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcComRemote, "vl.com.remote")

namespace com::remote {

namespace {

// While a thread waits for a reply, its other Qt events (timers, posted
// events, painting; not user input) are handled this often.
constexpr auto kEventPumpInterval = std::chrono::milliseconds(10);

// The result is nonzero: a zero is drawn again. If getrandom fails or returns fewer bytes than
// asked, the clock is mixed with the process id; the shift binds tighter than the xor, so the
// process id is moved up 40 bits before it is mixed in.
uint64_t randomId() {
    uint64_t value = 0;
    while (value == 0)
        if (::getrandom(&value, sizeof value, 0) != ssize_t(sizeof value))
            value = uint64_t(Clock::now().time_since_epoch().count()) ^ uint64_t(::getpid()) << 40;
    return value;
}

// The notifiers whose signals are being handled on this thread (nested loops
// stack them): those may not be deleted from inside their own signal.
thread_local std::vector<QSocketNotifier*> t_activeNotifiers;

// The deleter of the apartment's notifiers. On a foreign thread the deletion is posted to the
// thread that owns the notifier. On its own thread the notifier goes at once, unless its handler
// is still on the stack.
void deleteNotifierLater(QSocketNotifier* notifier) {
    if (!notifier)
        return;
    if (notifier->thread() != QThread::currentThread()) {
        notifier->deleteLater();  // a thread using the apartment's proxies closed its socket
        return;
    }
    // Disabled first, so that it cannot fire again between now and a deferred deletion.
    notifier->setEnabled(false);
    if (std::find(t_activeNotifiers.begin(), t_activeNotifiers.end(), notifier) != t_activeNotifiers.end())
        notifier->deleteLater();
    else
        delete notifier;
}

// Marks a notifier as being handled for as long as its handler runs. Nested handlers end in
// reverse order, so pop_back removes the entry this object pushed; a copy would pop a second one,
// hence no copying.
class ActiveNotifier {
public:
    explicit ActiveNotifier(QSocketNotifier* notifier) { t_activeNotifiers.push_back(notifier); }
    ~ActiveNotifier() { t_activeNotifiers.pop_back(); }
    ActiveNotifier(const ActiveNotifier&) = delete;
    ActiveNotifier& operator=(const ActiveNotifier&) = delete;
};

// The thread's own share of its apartment. It is destroyed when the thread exits, which is how
// threadEnded gets called; connections hold the apartment too, so the apartment may live on after
// that.
struct ApartmentHolder {
    std::shared_ptr<Apartment> apartment;
    ~ApartmentHolder() {
        if (apartment)
            apartment->threadEnded();
    }
};
thread_local ApartmentHolder t_apartment;

}  // namespace

Apartment& Apartment::current() { return *currentShared(); }

// An apartment has to be owned by a shared_ptr, because connections and posted work call
// shared_from_this and weak_from_this on it.
std::shared_ptr<Apartment> Apartment::currentShared() {
    if (!t_apartment.apartment)
        t_apartment.apartment = std::make_shared<Apartment>();
    return t_apartment.apartment;
}

Apartment::Apartment() : m_id(randomId()), m_thread(std::this_thread::get_id()) {
    // A bare this is enough here: the export table is a member and does not outlive the apartment.
    m_exports.setEmptiedCallback([this] { notifyIdle(); });
}

// A connection holds its apartment and the apartment lists its connections, so this runs only once
// that list is empty, after the connections were closed or forgotten.
Apartment::~Apartment() { shutdown(); }

// The dispatcher asked for is that of the calling thread, so a thread that merely visits the
// apartment gets false and has to poll.
bool Apartment::canUseEventLoop() const {
    return QCoreApplication::instance() && QAbstractEventDispatcher::instance() && isCurrentThread();
}

void Apartment::onOwnThread(std::function<void(Apartment&)> work) {
    if (isCurrentThread()) {
        work(*this);
        return;
    }
    if (!m_eventContext)
        return;  // the thread serves its sockets only in runUntil, which needs no notifiers
    // The posted work holds the apartment weakly: if the apartment is gone when the event is
    // delivered, the work is dropped. It takes the mutex itself because it runs long after the
    // caller has let go of it.
    QMetaObject::invokeMethod(
        m_eventContext.get(),
        [weak = weak_from_this(), work = std::move(work)] {
            if (auto apartment = weak.lock()) {
                const Entry entry = apartment->enter();
                work(*apartment);
            }
        },
        Qt::QueuedConnection);
}

std::shared_ptr<Connection> Apartment::addConnection(UniqueFd fd, Connection::Role role) {
    startLivenessResponder();  // before the peer can wait on this process
    const Entry entry = enter();
    const PeerCredentials peer = peerCredentials(fd.get());
    // Read before the move below empties fd.
    const int descriptor = fd.get();
    auto connection = std::make_shared<Connection>(*this, std::move(fd), role, peer);
    m_connections.push_back(connection);
    // The descriptor number is the key. forget() removes the entry before the socket is closed, so
    // a number the system hands out again starts with a fresh entry.
    Watched& watched = m_watched[descriptor];
    watched.connection = connection;
    // On the apartment's own thread with an event loop the notifier is made now. From another
    // thread it can only be asked for, by posting an attach that picks up whatever has no notifier
    // yet. With neither, runUntil polls the socket.
    if (canUseEventLoop())
        watch(watched, descriptor);
    else if (m_attached)
        onOwnThread([](Apartment& apartment) { apartment.attachToEventLoop(); });
    return connection;
}

// Called by Connection::close while the descriptor is still open, so that its number still finds
// the right entry and the notifiers go before the number can be reused. The list may hold the last
// reference to the connection, so the caller must keep one of its own.
void Apartment::forget(Connection& connection) noexcept {
    const Entry entry = enter();
    m_watched.erase(connection.fd());
    for (auto it = m_connections.begin(); it != m_connections.end(); ++it) {
        if (it->get() == &connection) {
            m_connections.erase(it);
            break;
        }
    }
}

void Apartment::setOutputPending(Connection& connection, bool pending) noexcept {
    const Entry entry = enter();
    if (!isCurrentThread()) {
        try {
            // The pending flag is not sent along: the queue may have drained before the event
            // runs, so hasUnsent() is asked again there.
            onOwnThread([weak = connection.weak_from_this()](Apartment& apartment) {
                if (auto known = weak.lock(); known && known->isOpen())
                    apartment.setOutputPending(*known, known->hasUnsent());
            });
        } catch (const std::exception& e) {
            qCWarning(lcComRemote) << "cannot watch a socket for room:" << e.what();
        }
        return;
    }
    const auto it = m_watched.find(connection.fd());
    if (it == m_watched.end() || !it->second.notifier)
        return;  // not served from the event loop: runUntil polls for room
    try {
        watchOutput(it->second, it->first, pending);
    } catch (const std::exception& e) {
        qCWarning(lcComRemote) << "cannot watch a socket for room:" << e.what();
    }
}

// Needs the apartment's own thread. The notifier is kept and switched off when nothing waits: a
// socket with room counts as writable all the time, so an enabled one with no output would fire
// without pause.
void Apartment::watchOutput(Watched& watched, int fd, bool pending) {
    if (!pending) {
        if (watched.writeNotifier)
            watched.writeNotifier->setEnabled(false);
        return;
    }
    if (!watched.writeNotifier) {
        if (!m_eventContext)
            m_eventContext = std::make_unique<QObject>();
        watched.writeNotifier = {new QSocketNotifier(fd, QSocketNotifier::Write), &deleteNotifierLater};
        QSocketNotifier* notifier = watched.writeNotifier.get();
        // The connection is captured weakly, so a notifier does not keep it alive. The context
        // object ties the handler to the apartment: resetting m_eventContext cuts the link.
        QObject::connect(notifier, &QSocketNotifier::activated, m_eventContext.get(),
                         [this, notifier, weak = watched.connection] {
                             ActiveNotifier active(notifier);
                             const Entry entry = enter();
                             if (auto connection = weak.lock())
                                 connection->flush();
                         });
    }
    watched.writeNotifier->setEnabled(true);
}

// May be called again for the same socket. Waiting output is looked at before the early return,
// because a socket that already has its read notifier may still need the one for writing.
void Apartment::watch(Watched& watched, int fd) {
    if (auto connection = watched.connection.lock(); connection && connection->hasUnsent())
        watchOutput(watched, fd, true);
    if (watched.notifier)
        return;
    if (!m_eventContext)
        m_eventContext = std::make_unique<QObject>();
    watched.notifier = {new QSocketNotifier(fd, QSocketNotifier::Read), &deleteNotifierLater};
    QSocketNotifier* notifier = watched.notifier.get();
    QObject::connect(notifier, &QSocketNotifier::activated, m_eventContext.get(),
                     [this, notifier, weak = watched.connection] {
                         ActiveNotifier active(notifier);
                         const Entry entry = enter();
                         if (auto connection = weak.lock())
                             serveConnection(connection);
                     });
}

// Reads once, then handles every complete frame. Bytes left in the socket make the notifier fire
// again, and hasWork() turns false when a frame closes the connection, which ends the loop.
void Apartment::serveConnection(const std::shared_ptr<Connection>& connection) {
    connection->readAvailable();
    while (connection->hasWork())
        connection->dispatchOne();
}

uint64_t Apartment::addListener(UniqueFd fd, AcceptHandler handler) {
    startLivenessResponder();  // before a peer can connect
    const Entry entry = enter();
    // Ids count up from 1 and are not reused, so an old id cannot remove a newer listener.
    const uint64_t id = m_nextListenerId++;
    Listener& listener = m_listeners[id];
    listener.fd = std::move(fd);
    listener.handler = std::move(handler);
    if (canUseEventLoop())
        watchListener(id, listener);
    else if (m_attached)
        onOwnThread([](Apartment& apartment) { apartment.attachToEventLoop(); });
    return id;
}

void Apartment::watchListener(uint64_t id, Listener& listener) {
    if (listener.notifier)
        return;
    if (!m_eventContext)
        m_eventContext = std::make_unique<QObject>();
    listener.notifier = {new QSocketNotifier(listener.fd.get(), QSocketNotifier::Read), &deleteNotifierLater};
    QSocketNotifier* notifier = listener.notifier.get();
    // The handler captures the id and not the listener, so that acceptAll can find out that the
    // listener has been removed.
    QObject::connect(notifier, &QSocketNotifier::activated, m_eventContext.get(), [this, notifier, id] {
        ActiveNotifier active(notifier);
        const Entry entry = enter();
        acceptAll(id);
    });
}

// May be called from the listener's own accept handler: acceptAll looks the id up again in each
// round, and deleteNotifierLater puts off deleting a notifier whose signal is being handled.
void Apartment::removeListener(uint64_t id) noexcept {
    const Entry entry = enter();
    m_listeners.erase(id);
}

// Accepts until acceptFrom yields no valid descriptor or the listener is gone. A peer whose
// credentials cannot be read, or who is another user, costs only its own connection; the loop goes
// on to the next one.
void Apartment::acceptAll(uint64_t listenerId) {
    for (;;) {
        const auto it = m_listeners.find(listenerId);
        if (it == m_listeners.end())
            return;
        UniqueFd fd = acceptFrom(it->second.fd.get());
        if (!fd.isValid())
            return;
        PeerCredentials peer;
        try {
            peer = peerCredentials(fd.get());
        } catch (const Error&) {
            continue;
        }
        if (!isSameUser(peer)) {
            qCWarning(lcComRemote) << "refused a connection from process" << peer.pid << "of user id" << peer.uid;
            continue;
        }
        const AcceptHandler handler = it->second.handler;  // it may remove the listener
        auto connection = addConnection(std::move(fd), Connection::Role::Incoming);
        if (handler)
            handler(connection);
    }
}

// Calls made by a visiting thread are not counted. Scopes nest: serving a call that itself calls
// out goes to 1 in dispatchOne, 2 in await and 3 in runUntil. Only the step back to 0 records the
// end time.
Apartment::CallScope::CallScope(Apartment& apartment) noexcept : m_apartment(apartment) {
    if (m_apartment.isCurrentThread())
        ++m_apartment.m_callDepth;
}

Apartment::CallScope::~CallScope() {
    if (m_apartment.isCurrentThread() && --m_apartment.m_callDepth == 0)
        m_apartment.m_callEnded = std::chrono::steady_clock::now();
}

void Apartment::serveArrived() {
    // Keeps the apartment alive while the frames handled below close connections, which may hold
    // its last other references.
    auto self = shared_from_this();
    const Entry entry = enter();
    std::vector<pollfd> fds;
    std::vector<std::weak_ptr<Connection>> polled;
    for (const auto& connection : m_connections) {
        fds.push_back(pollfd{connection->fd(), POLLIN, 0});
        polled.push_back(connection);
    }
    // A timeout of zero makes poll report what is there now without waiting.
    if (!fds.empty() && ::poll(fds.data(), nfds_t(fds.size()), 0) > 0) {
        for (size_t i = 0; i < polled.size(); ++i)
            if (fds[i].revents != 0)
                if (auto connection = polled[i].lock())
                    connection->readAvailable();
    }
    // Also handles frames that were read before this call, and those that arrive with reads made
    // by nested waits.
    while (dispatchReadFrame()) {
    }
}

// Returns right after one frame, because handling it may change m_connections and invalidate the
// loop's iterator. Connections earlier in the list go first.
bool Apartment::dispatchReadFrame() {
    for (const auto& connection : m_connections) {
        if (connection->hasWork()) {
            const auto busy = connection;  // the call may close it
            busy->dispatchOne();
            return true;
        }
    }
    return false;
}

// Each round checks done(), handles one frame already read or else polls, reads, accepts, and lets
// Qt work. The mutex stays held for the whole wait, poll included, so another thread that enters
// the apartment waits until this one has left.
bool Apartment::runUntil(const std::function<bool()>& done, std::optional<Clock::time_point> deadline) {
    auto self = shared_from_this();
    const Entry entry = enter();
    const CallScope waiting(*this);
    const bool pumpEvents = canUseEventLoop();
    if (pumpEvents && !m_attached)
        attachToEventLoop();  // the application may have been made after the first sockets
    auto lastPump = Clock::now();
    std::vector<pollfd> fds;
    std::vector<std::weak_ptr<Connection>> polled;
    std::vector<uint64_t> listeners;
    for (;;) {
        // Asked before m_shutDown, so that a reply that did arrive counts even if the same frame
        // shut the apartment down.
        if (done()) {
            scheduleDrain();
            return true;
        }
        if (m_shutDown)
            return false;
        // Frames already read come first, one at a time (each may end the wait).
        if (dispatchReadFrame())
            continue;

        fds.clear();
        polled.clear();
        listeners.clear();
        for (const auto& connection : m_connections) {
            // Room is asked for only while output waits; otherwise poll would return at once in
            // each round.
            const short events = connection->hasUnsent() ? POLLIN | POLLOUT : POLLIN;
            fds.push_back(pollfd{connection->fd(), events, 0});
            polled.push_back(connection);
        }
        for (const auto& [id, listener] : m_listeners) {
            fds.push_back(pollfd{listener.fd.get(), POLLIN, 0});
            listeners.push_back(id);
        }
        // A negative timeout lets poll wait without limit.
        int timeout = -1;
        const auto now = Clock::now();
        if (deadline) {
            if (now >= *deadline)
                return false;
            // Rounded up: with 0.4 ms left poll waits 1 ms, where rounding down to 0 would spin
            // until the deadline. If events are pumped, 250 ms left or no deadline at all both
            // become 10 ms.
            timeout = int(std::min<int64_t>(std::chrono::ceil<std::chrono::milliseconds>(*deadline - now).count(),
                                            INT32_MAX));
        }
        if (pumpEvents)
            timeout = timeout < 0 ? int(kEventPumpInterval.count()) : std::min(timeout, int(kEventPumpInterval.count()));
        if (fds.empty() && timeout < 0)
            return false;  // nothing could ever end the wait
        const int ready = ::poll(fds.data(), nfds_t(fds.size()), timeout);
        // An interrupted poll is no failure: nothing is read from revents, and the next round
        // polls again.
        if (ready < 0 && errno != EINTR) {
            qCWarning(lcComRemote) << "poll failed:" << strerror(errno);
            return false;
        }
        if (ready > 0) {
            // Connections fill the front of fds and listeners follow, so listener j sits at
            // polled.size() + j. Flags other than POLLOUT, a hang-up or error included, lead to a
            // read, which then notices the end.
            for (size_t i = 0; i < polled.size(); ++i) {
                if (fds[i].revents == 0)
                    continue;
                auto connection = polled[i].lock();
                if (connection && (fds[i].revents & POLLOUT))
                    connection->flush();
                if (connection && (fds[i].revents & ~POLLOUT))
                    connection->readAvailable();
            }
            for (size_t j = 0; j < listeners.size(); ++j)
                if (fds[polled.size() + j].revents != 0)
                    acceptAll(listeners[j]);
        }
        if (pumpEvents && Clock::now() - lastPump >= kEventPumpInterval) {
            // Socket notifiers are left out because this loop polls the apartment's sockets
            // itself; user input is left out so that it cannot start new actions in the middle of
            // a call.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
            lastPump = Clock::now();
        }
    }
}

// At most one drain is posted at a time. Without an event context there is nothing to post to, and
// the frames wait for the next runUntil or serveArrived.
void Apartment::scheduleDrain() {
    if (!m_eventContext || m_drainPosted)
        return;
    bool pending = false;
    for (const auto& connection : m_connections)
        pending = pending || connection->hasWork();
    if (!pending)
        return;
    // The socket notifier will not fire for frames already read: handle them
    // from the event loop once this call has returned.
    m_drainPosted = true;
    QMetaObject::invokeMethod(
        m_eventContext.get(),
        [weak = weak_from_this()] {
            if (auto apartment = weak.lock())
                apartment->drain();
        },
        Qt::QueuedConnection);
}

void Apartment::drain() {
    const Entry entry = enter();
    // Cleared before the work, so that a wait nested in one of these frames can post another drain
    // for what it leaves behind.
    m_drainPosted = false;
    // A copy, because handling a frame may close a connection and remove it from m_connections.
    const auto connections = m_connections;
    for (const auto& connection : connections)
        while (connection->hasWork())
            connection->dispatchOne();
}

void Apartment::notifyIdle() noexcept {
    if (m_shutDown || !m_idleObserver)
        return;
    // Called through a copy, since the observer may replace itself or shut the apartment down.
    // What it throws is logged here because close() relies on this not throwing.
    const auto observer = m_idleObserver;
    try {
        observer();
    } catch (const std::exception& e) {
        qCWarning(lcComRemote) << "idle observer failed:" << e.what();
    }
}

RemoteObject* Apartment::proxyOf(uint64_t originApartment, uint64_t originId) const noexcept {
    const Entry entry = enter();
    const auto it = m_proxiesByOrigin.find({originApartment, originId});
    return it == m_proxiesByOrigin.end() ? nullptr : it->second;
}

// Replaces an entry for the same origin. That happens when importObject finds a proxy whose
// connection has closed and makes a new one.
void Apartment::addProxy(RemoteObject& proxy) {
    const Entry entry = enter();
    m_proxiesByOrigin[{proxy.originApartment(), proxy.originId()}] = &proxy;
}

// The entry goes only if it still names this proxy: an old proxy that ends late must not remove
// the one that took its place.
void Apartment::removeProxy(RemoteObject& proxy) noexcept {
    const Entry entry = enter();
    const auto it = m_proxiesByOrigin.find({proxy.originApartment(), proxy.originId()});
    if (it != m_proxiesByOrigin.end() && it->second == &proxy)
        m_proxiesByOrigin.erase(it);
}

// Gives null when the remembered connection has closed or no longer exists; the stale entry stays
// until setClassConnection overwrites it.
std::shared_ptr<Connection> Apartment::classConnection(const Guid& clsid) const {
    const Entry entry = enter();
    const auto it = m_classConnections.find(clsid);
    if (it == m_classConnections.end())
        return {};
    auto connection = it->second.lock();
    return connection && connection->isOpen() ? connection : nullptr;
}

void Apartment::setClassConnection(const Guid& clsid, const std::shared_ptr<Connection>& connection) {
    const Entry entry = enter();
    m_classConnections[clsid] = connection;
}

// Can be repeated, since sockets that have a notifier are skipped. Without a usable event loop
// m_attached stays false, and a later runUntil tries again.
void Apartment::attachToEventLoop() {
    const Entry entry = enter();
    if (!canUseEventLoop())
        return;
    m_attached = true;
    for (auto& [fd, watched] : m_watched)
        watch(watched, fd);
    for (auto& [id, listener] : m_listeners)
        watchListener(id, listener);
}

void Apartment::shutdown() noexcept {
    const Entry entry = enter();
    if (m_shutDown)
        return;
    // Set before the connections close: their notifyIdle calls then do nothing, and a runUntil
    // further up the stack ends.
    m_shutDown = true;
    m_classProvider = {};
    m_idleObserver = {};
    m_listeners.clear();
    // close() calls forget(), which edits m_connections, so the loop walks a copy.
    const auto connections = m_connections;
    for (const auto& connection : connections)
        connection->close();
    m_connections.clear();
    m_watched.clear();
    m_classConnections.clear();
}

// Runs on the ending thread, from the holder's destructor, while its notifiers can still be
// deleted directly.
void Apartment::threadEnded() noexcept {
    const Entry entry = enter();
    m_classProvider = {};
    m_idleObserver = {};
    m_listeners.clear();
    const auto connections = m_connections;
    for (const auto& connection : connections)
        if (connection->role() == Connection::Role::Incoming || connection->proxyCount() == 0)
            connection->close();
    // The notifiers belong to the ending thread; whoever enters from now on polls.
    for (auto& [fd, watched] : m_watched) {
        watched.notifier.reset();
        watched.writeNotifier.reset();
    }
    m_eventContext.reset();
    m_drainPosted = false;
    m_attached = false;
    // The default id matches no running thread, so isCurrentThread() is false everywhere from now
    // on, and the threads that still use the proxies take the polling path.
    m_thread = std::thread::id();
    if (m_connections.empty())
        shutdown();
}

}  // namespace com::remote
