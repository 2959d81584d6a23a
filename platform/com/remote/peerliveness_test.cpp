// Calls to a server whose process stops (SIGSTOP) fail with RPC_E_TIMEOUT after the peer
// time-out and leave their connection; a live server in a modal loop longer than that answers;
// a thread's call deadline ends a call to a live server; a started server's time-out comes from
// the environment; a server whose liveness path another program of the user took (a folder
// before it started, an echo of its own later) still fails its callers in time when it stops, and
// one that runs takes its path back.

#include "com/remote/livenessprobe.h"
#include "com/remote/livenessresponder.h"
#include "com/remote/peerliveness.h"

#include "remotetesthelpers.h"
#include "remotetestobject.h"

#include "com/activation.h"

#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vltest {
namespace {

using namespace com;
using Clock = std::chrono::steady_clock;

constexpr auto kPeerTimeout = 1000ms;
// The time-out, a check's interval before the first check and one after the last, and slack.
constexpr auto kNoticedWithin = kPeerTimeout + 1500ms;
constexpr uint32_t kRpcTimeout = 0x8001011Fu;
constexpr uint32_t kServerUnavailable = 0x800706BAu;
constexpr auto kEchoWithin = 1000ms;
constexpr int kEchoPollMs = 50;

// Whether process pid answers a check on its liveness path, from its own process.
bool answersAtItsPath(pid_t pid) {
    auto [result, fd] = remote::connectTo(remote::livenessSocketPath(pid), kEchoWithin);
    if (result != remote::ConnectResult::Connected || remote::peerCredentials(fd.get()).pid != pid)
        return false;
    const char check = '?';
    if (::send(fd.get(), &check, 1, MSG_NOSIGNAL) != 1)
        return false;
    pollfd answer{fd.get(), POLLIN, 0};
    char echoed = 0;
    return ::poll(&answer, 1, int(kEchoWithin.count())) == 1 && ::recv(fd.get(), &echoed, 1, 0) == 1 && echoed == check;
}

// Another program of the user in place of a process's liveness socket: a socket at its path
// that echoes every byte, as a responder does, until it goes.
class EchoAtPath {
public:
    explicit EchoAtPath(const QString& path)
        : m_path(path), m_listener(remote::listenAt(path)), m_inode(remote::inodeOf(path)),
          m_thread([this](const std::stop_token& stop) { serve(stop); }) {}
    ~EchoAtPath() {
        m_thread.request_stop();
        m_thread.join();
        if (remote::inodeOf(m_path) == m_inode)
            ::unlink(QFile::encodeName(m_path).constData());
    }
    EchoAtPath(const EchoAtPath&) = delete;
    EchoAtPath& operator=(const EchoAtPath&) = delete;

private:
    void serve(const std::stop_token& stop) const {
        std::vector<remote::UniqueFd> clients;
        while (!stop.stop_requested()) {
            std::vector<pollfd> fds{{m_listener.get(), POLLIN, 0}};
            for (const remote::UniqueFd& client : clients)
                fds.push_back({client.get(), POLLIN, 0});
            if (::poll(fds.data(), nfds_t(fds.size()), kEchoPollMs) <= 0)
                continue;
            for (size_t i = fds.size(); i-- > 1;) {
                if (fds[i].revents == 0)
                    continue;
                char bytes[64];
                const ssize_t n = ::recv(fds[i].fd, bytes, sizeof bytes, MSG_DONTWAIT);
                if (n > 0)
                    (void)::send(fds[i].fd, bytes, size_t(n), MSG_NOSIGNAL | MSG_DONTWAIT);
                else
                    clients.erase(clients.begin() + ptrdiff_t(i - 1));
            }
            if (fds[0].revents & POLLIN)
                for (remote::UniqueFd fd = remote::acceptFrom(m_listener.get()); fd.isValid(); fd = remote::acceptFrom(m_listener.get()))
                    clients.push_back(std::move(fd));
        }
    }

    QString m_path;
    remote::UniqueFd m_listener;
    ino_t m_inode;
    std::jthread m_thread;  // last: starts once the rest is set
};

class PeerLivenessTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerTestServers(); }
    void SetUp() override { setPeerTimeout(kPeerTimeout); }
    void TearDown() override {
        if (stopped)
            ::kill(stopped, SIGCONT);
        setPeerTimeout(0ms);
    }

    static Ptr<Dispatchable> newRemote() { return createObject(QString::fromLatin1(kProgIdRemote)); }
    static Ptr<Dispatchable> newHost() { return createObject(QString::fromLatin1(kProgIdHost)); }
    static pid_t pidOf(const Ptr<Dispatchable>& object) { return pid_t(getProperty(*object, "ProcessId").toLong()); }

    pid_t stopped = 0;
};

