/*
 * Carries calls, replies and object references over one socket, in both directions. Bytes read by
 * readAvailable collect in m_in; dispatchOne takes out one frame and passes it to the method for
 * its kind. Requests of our own are entered in m_pending and awaited through the apartment's
 * runUntil, which serves the peer's requests meanwhile, so calls can nest. Output is written at
 * once or queued in m_out. References are counted in m_heldByPeer for our objects and through
 * m_proxies for the peer's, and close() gives back what the peer held. Code that may lead to
 * close() keeps a shared pointer to the connection.
 */
#include "com/remote/connection.h"

#include "com/remote/apartment.h"
#include "com/remote/busycalls.h"
#include "com/remote/peerliveness.h"
#include "com/remote/remotelog.h"
#include "com/remote/remoteobject.h"
#include "com/remote/rpcerrors.h"

#include "com/callermistakes.h"
#include "com/hresult.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace com::remote {

namespace {

// The least room offered for a read, and the size above which a frame gets a buffer of its own.
constexpr size_t kReadChunk = 64 * 1024;
// A peer may leave one message of the largest size unread, no more.
constexpr size_t kMaxUnsent = sizeof(uint32_t) + kMaxFrameLength;
// How soon a call the server turned away as busy goes again.
constexpr auto kBusyRetryPause = std::chrono::milliseconds(50);

// Accepts exactly one kind; a combination of several is refused.
bool isInvokeKind(uint16_t bits) {
    return bits == uint16_t(InvokeKind::Method) || bits == uint16_t(InvokeKind::PropertyGet) ||
           bits == uint16_t(InvokeKind::PropertyLet) || bits == uint16_t(InvokeKind::PropertySet);
}

// What a served call raised, as it travels back.
Error currentExceptionAsError() {
    // Works only inside a catch block, where the bare throw raises the current exception again;
    // elsewhere it would end the process.
    try {
        throw;
    } catch (const Error& e) {
        return e;
    } catch (const std::bad_alloc&) {
        return Error(E_OUTOFMEMORY);
    } catch (const std::exception& e) {
        return Error(E_FAIL, QString(), QString::fromUtf8(e.what()));
    } catch (...) {
        return Error(E_FAIL);
    }
}

}  // namespace

Error disconnectedError() { return Error(RPC_E_DISCONNECTED); }

Error serverUnavailableError() { return Error(RPC_E_SERVER_UNAVAILABLE); }

// Records the references exported while one frame is written, so that a frame
// that is never sent takes them back.
class Connection::ExportJournal {
public:
    // While the journal lives, exportObject adds to it the id of each reference it hands out.
    explicit ExportJournal(Connection& connection) : m_connection(connection) { m_connection.m_journal = &m_ids; }
    // Without a commit, the references are taken back. An id is listed once per reference, so an
    // object written twice into the frame gives back two, and the peer's count and the export
    // table go down together.
    ~ExportJournal() {
        m_connection.m_journal = nullptr;
        for (uint64_t id : m_ids) {
            auto held = m_connection.m_heldByPeer.find(id);
            if (held != m_connection.m_heldByPeer.end() && --held->second == 0)
                m_connection.m_heldByPeer.erase(held);
            m_connection.m_apartment->exports().release(id, 1);
        }
    }
    // The finished frame carries the references: from here on m_heldByPeer accounts for them,
    // until the peer releases them or the connection closes.
    void commit() noexcept { m_ids.clear(); }

private:
    Connection& m_connection;
    std::vector<uint64_t> m_ids;
};

Connection::Connection(Apartment& apartment, UniqueFd fd, Role role, PeerCredentials peer)
    : m_apartment(apartment.shared_from_this()), m_fd(std::move(fd)), m_role(role), m_peer(peer) {}

Connection::~Connection() = default;

// ---- input ----

void Connection::compactInput() noexcept {
    // The unread bytes lie from m_inBegin up to m_inEnd. With 100 and 130 the 30 bytes move to the
    // front and the marks become 0 and 30. The ranges may overlap; copying forward to a lower
    // place allows that.
    if (m_inBegin == 0)
        return;
    std::copy(m_in.begin() + ptrdiff_t(m_inBegin), m_in.begin() + ptrdiff_t(m_inEnd), m_in.begin());
    m_inEnd -= m_inBegin;
    m_inBegin = 0;
}

