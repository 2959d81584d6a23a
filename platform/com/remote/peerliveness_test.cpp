// Calls to a server whose process stops (SIGSTOP) fail with RPC_E_TIMEOUT after the peer
// time-out and leave their connection; a live server in a modal loop longer than that answers;
// a thread's call deadline ends a call to a live server; a started server's time-out comes from
// the environment.

#include "com/remote/livenessresponder.h"
#include "com/remote/peerliveness.h"

#include "remotetesthelpers.h"
#include "remotetestobject.h"

#include "com/activation.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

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

}  // namespace
}  // namespace vltest
