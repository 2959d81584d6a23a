/*
 * Supports the local-server tests from three sides: it writes class registrations, supplies an
 * object that servers call back, and speaks the wire format over a plain socket. For the last,
 * createFrame and callFrame build requests, RawPeer::send writes them, readFrame cuts replies out
 * of the byte stream and parseReply decodes them. RawPeer's waits are bounded, and a timeout shows
 * as an early return, false or nullopt.
 */
#include "remotetesthelpers.h"

#include "remotetestobject.h"

#include "com/registration.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vltest {

using namespace com;

// The ASSERT macros return from this function only: after a failure the second class stays
// unregistered and the caller carries on, with the failure recorded.
void registerTestServers() {
    QProcess regserver;
    regserver.start(QStringLiteral(VL_TEST_SERVER_PATH), {QStringLiteral("-RegServer")});
    ASSERT_TRUE(regserver.waitForFinished(30000));
    ASSERT_EQ(regserver.exitCode(), 0) << regserver.readAllStandardError().toStdString();

    ClassRegistration host;
    host.progId = QString::fromLatin1(kProgIdHost);
    host.clsid = kClsidHost;
    host.description = host.progId;
    // The quotes keep a path with spaces together as one argument.
    host.localServer = QStringLiteral("\"%1\" -Embedding").arg(QStringLiteral(VL_TEST_HOST_PATH));
    writeClassRegistration(host);
}

Guid registerLocalServer(const QString& progId, const QString& commandLine) {
    ClassRegistration r;
    r.progId = progId;
    // Registering the same progId twice gives two different class ids.
    r.clsid = Guid::create();
    r.description = progId;
    r.localServer = commandLine;
    writeClassRegistration(r);
    return r.clsid;
}

// Signal 0 delivers nothing and only checks that the process can be signalled. An ended child that
// has not been waited for still counts as running.
bool isRunning(pid_t pid) { return ::kill(pid, 0) == 0; }

const DispatchTable& ClientObject::dispatchTable() {
    static const auto table = DispatchTable::of<ClientObject>(u"ClientObject"_qs)
                                  .method("Twice", &ClientObject::twice)
                                  .method("Fail", &ClientObject::fail)
                                  .method("KillProcess", &ClientObject::killProcess)
                                  .method("PingPong", &ClientObject::pingPong)
                                  .method("Hook", &ClientObject::hook);
    return table;
}

void ClientObject::fail(const Variant&) const {
    throw Error(objectError(99), QStringLiteral("ClientObject.Fail"), QStringLiteral("the client says no"),
                QStringLiteral("client.hlp"), 5);
}

void ClientObject::killProcess(int32_t pid) const { ::kill(pid, SIGKILL); }

// Passes itself on as the next partner, so the calls nest back and forth between the processes.
// With depth 3 and a partner that counts the same way, the result is 3 and calls rises by two
// here, at depths 3 and 1.
int32_t ClientObject::pingPong(const Ptr<Dispatchable>& partner, int32_t depth) {
    ++calls;
    if (depth <= 0)
        return 0;
    return 1 + callMethod(*partner, "PingPong", Ptr<Dispatchable>(this), depth - 1).toLong();
}

std::vector<char> createFrame(uint32_t callId, const Guid& clsid) {
    remote::WireWriter w(remote::FrameKind::Create);
    w.u32(callId);
    w.guid(clsid);
    return w.finish();
}

// The count goes out as given and is not compared with what args writes; a well-formed frame needs
// the two to agree.
std::vector<char> callFrame(uint64_t objectId, const std::function<void(remote::WireWriter&)>& args, uint32_t count,
                            uint16_t kind, const QString& member, uint32_t callId) {
    remote::WireWriter w(remote::FrameKind::Call);
    w.u32(callId);
    w.u64(objectId);
    w.u16(kind);
    w.u8(1);
    w.string(member);
    w.u32(count);
    args(w);
    return w.finish();
}

// Expects a whole frame as readFrame returns it, since the kind byte is read and the header
// skipped without a length check.
RawReply parseReply(const std::vector<char>& frame) {
    RawReply reply;
    EXPECT_EQ(remote::FrameKind(frame[4 + 1]), remote::FrameKind::Reply);
    remote::WireReader r(std::span<const char>(frame).subspan(remote::kFrameHeaderSize));
    RecordingMarshaller marshaller;
    // Read only to move on to the status byte, where 0 means a result follows and anything else an
    // error.
    r.u32();
    if (r.u8() == 0) {
        reply.ok = true;
        reply.result = r.variant(&marshaller);
    } else {
        reply.error = r.error();
    }
    // Taken after the result was read, because reading it is what fills the marshaller's list.
    reply.refs = marshaller.refs;
    return reply;
}

RawPeer::RawPeer(const QString& socketPath) {
    // On failure m_fd stays invalid, which isConnected() reports.
    auto [result, fd] = remote::connectTo(socketPath, 5s);
    if (result == remote::ConnectResult::Connected)
        m_fd = std::move(fd);
}

void RawPeer::send(const std::vector<char>& bytes) const {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // The five seconds start anew for each piece, so they bound a stall and not the whole
        // transfer.
        pollfd p{m_fd.get(), POLLOUT, 0};
        if (::poll(&p, 1, 5000) != 1)
            return;
        // May take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed connection
        // into an error return; a SIGPIPE would end the test process.
        const ssize_t n = ::send(m_fd.get(), bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;  // the server may close before it read everything
        sent += size_t(n);
    }
}

// Closes one direction only: the other side sees the end of the input, and its replies can still
// be read.
void RawPeer::shutdownWrite() const { ::shutdown(m_fd.get(), SHUT_WR); }

bool RawPeer::waitClosed(std::chrono::milliseconds limit) const {
    // One fixed deadline, so a peer that keeps sending cannot stretch the wait.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    char scratch[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{m_fd.get(), POLLIN, 0};
        if (::poll(&p, 1, int(left.count())) != 1)
            return false;
        const ssize_t n = ::recv(m_fd.get(), scratch, sizeof scratch, MSG_DONTWAIT);
        // A reset connection counts as closed too; only EAGAIN and EINTR lead to another round.
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
            return true;
    }
}

std::optional<std::vector<char>> RawPeer::readFrame(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // The buffer comes before the socket because one recv can bring several frames. If 100
        // bytes hold frames of 60 and 40, this call returns the first and the next call returns
        // the second without reading.
        if (auto header = remote::peekFrame(m_buffer)) {
            std::vector<char> frame(m_buffer.begin(), m_buffer.begin() + ptrdiff_t(header->size));
            m_buffer.erase(m_buffer.begin(), m_buffer.begin() + ptrdiff_t(header->size));
            return frame;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        pollfd p{m_fd.get(), POLLIN, 0};
        if (::poll(&p, 1, int(left.count())) != 1)
            return std::nullopt;
        char chunk[4096];
        const ssize_t n = ::recv(m_fd.get(), chunk, sizeof chunk, MSG_DONTWAIT);
        if (n == 0)
            return std::nullopt;
        if (n > 0)
            m_buffer.insert(m_buffer.end(), chunk, chunk + n);
    }
}

}  // namespace vltest