// A frame larger than a read chunk is read alone into a buffer of its exact
// size, allocated once; dispatchOne then takes that buffer over.
void Connection::makeRoomToRead() {
    // Everything read has been handled, so the buffer starts over, and one above 256 KiB is given
    // back rather than kept for the life of the connection.
    if (m_inBegin == m_inEnd) {
        m_inBegin = m_inEnd = 0;
        if (m_in.size() > 4 * kReadChunk)
            m_in = {};  // what a large frame left
    }
    // Stays 0 while the length is not known yet. The length does not count its own four bytes: a
    // frame that starts at 10 with length 100000 ends at 100014.
    size_t frameEnd = 0;
    if (m_inEnd - m_inBegin >= sizeof(uint32_t)) {
        uint32_t length;
        std::memcpy(&length, m_in.data() + m_inBegin, sizeof length);
        if (length <= kMaxFrameLength)  // else dispatchOne reports it
            frameEnd = m_inBegin + sizeof length + length;
    }
    // The frame is incomplete and larger than a chunk. The buffer is made to end where the frame
    // ends, so recv cannot pick up bytes of the next frame and takeFrame can hand over the whole
    // buffer.
    if (frameEnd > m_inEnd && frameEnd - m_inBegin > kReadChunk) {
        frameEnd -= m_inBegin;
        compactInput();
        // Later reads of the same frame find the size right and allocate nothing. Reserving first
        // keeps assign and resize to a single allocation.
        if (m_in.size() != frameEnd) {
            std::vector<char> exact;
            exact.reserve(frameEnd);
            exact.assign(m_in.begin(), m_in.begin() + ptrdiff_t(m_inEnd));
            exact.resize(frameEnd);
            m_in = std::move(exact);
        }
        return;
    }
    // The rest is moved only when more than half the buffer has been consumed, so that a run of
    // small frames is not copied after each one.
    if (m_inBegin > m_in.size() / 2)
        compactInput();
    // Leaves at least one chunk free. A read of zero bytes would return 0, which readAvailable
    // takes for the end of the peer.
    if (m_in.size() - m_inEnd < kReadChunk)
        m_in.resize(m_inEnd + kReadChunk);
}

// Does a single recv that does not block, and handles nothing itself: callers go on with hasWork()
// and dispatchOne().
void Connection::readAvailable() {
    const Apartment::Entry entry = m_apartment->enter();
    if (!m_open || m_peerEnded)
        return;
    makeRoomToRead();
    ssize_t n;
    do
        n = ::recv(m_fd.get(), m_in.data() + m_inEnd, m_in.size() - m_inEnd, MSG_DONTWAIT);
    while (n < 0 && errno == EINTR);
    if (n > 0)
        m_inEnd += size_t(n);
    else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
        m_peerEnded = true;  // the frames already here are still handled
}

bool Connection::hasWork() const noexcept {
    if (!m_open)
        return false;
    // An ended peer counts as work until the connection is closed, so that the loops call
    // dispatchOne, which uses up the remaining frames and then closes.
    if (m_peerEnded)
        return true;
    try {
        return peekFrame(std::span<const char>(m_in.data() + m_inBegin, m_inEnd - m_inBegin)).has_value();
    } catch (const WireFormatError&) {
        return true;  // dispatchOne reports it
    }
}

// Handles at most one frame. Exceptions stop here and close the connection, so they reach neither
// the event loop nor an unrelated call that is waiting further up the stack.
void Connection::dispatchOne() {
    const Apartment::Entry entry = m_apartment->enter();
    if (!m_open)
        return;
    // Handling the frame may drop the last other reference to this connection.
    auto self = shared_from_this();
    const Apartment::CallScope serving(*m_apartment);
    try {
        const auto header = peekFrame(std::span<const char>(m_in.data() + m_inBegin, m_inEnd - m_inBegin));
        // No complete frame is left. If the peer has ended, the rest of a partial one can no
        // longer arrive, and the connection closes.
        if (!header) {
            if (m_peerEnded)
                close();
            return;
        }
        // Handling may read into the buffer again: the frame is taken out first.
        std::vector<char> frame = takeFrame(header->size);
        WireReader reader{std::span<const char>(frame).subspan(kFrameHeaderSize)};
        handleFrame(header->kind, reader, frame);
    } catch (const WireFormatError& e) {
        qCWarning(lcComRemote) << "closing the connection to process" << m_peer.pid << "after a malformed message:"
                               << e.what();
        close();
    } catch (const std::exception& e) {
        qCWarning(lcComRemote) << "closing the connection to process" << m_peer.pid << ":" << e.what();
        close();
    }
}

// The size comes from peekFrame and includes the header. A buffer that holds exactly this frame is
// moved out; otherwise the bytes are copied and m_inBegin moves past them.
std::vector<char> Connection::takeFrame(size_t size) {
    if (m_inBegin == 0 && m_inEnd == size && m_in.size() == size) {
        m_inEnd = 0;
        return std::exchange(m_in, {});  // a large frame, read alone
    }
    std::vector<char> frame(m_in.begin() + ptrdiff_t(m_inBegin), m_in.begin() + ptrdiff_t(m_inBegin + size));
    m_inBegin += size;
    return frame;
}

