#pragma once

#include "com/remote/livenessprobe.h"
#include "com/remote/unixsocket.h"
#include "com/remote/wireformat.h"

#include "com/dispatchable.h"
#include "com/guid.h"
#include "com/variant.h"

#include <QStringList>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace com::remote {

class Apartment;
class RemoteObject;

using Clock = std::chrono::steady_clock;

// One socket to a peer process: the calls both ways over it, the objects of
// this apartment the peer holds (with their remote counts) and the proxies of
// the peer's objects.
//
// A peer that ends (EOF, reset), sends a malformed message or leaves too much
// unread closes the connection: waiting calls fail with RPC_E_DISCONNECTED at
// once, the references the peer held are released, and its proxies fail from
// then on. Frames not yet written when it closes are dropped. A peer process
// that stops answering its liveness checks while a request waits (or a
// request that outlives the thread's CallDeadline) fails the request with
// RPC_E_TIMEOUT and closes the connection the same way.
//
// Its requests and its input are used by one thread at a time: each enters
// its apartment (Apartment::enter), so that proxies serve any thread.
class Connection final : public std::enable_shared_from_this<Connection>, public ObjectMarshaller {
public:
    // Outgoing: opened by this side to reach a server; closed when nothing
    // crosses it any more. Incoming: accepted; closed when the peer closes.
    enum class Role { Outgoing, Incoming };

    Connection(Apartment& apartment, UniqueFd fd, Role role, PeerCredentials peer);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int fd() const noexcept { return m_fd.get(); }
    bool isOpen() const noexcept { return m_open; }
    Role role() const noexcept { return m_role; }
    const PeerCredentials& peer() const noexcept { return m_peer; }
    Apartment& apartment() const noexcept { return *m_apartment; }

    // Input: reads what the socket holds (once), then frames are handled one
    // at a time. hasWork: a complete frame is buffered, or the end is to be acted on.
    void readAvailable();
    bool hasWork() const noexcept;
    void dispatchOne();

    // Output: frames wait in order until the socket takes them, so that a
    // peer that does not read holds up nobody else. flush writes what the
    // socket accepts now (when it reports room); a peer that leaves more than
    // one largest message unread is closed.
    bool hasUnsent() const noexcept { return !m_out.empty(); }
    void flush() noexcept;

    // Requests; each waits for its reply while serving what comes in.
    Variant call(uint64_t objectId, const MemberName* name, DispId id, InvokeKind kind, std::span<Variant> args);
    DispId lookupName(uint64_t objectId, QStringView name);
    QString typeName(uint64_t objectId);
    // Whether the peer's object answers the interface id.
    bool queryInterface(uint64_t objectId, const Guid& iid);
    Ptr<Dispatchable> create(const Guid& clsid);
    // Nothing when the peer has no such object; RPC_E_TIMEOUT past the deadline.
    Ptr<Dispatchable> getActive(const QString& name, Clock::time_point deadline);
    // For the first connection of a started server: true once it said Ready,
    // false when it closed or the deadline passed.
    bool waitUntilReady(Clock::time_point deadline);
    // Tells the client that started this server that it is ready.
    void sendReady();

    void close() noexcept;

    // Answers the peer's GetActive requests (Nothing without one).
    void setActiveObjectLookup(std::function<Ptr<Dispatchable>(QStringView name)> lookup) {
        m_activeLookup = std::move(lookup);
    }

    ObjectRef exportObject(const Ptr<Dispatchable>& object) override;
    Ptr<Dispatchable> importObject(const ObjectRef& ref) override;

    // A proxy of this connection went, with the references it had received.
    void proxyGone(uint64_t id, uint64_t references) noexcept;
    size_t proxyCount() const noexcept { return m_proxies.size(); }
    size_t heldByPeerCount() const noexcept { return m_heldByPeer.size(); }

private:
    struct PendingCall {
        uint32_t id = 0;
        bool done = false;
        Variant result;
        std::optional<Error> error;
        QStringList mistakes;        // the caller's mistakes the server recorded while serving it
        std::vector<uint8_t> byRef;  // of the arguments sent
        std::vector<std::pair<uint32_t, Variant>> byRefValues;
    };
    class ExportJournal;

    uint32_t nextCallId() noexcept { return ++m_lastCallId; }
    // Sends the request and waits for its reply; false when the deadline passed. A peer that
    // stops answering, or the thread's CallDeadline, ends it with RPC_E_TIMEOUT.
    bool await(std::vector<char> frame, PendingCall& call, std::optional<Clock::time_point> deadline);
    // The request is given up: the connection closes and RPC_E_TIMEOUT is raised.
    [[noreturn]] void abandon(const char* why);
    // Closed, or the peer's end of the socket is: the peer process is gone.
    bool peerHasEnded() const noexcept;
    // One try of call(); a server that turns it away as busy raises RPC_E_SERVERCALL_RETRYLATER.
    Variant callOnce(uint64_t objectId, const MemberName* name, DispId id, InvokeKind kind, std::span<Variant> args);
    Ptr<Dispatchable> objectResult(PendingCall& call);
    // Writes the frame, or what the socket takes of it, and queues the rest
    // behind what waits already; raises RPC_E_DISCONNECTED once closed.
    void send(std::vector<char> frame);
    void sendRelease(uint64_t id, uint64_t count) noexcept;
    // Write what the socket takes now; false when the socket failed.
    bool writeSome(const std::vector<char>& bytes, size_t& written) noexcept;
    bool writeQueued() noexcept;
    void closeIfIdle() noexcept;

    void compactInput() noexcept;  // the unhandled bytes to the buffer's start
    void makeRoomToRead();
    std::vector<char> takeFrame(size_t size);
    // frame: the received bytes the reader reads, for a handler to free early.
    void handleFrame(FrameKind kind, WireReader& reader, std::vector<char>& frame);
    void serveCall(WireReader& reader, std::vector<char>& frame);
    void serveLookupName(WireReader& reader);
    void serveTypeName(WireReader& reader);
    void serveQueryInterface(WireReader& reader);
    void serveCreate(WireReader& reader);
    void serveGetActive(WireReader& reader);
    void takeReply(WireReader& reader);
    void takeRelease(WireReader& reader);
    // The object a request names, if the peer holds it.
    Ptr<Dispatchable> heldObject(uint64_t id) const;
    void reply(uint32_t callId, const Variant& result, const std::optional<Error>& error,
               std::span<const uint8_t> byRef = {}, std::span<const Variant> values = {},
               const QStringList& mistakes = {}) noexcept;

    std::shared_ptr<Apartment> m_apartment;  // kept for proxies that outlive the thread's apartment
    UniqueFd m_fd;
    Role m_role;
    PeerCredentials m_peer;
    bool m_open = true;
    bool m_peerEnded = false;
    bool m_ready = false;
    std::optional<LivenessProbe> m_liveness;  // made by the first request that waits long

    std::vector<char> m_in;
    size_t m_inBegin = 0;
    size_t m_inEnd = 0;

    std::deque<std::vector<char>> m_out;
    size_t m_outSent = 0;  // of the first frame
    size_t m_unsent = 0;   // bytes queued and not yet written

    uint32_t m_lastCallId = 0;
    std::unordered_map<uint32_t, PendingCall*> m_pending;
    std::unordered_map<uint64_t, uint64_t> m_heldByPeer;  // export id -> references
    std::unordered_map<uint64_t, RemoteObject*> m_proxies;  // observers; a proxy removes itself
    std::vector<uint64_t>* m_journal = nullptr;
    std::function<Ptr<Dispatchable>(QStringView)> m_activeLookup;
};

}  // namespace com::remote