TEST_F(PeerLivenessTest, AServerStoppedDuringOrBeforeACallFailsItWithATimeOutAndItsConnectionIsLeft) {
    struct Case {
        const char* what;
        bool stopInTheCall;
    };
    for (const Case& c : {Case{"stopped in the middle of a call", true}, Case{"stopped before the call", false}}) {
        SCOPED_TRACE(c.what);
        Ptr<Dispatchable> remote = newRemote();
        const pid_t server = pidOf(remote);
        callMethod(*remote, "OpenWindow");  // the server stays when the connection goes
        auto client = makeObject<ClientObject>();
        int stops = 0;
        client->onHook = [&] {
            ++stops;
            ASSERT_EQ(::kill(server, SIGSTOP), 0);
        };
        if (!c.stopInTheCall)
            client->onHook();
        stopped = server;
        const auto start = Clock::now();
        // In the call: the server calls the hook from its modal loop, then waits there for EndModal.
        const auto failure = errorOf([&] {
            if (c.stopInTheCall)
                callMethod(*remote, "RunModal", Ptr<Dispatchable>(client), u"Hook", 0, true);
            else
                callMethod(*remote, "Add", 1, 2);
        });
        const auto took = Clock::now() - start;
        ASSERT_TRUE(failure);
        EXPECT_EQ(stops, 1);
        EXPECT_EQ(uint32_t(failure->number()), kRpcTimeout);
        EXPECT_EQ(failure->description(), QStringLiteral("The process %1 did not answer in time").arg(server));
        EXPECT_GE(took, kPeerTimeout);
        EXPECT_LT(took, kNoticedWithin);

        // The call is given up: its connection is closed, also once the server goes on.
        ASSERT_EQ(::kill(server, SIGCONT), 0);
        stopped = 0;
        const auto after = Clock::now();
        const auto left = errorOf([&] { callMethod(*remote, "Add", 1, 2); });
        ASSERT_TRUE(left);
        EXPECT_EQ(uint32_t(left->number()), kServerUnavailable);
        EXPECT_LT(Clock::now() - after, kPeerTimeout);

        // A new creation reaches the same server over a new connection.
        Ptr<Dispatchable> again = newRemote();
        EXPECT_EQ(pidOf(again), server);
        EXPECT_EQ(callMethod(*again, "Add", 2, 3), Variant(5));
        callMethod(*again, "EndModal");
        callMethod(*again, "CloseWindow");
    }
}

TEST_F(PeerLivenessTest, ALiveServerInAModalLoopLongerThanTheTimeOutAnswers) {
    Ptr<Dispatchable> remote = newRemote();
    constexpr int32_t kModalMs = 2500;
    const auto start = Clock::now();
    EXPECT_EQ(callMethod(*remote, "ModalFor", kModalMs), Variant(kModalMs));
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(kModalMs));
    EXPECT_EQ(callMethod(*remote, "Add", 2, 3), Variant(5));  // the same connection goes on
}

TEST_F(PeerLivenessTest, TheThreadsCallDeadlineEndsACallToALiveServer) {
    setPeerTimeout(0ms);  // the configured time, far beyond the deadline
    Ptr<Dispatchable> remote = newRemote();
    constexpr auto kDeadline = 400ms;
    const auto start = Clock::now();
    std::optional<Error> failure;
    {
        const CallDeadline deadline(start + kDeadline);
        failure = errorOf([&] { callMethod(*remote, "ModalFor", 3000); });
    }
    const auto took = Clock::now() - start;
    ASSERT_TRUE(failure);
    EXPECT_EQ(uint32_t(failure->number()), kRpcTimeout);
    EXPECT_GE(took, kDeadline);
    EXPECT_LT(took, kDeadline + 1000ms);
    EXPECT_FALSE(CallDeadline::current());
    EXPECT_EQ(callMethod(*newRemote(), "Add", 2, 3), Variant(5));  // no deadline now
}