void Connection::handleFrame(FrameKind kind, WireReader& reader, std::vector<char>& frame) {
    switch (kind) {
    case FrameKind::Call: serveCall(reader, frame); return;
    case FrameKind::Reply: takeReply(reader); return;
    case FrameKind::LookupName: serveLookupName(reader); return;
    case FrameKind::TypeName: serveTypeName(reader); return;
    case FrameKind::QueryInterface: serveQueryInterface(reader); return;
    case FrameKind::Release: takeRelease(reader); return;
    case FrameKind::Create: serveCreate(reader); return;
    case FrameKind::GetActive: serveGetActive(reader); return;
    case FrameKind::Ready: {
        // The started server names its process: a socket pair records only the one that made it.
        const auto pid = pid_t(reader.u32());
        reader.expectEnd();
        // Only the first Ready on the side that started the peer changes the process id. A
        // liveness probe made for the earlier id is dropped; await makes a new one when it needs
        // it.
        if (m_role == Role::Outgoing && !m_ready) {
            m_peer.pid = pid;
            m_liveness.reset();
        }
        m_ready = true;
        return;
    }
    }
    malformed("unknown message kind");
}

// ---- serving the peer's requests ----

Ptr<Dispatchable> Connection::heldObject(uint64_t id) const {
    // The peer reaches only objects it holds references to over this connection. An id exported to
    // another peer is not found here, although it is in the export table.
    return m_heldByPeer.contains(id) ? m_apartment->exports().find(id) : Ptr<Dispatchable>();
}

// Reads the fields in the order callOnce writes them, and decodes the whole message before
// anything runs, so a malformed call has no effect on the target.
void Connection::serveCall(WireReader& reader, std::vector<char>& frame) {
    const uint32_t callId = reader.u32();
    const uint64_t objectId = reader.u64();
    const uint16_t kindBits = reader.u16();
    if (!isInvokeKind(kindBits))
        malformed("bad invoke kind");
    const uint8_t byName = reader.u8();
    if (byName > 1)
        malformed("bad call form");
    QString name;
    DispId dispId = kDispIdUnknown;
    if (byName)
        name = reader.string();
    else
        dispId = reader.i32();
    const uint32_t count = reader.u32();
    // Checked before the vectors are made, so that a false count cannot ask for a huge allocation:
    // with 30 bytes left, at most 10 arguments are accepted.
    if (count > reader.remaining() / 3)  // a flag and a type code at least per argument
        malformed("argument count beyond the message");
    std::vector<uint8_t> byRef(count);
    std::vector<Variant> values(count);
    for (uint32_t i = 0; i < count; ++i) {
        byRef[i] = reader.u8();
        if (byRef[i] > 1)
            malformed("bad argument flags");
        values[i] = reader.variant(this);
    }
    reader.expectEnd();
    // Swapping with an empty vector frees the memory, which clear() would keep. The reader looks
    // into these bytes and must not be used after this.
    std::vector<char>().swap(frame);  // decoded: its bytes need not wait for the call

    // Values passed by value move into the call (a shared array would be
    // copied on its first write); by-reference ones stay for the reply.
    std::vector<Variant> args(count);
    // By-reference arguments refer to the elements of values, so that vector must keep its size
    // and place until the reply is written.
    for (uint32_t i = 0; i < count; ++i)
        args[i] = byRef[i] ? Variant::byRef(values[i]) : std::move(values[i]);
    Variant result;
    std::optional<Error> error;
    // The caller's mistakes go back to the caller with the answer.
    mistakes::Capture mistakes;
    // The target is not looked up and the member does not run, so the client can send the same
    // call again.
    if (incomingCallRejected()) {
        error = Error(RPC_E_SERVERCALL_RETRYLATER);
    } else if (Ptr<Dispatchable> target = heldObject(objectId)) {
        try {
            // target holds a reference of its own, so the object outlives a release that arrives
            // while the member runs.
            const auto kind = static_cast<InvokeKind>(kindBits);
            result = byName ? target->invoke(MemberName(name), kind, args) : target->invoke(dispId, kind, args);
        } catch (...) {
            error = currentExceptionAsError();
        }
    } else {
        error = disconnectedError();
    }
    // values now holds what the member stored in its by-reference arguments. They go back even
    // when the call failed.
    reply(callId, result, error, byRef, values, mistakes.takeLines());
}

void Connection::serveLookupName(WireReader& reader) {
    const uint32_t callId = reader.u32();
    const uint64_t objectId = reader.u64();
    const QString name = reader.string();
    reader.expectEnd();
    Variant result;
    std::optional<Error> error;
    if (Ptr<Dispatchable> target = heldObject(objectId)) {
        try {
            // The id travels as an ordinary value, which lookupName turns back into a number.
            result = Variant(target->dispatchId(name));
        } catch (...) {
            error = currentExceptionAsError();
        }
    } else {
        error = disconnectedError();
    }
    reply(callId, result, error);
}

void Connection::serveTypeName(WireReader& reader) {
    const uint32_t callId = reader.u32();
    const uint64_t objectId = reader.u64();
    reader.expectEnd();
    Variant result;
    std::optional<Error> error;
    if (Ptr<Dispatchable> target = heldObject(objectId)) {
        try {
            result = Variant(target->typeName());
        } catch (...) {
            error = currentExceptionAsError();
        }
    } else {
        error = disconnectedError();
    }
    reply(callId, result, error);
}

