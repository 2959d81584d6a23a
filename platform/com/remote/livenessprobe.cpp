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

constexpr auto kLongestInterval = std::chrono::milliseconds(1000);
constexpr auto kShortestInterval = std::chrono::milliseconds(10);
constexpr int kChecksPerTimeout = 4;
constexpr char kCheck = '?';
constexpr size_t kAnswerChunk = 64;
// Looks further apart than this many intervals: the caller was busy in between.
constexpr int kLooksApart = 2;

}  // namespace

std::chrono::milliseconds LivenessProbe::interval() {
    return std::clamp(peerTimeout() / kChecksPerTimeout, kShortestInterval, kLongestInterval);
}

bool LivenessProbe::reach() {
    QString why;
    try {
        // A full backlog (a stopped responder's) holds the connect at most one look's time.
        auto [result, fd] = connectTo(livenessSocketPath(m_peer), interval());
        if (result == ConnectResult::Connected) {
            const PeerCredentials peer = peerCredentials(fd.get());
            if (peer.pid == m_peer && isSameUser(peer)) {
                m_fd = std::move(fd);
                m_warned = false;
                return true;
            }
            why = QStringLiteral("it is held by process %1 of user id %2").arg(peer.pid).arg(peer.uid);
        } else {
            why = QStringLiteral("nothing answers there");
        }
    } catch (const Error& e) {
        why = e.description();
    }
    if (!m_warned)
        qCWarning(lcComRemote) << "the liveness socket of process" << m_peer << "cannot be reached:" << why
                               << "; its calls fail when that lasts the time-out";
    m_warned = true;
    return false;
}

bool LivenessProbe::takeAnswers() {
    std::array<char, kAnswerChunk> bytes{};
    for (;;) {
        const ssize_t n = ::recv(m_fd.get(), bytes.data(), bytes.size(), MSG_DONTWAIT);
        if (n > 0) {
            m_askedAt.reset();
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

bool LivenessProbe::answers(std::chrono::steady_clock::time_point now) {
    if (m_peer <= 0 || m_peer == ::getpid())
        return true;  // no process to look at, or one that stops with the caller
    if (m_fd.isValid() && !takeAnswers()) {
        // The responder went (its process ends, and its connections tell the callers): reached again below.
        m_fd.reset();
        m_askedAt.reset();
    }
    if (!m_fd.isValid() && !reach()) {
        // Time the caller spent elsewhere between two looks does not count against the peer.
        if (!m_unreachedSince || now - m_lastLook > kLooksApart * interval())
            m_unreachedSince = now;
        m_lastLook = now;
        return now - *m_unreachedSince < peerTimeout();
    }
    m_unreachedSince.reset();
    if (m_askedAt)
        return now - *m_askedAt < peerTimeout();
    if (::send(m_fd.get(), &kCheck, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1)
        m_askedAt = now;
    return true;
}

}  // namespace com::remote