TEST_F(PeerLivenessTest, AStartedServerTakesTheTimeOutFromTheEnvironment) {
    // The server waits on a third process that stops; this process waits on the living server.
    ASSERT_TRUE(qputenv("VL_COM_PEER_TIMEOUT_MS", "1000"));
    setPeerTimeout(kPeerTimeout * 10);
    Ptr<Dispatchable> remote = newRemote();
    qunsetenv("VL_COM_PEER_TIMEOUT_MS");
    Ptr<Dispatchable> host = callMethod(*remote, "CreateOther", QString::fromLatin1(kProgIdHost)).toObject();
    ASSERT_TRUE(host);
    const pid_t third = pidOf(host);
    callMethod(*remote, "Keep", host);
    EXPECT_EQ(callMethod(*remote, "CallKept", u"Echo", 7), Variant(7));
    ASSERT_EQ(::kill(third, SIGSTOP), 0);
    stopped = third;
    const auto start = Clock::now();
    const auto failure = errorOf([&] { callMethod(*remote, "CallKept", u"Echo", 7); });
    const auto took = Clock::now() - start;
    ASSERT_TRUE(failure);
    EXPECT_EQ(uint32_t(failure->number()), kRpcTimeout);
    EXPECT_EQ(failure->description(), QStringLiteral("The process %1 did not answer in time").arg(third));
    EXPECT_GE(took, kPeerTimeout);
    EXPECT_LT(took, kNoticedWithin);
    callMethod(*remote, "DropKept");
}

TEST_F(PeerLivenessTest, EachProcessAnswersOnASocketThatGoesWithIt) {
    Ptr<Dispatchable> remote = newRemote();
    const pid_t server = pidOf(remote);
    EXPECT_NE(remote::inodeOf(remote::livenessSocketPath(server)), ino_t(0));
    EXPECT_NE(remote::inodeOf(remote::livenessSocketPath(::getpid())), ino_t(0));
    // The server's socket goes with it.
    remote = {};
    ASSERT_TRUE(waitForExit(server, 10s));
    EXPECT_EQ(remote::inodeOf(remote::livenessSocketPath(server)), ino_t(0));
}

TEST_F(PeerLivenessTest, AStoppedServerWithATakenLivenessPathFailsTheCallInTime) {
    enum class Taken { FolderBeforeTheStart, EchoAfterTheChecksBegan, EchoBeforeTheFirstCheck };
    struct Case {
        const char* what;
        Taken taken;
    };
    for (const Case& c : {Case{"a folder at the path before the server started", Taken::FolderBeforeTheStart},
                          Case{"an echo in place of the socket the caller checks on", Taken::EchoAfterTheChecksBegan},
                          Case{"an echo in place of the socket before the caller's first check", Taken::EchoBeforeTheFirstCheck}}) {
        SCOPED_TRACE(c.what);
        if (c.taken == Taken::FolderBeforeTheStart) {
            ASSERT_TRUE(qputenv("VL_COM_TEST_SQUAT_LIVENESS", "1"));
        }
        Ptr<Dispatchable> host = newHost();
        qunsetenv("VL_COM_TEST_SQUAT_LIVENESS");
        const pid_t server = pidOf(host);
        EXPECT_TRUE(answersAtItsPath(server));
        if (c.taken == Taken::EchoAfterTheChecksBegan) {
            const auto checked = int32_t(3 * remote::LivenessProbe::interval().count());
            EXPECT_EQ(callMethod(*host, "ModalFor", checked), Variant(checked));
        }
        ASSERT_EQ(::kill(server, SIGSTOP), 0);
        stopped = server;
        std::optional<EchoAtPath> echo;
        if (c.taken != Taken::FolderBeforeTheStart)
            echo.emplace(remote::livenessSocketPath(server));
        const auto start = Clock::now();
        const auto failure = errorOf([&] { callMethod(*host, "Add", 1, 2); });
        const auto took = Clock::now() - start;
        ASSERT_TRUE(failure);
        EXPECT_EQ(uint32_t(failure->number()), kRpcTimeout);
        EXPECT_EQ(failure->description(), QStringLiteral("The process %1 did not answer in time").arg(server));
        EXPECT_LT(took, kNoticedWithin);
        ASSERT_EQ(::kill(server, SIGCONT), 0);
        stopped = 0;
        host = {};
        EXPECT_TRUE(waitForExit(server, 10s));
    }
}

TEST_F(PeerLivenessTest, ALiveServerTakesBackItsLivenessPath) {
    Ptr<Dispatchable> host = newHost();
    const pid_t server = pidOf(host);
    const EchoAtPath echo(remote::livenessSocketPath(server));
    const auto start = Clock::now();
    while (!answersAtItsPath(server) && Clock::now() - start < kPeerTimeout)
        std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(answersAtItsPath(server));
    // A call longer than the time-out: the caller's checks reach the server.
    const auto longer = int32_t(std::chrono::milliseconds(kPeerTimeout * 3 / 2).count());
    EXPECT_EQ(callMethod(*host, "ModalFor", longer), Variant(longer));
}

}  // namespace
}  // namespace vltest