void Connection::serveQueryInterface(WireReader& reader) {
    const uint32_t callId = reader.u32();
    const uint64_t objectId = reader.u64();
    const Guid iid = reader.guid();
    reader.expectEnd();
    Variant result;
    std::optional<Error> error;
    if (Ptr<Dispatchable> target = heldObject(objectId))
        result = Variant(target->queryInterface(iid) != nullptr);
    else
        error = disconnectedError();
    reply(callId, result, error);
}

void Connection::serveCreate(WireReader& reader) {
    const uint32_t callId = reader.u32();
    const Guid clsid = reader.guid();
    reader.expectEnd();
    Variant result;
    std::optional<Error> error;
    try {
        // Empty when no provider was set, and emptied by shutdown() and threadEnded(), so a
        // creation request that comes too late gets an error rather than an object.
        const auto& provider = m_apartment->classProvider();
        if (!provider)
            throw Error(CO_E_SERVER_STOPPING);
        result = Variant(provider(clsid, *this));
    } catch (...) {
        error = currentExceptionAsError();
    }
    reply(callId, result, error);
}

void Connection::serveGetActive(WireReader& reader) {
    const uint32_t callId = reader.u32();
    const QString name = reader.string();
    reader.expectEnd();
    // A name that cannot be looked up because there is no lookup function answers with no object,
    // not with an error.
    Variant result = Variant::nothing();
    std::optional<Error> error;
    try {
        if (m_activeLookup)
            result = Variant(m_activeLookup(name));
    } catch (...) {
        error = currentExceptionAsError();
    }
    reply(callId, result, error);
}

void Connection::reply(uint32_t callId, const Variant& result, const std::optional<Error>& error,
                       std::span<const uint8_t> byRef, std::span<const Variant> values,
                       const QStringList& mistakes) noexcept {
    // The call just served may have closed the connection.
    if (!m_open)
        return;
    std::vector<char> frame;
    try {
        ExportJournal journal(*this);
        WireWriter writer(FrameKind::Reply);
        writer.u32(callId);
        // The mark is added to the status byte only when there are lines, so takeReply knows
        // whether to expect them.
        const uint8_t marked = mistakes.isEmpty() ? 0 : kReplyMarksMistakes;
        if (error) {
            writer.u8(kReplyError | marked);
            writer.error(*error);
        } else {
            writer.u8(kReplyResult | marked);
            writer.variant(result, this);
        }
        if (marked) {
            writer.u32(uint32_t(mistakes.size()));
            for (const QString& line : mistakes)
                writer.string(line);
        }
        // The flags are 0 or 1, so their sum is the number of by-reference arguments. Flags 1, 0,
        // 1 write a count of 2, then index 0 with its value and index 2 with its value.
        uint32_t count = 0;
        for (uint8_t flag : byRef)
            count += flag;
        writer.u32(count);
        for (size_t i = 0; i < byRef.size(); ++i) {
            if (byRef[i]) {
                writer.u32(uint32_t(i));
                writer.variant(values[i], this);
            }
        }
        frame = writer.finish();
        journal.commit();
    } catch (...) {
        // What cannot travel back fails the call instead.
        try {
            // By now the journal has gone out of scope and taken back the references of the
            // unfinished frame. This reply starts afresh with the error alone and no by-reference
            // values.
            WireWriter writer(FrameKind::Reply);
            writer.u32(callId);
            writer.u8(1);
            writer.error(currentExceptionAsError());
            writer.u32(0);
            frame = writer.finish();
        } catch (...) {
            // Not even the error could be written. Closing ends the peer's wait, which would
            // otherwise go on for a reply that never comes.
            close();
            return;
        }
    }
    try {
        send(std::move(frame));
    } catch (...) {
    }
}

void Connection::takeRelease(WireReader& reader) {
    const uint64_t id = reader.u64();
    const uint32_t count = reader.u32();
    reader.expectEnd();
    auto held = m_heldByPeer.find(id);
    // Checked against this connection's own count, so a peer cannot release references that others
    // hold. If it holds 3 and releases 2, 1 is left; releasing 2 more is malformed.
    if (count == 0 || held == m_heldByPeer.end() || held->second < count)
        malformed("release of references the peer does not hold");
    held->second -= count;
    if (held->second == 0)
        m_heldByPeer.erase(held);
    // Releasing may destroy the object and run its code, and closeIfIdle may close the connection;
    // self keeps it alive through both.
    auto self = shared_from_this();
    m_apartment->exports().release(id, count);
    closeIfIdle();
}

