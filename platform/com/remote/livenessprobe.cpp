#include "com/remote/livenessprobe.h"

#include "com/remote/livenessresponder.h"
#include "com/remote/peerliveness.h"
#include "com/remote/remotelog.h"

#include "com/error.h"

#include <algorithm>
#include <array>
#include <cerrno>

#include <sys/socket.h>
#include <unistd.h>

namespace com::remote {

namespace {

constexpr auto kConnectLimit = std::chrono::milliseconds(1000);
constexpr auto kLongestInterval = std::chrono::milliseconds(1000);
constexpr auto kShortestInterval = std::chrono::milliseconds(10);
constexpr int kChecksPerTimeout = 4;
constexpr char kCheck = '?';
constexpr size_t kAnswerChunk = 64;

}  // namespace

std::chrono::milliseconds LivenessProbe::interval() {
    return std::clamp(peerTimeout() / kChecksPerTimeout, kShortestInterval, kLongestInterval);
}

void LivenessProbe::open() {
    m_opened = true;
    if (m_peer <= 0 || m_peer == ::getpid())
        return;  // a peer in this process stops with the caller
    try {
        auto [result, fd] = connectTo(livenessSocketPath(m_peer), kConnectLimit);
        if (result != ConnectResult::Connected) {
            qCWarning(lcComRemote) << "process" << m_peer << "answers no liveness checks; its calls are not timed";
            return;
        }
        const PeerCredentials peer = peerCredentials(fd.get());
        if (peer.pid != m_peer || !isSameUser(peer)) {
            qCWarning(lcComRemote) << "the liveness socket of process" << m_peer << "is held by process" << peer.pid
                                   << "of user id" << peer.uid << "; not used";
            return;
        }
        m_fd = std::move(fd);
    } catch (const Error& e) {
        qCWarning(lcComRemote) << "cannot check process" << m_peer << ":" << e.what();
    }
}

bool LivenessProbe::answers(std::chrono::steady_clock::time_point now) {
    if (!m_opened)
        open();
    if (!m_fd.isValid())
        return true;
    std::array<char, kAnswerChunk> bytes{};
    for (;;) {
        const ssize_t n = ::recv(m_fd.get(), bytes.data(), bytes.size(), MSG_DONTWAIT);
        if (n > 0) {
            m_askedAt.reset();
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            m_fd.reset();  // the process ended: its connections tell the callers
            return true;
        }
        break;
    }
    if (m_askedAt)
        return now - *m_askedAt < peerTimeout();
    if (::send(m_fd.get(), &kCheck, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1)
        m_askedAt = now;
    return true;
}

}  // namespace com::remote