void Connection::takeReply(WireReader& reader) {
    const uint32_t callId = reader.u32();
    const auto pending = m_pending.find(callId);
    PendingCall* call = pending == m_pending.end() ? nullptr : pending->second;
    // A reply to a call given up (past its deadline) is still read, so that
    // the references it carries are accounted for and released.
    PendingCall dropped;
    PendingCall& target = call ? *call : dropped;
    const uint8_t status = reader.u8();
    // The mark for mistakes is masked out first, so that result and error are recognised with or
    // without it.
    if ((status & ~kReplyMarksMistakes) == kReplyResult)
        target.result = reader.variant(this);
    else if ((status & ~kReplyMarksMistakes) == kReplyError)
        target.error = reader.error();
    else
        malformed("bad reply status");
    if (status & kReplyMarksMistakes) {
        const uint32_t lines = reader.u32();
        if (lines > reader.remaining() / sizeof(uint32_t))
            malformed("mistake count beyond the message");
        for (uint32_t i = 0; i < lines; ++i)
            target.mistakes.append(reader.string());
    }
    const uint32_t count = reader.u32();
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t index = reader.u32();
        // The index must name an argument that this call passed by reference; callOnce relies on
        // that when it indexes args. A reply to a dropped call has no flags to compare with.
        if (call && (index >= call->byRef.size() || !call->byRef[index]))
            malformed("a value for an argument not passed by reference");
        Variant value = reader.variant(this);
        target.byRefValues.emplace_back(index, std::move(value));
    }
    reader.expectEnd();
    if (call) {
        // Taken off the list first, so that a second reply with the same id is not matched to this
        // call. done comes last because await watches it.
        m_pending.erase(pending);
        call->done = true;
    }
}

// ---- requests of our own ----

bool Connection::peerHasEnded() const noexcept {
    if (!m_open || m_peerEnded)
        return true;
    // A poll that does not wait and consumes no data. It sees that the peer has closed even if
    // frames from it are still unread; hang-up and error are reported without being asked for.
    pollfd probe{m_fd.get(), POLLRDHUP, 0};
    int n;
    do
        n = ::poll(&probe, 1, 0);
    while (n < 0 && errno == EINTR);
    return n > 0 && (probe.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

// Returns true once the call is done, which includes a close() that filled in an error, so callers
// must look at pending.error. False means that the deadline passed or the apartment could not go
// on waiting. The caller must already have entered the apartment.
bool Connection::await(std::vector<char> frame, PendingCall& call, std::optional<Clock::time_point> deadline) {
    auto self = shared_from_this();
    // A request to a peer that has already gone never left: the server is unavailable. One that
    // was on its way when the peer went fails RPC_E_DISCONNECTED.
    if (peerHasEnded())
        throw serverUnavailableError();
    m_pending.emplace(call.id, &call);
    // m_pending points at a PendingCall on the caller's stack, so the entry has to go on every way
    // out, exceptions included. If takeReply or close() has removed it already, the erase finds
    // nothing.
    struct Unregister {
        Connection& connection;
        uint32_t id;
        ~Unregister() { connection.m_pending.erase(id); }
    } unregister{*this, call.id};
    try {
        send(std::move(frame));
    } catch (const Error&) {
        throw serverUnavailableError();
    }
    const auto done = [&call] { return call.done; };
    // The two limits end differently: past deadline the method returns false and leaves the
    // connection open, while past the caller's own limit abandon() closes it and throws.
    const std::optional<Clock::time_point> callerDeadline = CallDeadline::current();
    const Apartment::CallScope waiting(*m_apartment);  // one call awaited, across the steps
    for (;;) {
        // The wait goes in steps of the liveness interval, so that a stopped peer is noticed.
        Clock::time_point step = Clock::now() + LivenessProbe::interval();
        if (deadline)
            step = std::min(step, *deadline);
        if (callerDeadline)
            step = std::min(step, *callerDeadline);
        if (m_apartment->runUntil(done, step))
            return true;
        const Clock::time_point now = Clock::now();
        if (call.done)
            return true;
        if (deadline && now >= *deadline)
            return false;
        // Back before the step was over without a reply: the wait ended for another reason, such
        // as a shutdown or a failed poll, and another round would not help.
        if (now < step || !m_open)
            return false;  // the apartment cannot wait any more
        if (callerDeadline && now >= *callerDeadline)
            abandon("the caller's time for it ran out");
        // Made only after a whole step without an answer, so calls that are answered quickly do
        // not pay for a probe. It is kept for later waits.
        if (!m_liveness)
            m_liveness.emplace(m_peer.pid);
        if (!m_liveness->answers(now))
            abandon("the process stopped answering");
    }
}

// Does not return. Closing also ends the other calls that wait on this connection, with a
// disconnected error; the call given up here gets the timeout instead.
void Connection::abandon(const char* why) {
    qCWarning(lcComRemote) << "a call to process" << m_peer.pid << "is given up:" << why;
    close();
    throw Error(RPC_E_TIMEOUT, QStringLiteral("com.remote"),
                QStringLiteral("The process %1 did not answer in time").arg(m_peer.pid));
}

Variant Connection::call(uint64_t objectId, const MemberName* name, DispId id, InvokeKind kind,
                         std::span<Variant> args) {
    const Apartment::Entry entry = m_apartment->enter();
    // Set once, before the first try. With a timeout of 120 ms and answers that take no time,
    // tries go out at 0, 50, 100 and 120 ms, and the last refusal becomes RPC_E_CALL_REJECTED.
    // With 0 the first refusal is final.
    const Clock::time_point busyDeadline = Clock::now() + serverBusyTimeout();
    for (;;) {
        try {
            return callOnce(objectId, name, id, kind, args);
        } catch (const Error& e) {
            // Only this error is tried again, because serveCall gives it before the member has
            // run.
            if (e.number() != RPC_E_SERVERCALL_RETRYLATER)
                throw;
            if (Clock::now() >= busyDeadline)
                throw Error(RPC_E_CALL_REJECTED);
        }
        auto self = shared_from_this();
        const Clock::time_point next = std::min(Clock::now() + kBusyRetryPause, busyDeadline);
        // The pause serves incoming calls and ends early if the connection closes; the next try
        // then fails as server unavailable.
        m_apartment->runUntil([this] { return !m_open; }, next);
    }
}

Variant Connection::callOnce(uint64_t objectId, const MemberName* name, DispId id, InvokeKind kind,
                             std::span<Variant> args) {
    PendingCall pending;
    pending.id = nextCallId();
    pending.byRef.resize(args.size());
    std::vector<char> frame;
    {
        // The block ends the journal before the wait begins. Calls served during the wait write
        // frames of their own, and their references must not be noted under this one.
        ExportJournal journal(*this);
        WireWriter writer(FrameKind::Call);
        writer.u32(pending.id);
        writer.u64(objectId);
        writer.u16(static_cast<uint16_t>(kind));
        if (name) {
            writer.u8(1);
            writer.string(name->view().toString());
        } else {
            writer.u8(0);
            writer.i32(id);
        }
        writer.u32(static_cast<uint32_t>(args.size()));
        for (size_t i = 0; i < args.size(); ++i) {
            // Remembered so that takeReply can check which arguments the reply may change.
            pending.byRef[i] = args[i].isByRef() ? 1 : 0;
            writer.u8(pending.byRef[i]);
            writer.variant(args[i], this);
        }
        frame = writer.finish();
        journal.commit();
    }
    if (!await(std::move(frame), pending, std::nullopt))
        throw disconnectedError();
    for (const QString& line : pending.mistakes)
        mistakes::recordFromPeer(line);
    // Assigned before the error is thrown, so that the caller sees what the member had stored
    // before it failed.
    for (auto& [index, value] : pending.byRefValues)
        args[index].assign(std::move(value));
    if (pending.error)
        throw *pending.error;
    return std::move(pending.result);
}

// No journal is needed here, since the request carries no object references.
DispId Connection::lookupName(uint64_t objectId, QStringView name) {
    const Apartment::Entry entry = m_apartment->enter();
    PendingCall pending;
    pending.id = nextCallId();
    WireWriter writer(FrameKind::LookupName);
    writer.u32(pending.id);
    writer.u64(objectId);
    writer.string(name.toString());
    if (!await(writer.finish(), pending, std::nullopt))
        throw disconnectedError();
    if (pending.error)
        throw *pending.error;
    return pending.result.toLong();
}

QString Connection::typeName(uint64_t objectId) {
    const Apartment::Entry entry = m_apartment->enter();
    PendingCall pending;
    pending.id = nextCallId();
    WireWriter writer(FrameKind::TypeName);
    writer.u32(pending.id);
    writer.u64(objectId);
    if (!await(writer.finish(), pending, std::nullopt))
        throw disconnectedError();
    if (pending.error)
        throw *pending.error;
    return pending.result.toString();
}

bool Connection::queryInterface(uint64_t objectId, const Guid& iid) {
    const Apartment::Entry entry = m_apartment->enter();
    PendingCall pending;
    pending.id = nextCallId();
    WireWriter writer(FrameKind::QueryInterface);
    writer.u32(pending.id);
    writer.u64(objectId);
    writer.guid(iid);
    if (!await(writer.finish(), pending, std::nullopt))
        throw disconnectedError();
    if (pending.error)
        throw *pending.error;
    return pending.result.toBool();
}

Ptr<Dispatchable> Connection::objectResult(PendingCall& pending) {
    if (pending.error || !pending.result.isObject()) {
        // A connection opened just for this request has no further use when no object came back.
        // The request itself no longer counts, as await has already removed it from m_pending.
        closeIfIdle();
        if (pending.error)
            throw *pending.error;
        throw Error(E_UNEXPECTED);
    }
    // The object is held before the result is cleared. The other way round, the last reference to
    // a new proxy could go, and its end would close the connection.
    Ptr<Dispatchable> object = pending.result.toObject();
    pending.result.clear();
    if (!object)
        closeIfIdle();
    return object;
}

Ptr<Dispatchable> Connection::create(const Guid& clsid) {
    const Apartment::Entry entry = m_apartment->enter();
    PendingCall pending;
    pending.id = nextCallId();
    WireWriter writer(FrameKind::Create);
    writer.u32(pending.id);
    writer.guid(clsid);
    if (!await(writer.finish(), pending, std::nullopt))
        throw disconnectedError();
    return objectResult(pending);
}

Ptr<Dispatchable> Connection::getActive(const QString& name, Clock::time_point deadline) {
    const Apartment::Entry entry = m_apartment->enter();
    PendingCall pending;
    pending.id = nextCallId();
    WireWriter writer(FrameKind::GetActive);
    writer.u32(pending.id);
    writer.string(name);
    if (!await(writer.finish(), pending, deadline)) {
        // A false return has two causes: a closed connection is reported as disconnected, a passed
        // deadline as a timeout. If other users keep the connection open, a late reply is still
        // read by takeReply and dropped.
        if (!m_open)
            throw disconnectedError();
        closeIfIdle();
        throw Error(RPC_E_TIMEOUT, QStringLiteral("com.remote"),
                    QStringLiteral("The process of the running object did not answer in time"));
    }
    return objectResult(pending);
}

// Returns at once if Ready has arrived before. A peer that reported ready and then closed still
// counts as not ready.
bool Connection::waitUntilReady(Clock::time_point deadline) {
    const Apartment::Entry entry = m_apartment->enter();
    auto self = shared_from_this();
    m_apartment->runUntil([this] { return m_ready || !m_open; }, deadline);
    return m_ready && m_open;
}

void Connection::sendReady() {
    const Apartment::Entry entry = m_apartment->enter();
    WireWriter writer(FrameKind::Ready);
    // The receiving side takes this id as that of its peer, in handleFrame.
    writer.u32(uint32_t(::getpid()));
    send(writer.finish());
}

// ---- output ----

void Connection::send(std::vector<char> frame) {
    if (!m_open)
        throw disconnectedError();
    // The new frame counts towards the limit too. A peer that stops reading loses its connection
    // instead of making this process store ever more output.
    if (m_unsent + frame.size() > kMaxUnsent) {
        qCWarning(lcComRemote) << "closing the connection to process" << m_peer.pid << ": it leaves" << m_unsent
                               << "bytes unread";
        close();
        throw disconnectedError();
    }
    // Writing directly is allowed only while nothing is queued; otherwise this frame would
    // overtake earlier ones or land in the middle of one.
    if (m_out.empty()) {
        // Most frames go at once, without waiting in the queue.
        size_t written = 0;
        if (!writeSome(frame, written)) {
            close();
            throw disconnectedError();
        }
        if (written == frame.size())
            return;
        // m_outSent counts the written bytes of the front frame, m_unsent the waiting bytes of the
        // whole queue. If 600 of 1000 bytes went out, they are 600 and 400.
        m_outSent = written;
        m_unsent = frame.size() - written;
        m_out.push_back(std::move(frame));
        m_apartment->setOutputPending(*this, true);
        return;
    }
    // Room was already asked for when the queue got its first frame, so joining it is enough.
    m_unsent += frame.size();
    m_out.push_back(std::move(frame));
}

// A full socket is a success with written below the size; false means that the connection is
// broken. MSG_NOSIGNAL turns a write to a closed peer into an error, where a signal would by
// default end the process.
bool Connection::writeSome(const std::vector<char>& bytes, size_t& written) noexcept {
    while (written < bytes.size()) {
        const ssize_t n = ::send(m_fd.get(), bytes.data() + written, bytes.size() - written, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno == EAGAIN || errno == EWOULDBLOCK;
        }
        written += size_t(n);
    }
    return true;
}

bool Connection::writeQueued() noexcept {
    while (!m_out.empty()) {
        // m_outSent is advanced in place, so a later call continues in the middle of a frame. The
        // difference lowers m_unsent even when the write ends in an error: going from 600 to 900
        // takes 300 off.
        const size_t before = m_outSent;
        const bool ok = writeSome(m_out.front(), m_outSent);
        m_unsent -= m_outSent - before;
        if (!ok)
            return false;
        if (m_outSent < m_out.front().size())
            return true;  // the socket is full
        m_out.pop_front();
        m_outSent = 0;
    }
    return true;
}

// Called by the write notifier and by runUntil when the socket has room. Once the queue is empty,
// the notifier is switched off.
void Connection::flush() noexcept {
    const Apartment::Entry entry = m_apartment->enter();
    if (!m_open)
        return;
    if (!writeQueued()) {
        close();
        return;
    }
    if (!hasUnsent())
        m_apartment->setOutputPending(*this, false);
}

// A failure is ignored: when a connection closes, the peer gives back by itself all that this side
// held.
void Connection::sendRelease(uint64_t id, uint64_t count) noexcept {
    if (!m_open)
        return;
    try {
        while (count > 0) {
            // The message has 32 bits for the count, so a larger one is split: 5000000000 goes as
            // 4294967295 and then 705032705.
            const auto part = static_cast<uint32_t>(std::min<uint64_t>(count, UINT32_MAX));
            WireWriter writer(FrameKind::Release);
            writer.u64(id);
            writer.u32(part);
            send(writer.finish());
            count -= part;
        }
    } catch (...) {
    }
}

// Only the side that opened the connection closes it for want of use, and only when no proxy, no
// reference held by the peer and no waiting call is left. An incoming one stays until the peer
// ends it.
void Connection::closeIfIdle() noexcept {
    if (m_open && m_role == Role::Outgoing && m_proxies.empty() && m_heldByPeer.empty() && m_pending.empty())
        close();
}

void Connection::close() noexcept {
    const Apartment::Entry entry = m_apartment->enter();
    if (!m_open)
        return;
    auto self = shared_from_this();
    // Set before anything else is undone: the steps below can run foreign code that comes back
    // here, and it must find the connection closed. m_proxies is left alone; the proxies remove
    // themselves through proxyGone.
    m_open = false;
    writeQueued();  // what the socket takes still goes, the rest is dropped
    m_out.clear();
    m_outSent = m_unsent = 0;
    ::shutdown(m_fd.get(), SHUT_RDWR);
    // Must come before m_fd is reset, since the apartment finds its entry by the descriptor.
    m_apartment->forget(*this);
    m_fd.reset();
    m_in.clear();
    m_inBegin = m_inEnd = 0;
    // The waiting calls are finished with an error, so that the loops in await see done and
    // return.
    for (auto& [id, call] : m_pending) {
        call->error = disconnectedError();
        call->done = true;
    }
    m_pending.clear();
    // Moved out first, because releasing an object can run code that reaches this connection again
    // while the loop is walking the map.
    auto held = std::move(m_heldByPeer);
    m_heldByPeer.clear();
    for (const auto& [id, count] : held)
        m_apartment->exports().release(id, count);
    // Comes after the releases, so that the observer sees the apartment without this connection's
    // references.
    m_apartment->notifyIdle();
}

// ---- object references ----

ObjectRef Connection::exportObject(const Ptr<Dispatchable>& object) {
    ObjectRef ref;
    const auto* proxy = dynamic_cast<const RemoteObject*>(object.get());
    // The object lives at the peer itself. Sending back its own id gives the peer the real object,
    // not a proxy that leads through this process.
    if (proxy && proxy->connection() == this) {
        ref.kind = ObjectRef::Kind::Receiver;
        ref.id = proxy->remoteId();
        return ref;
    }
    ref.kind = ObjectRef::Kind::Sender;
    // One reference is counted for each time an object is sent, both in the export table and in
    // m_heldByPeer.
    ref.id = m_apartment->exports().add(object, 1);
    ++m_heldByPeer[ref.id];
    if (m_journal)
        m_journal->push_back(ref.id);
    // An object that is passed on keeps its first origin. If A's object 7 goes through B to C, C
    // receives an id that is valid at B but the origin A and 7, by which it recognises the object
    // on other connections.
    if (proxy) {
        ref.originApartment = proxy->originApartment();
        ref.originId = proxy->originId();
    } else {
        ref.originApartment = m_apartment->id();
        ref.originId = ref.id;
    }
    return ref;
}

// A reference of kind Sender brings one count that must not get lost: it is either kept by a proxy
// or sent back with sendRelease.
Ptr<Dispatchable> Connection::importObject(const ObjectRef& ref) {
    switch (ref.kind) {
    case ObjectRef::Kind::Nothing:
        return {};
    case ObjectRef::Kind::Receiver: {
        // The peer may name only objects it holds here, so a made-up or already released id is
        // malformed.
        Ptr<Dispatchable> own = heldObject(ref.id);
        if (!own)
            malformed("reference to an object the peer does not hold");
        return own;
    }
    case ObjectRef::Kind::Sender:
        break;
    }
    if (ref.originApartment == m_apartment->id()) {
        // One of ours, come back through another process: the object itself,
        // and the forwarding reference goes back at once.
        if (Ptr<Dispatchable> own = m_apartment->exports().find(ref.originId)) {
            sendRelease(ref.id, 1);
            return own;
        }
    }
    const auto known = m_proxies.find(ref.id);
    if (known != m_proxies.end()) {
        // The proxy counts the further reference, so that all of them can go back together when it
        // ends.
        known->second->addReceivedReference();
        return Ptr<Dispatchable>(known->second);
    }
    // The object may have a proxy already, over another connection: that one
    // is used and this reference goes back.
    if (RemoteObject* existing = m_apartment->proxyOf(ref.originApartment, ref.originId);
        existing && existing->connection()->isOpen()) {
        sendRelease(ref.id, 1);
        return Ptr<Dispatchable>(existing);
    }
    auto proxy = makeObject<RemoteObject>(shared_from_this(), ref.id, ref.originApartment, ref.originId);
    // Both maps keep plain pointers that do not keep the proxy alive. proxyGone removes the one
    // here, so it has to be called before the proxy is gone.
    m_proxies.emplace(ref.id, proxy.get());
    m_apartment->addProxy(*proxy);
    return Ptr<Dispatchable>(std::move(proxy));
}

// The number must not exceed what the peer has counted for this id, or its takeRelease treats the
// message as malformed. The proxy leaves the map first, since closeIfIdle would otherwise still
// find it and keep the connection open.
void Connection::proxyGone(uint64_t id, uint64_t references) noexcept {
    const Apartment::Entry entry = m_apartment->enter();
    m_proxies.erase(id);
    sendRelease(id, references);
    closeIfIdle();
}

}  // namespace com::remote
