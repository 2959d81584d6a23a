#include "remotetesthelpers.h"
#include "remotetestobject.h"

#include "com/activation.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>
#include <vector>

namespace vltest {
namespace {

using namespace com;

class RemoteThreadsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerTestServers(); }
    static Ptr<Dispatchable> newRemote() { return createObject(QString::fromLatin1(kProgIdRemote)); }

    // Runs body on eight threads at once; the number of rounds that failed.
    static int onEightThreads(const std::function<bool(int thread)>& body) {
        std::atomic<int> failures{0};
        std::atomic<int> waiting{8};
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t) {
            threads.emplace_back([&, t] {
                // Start together, so that the calls overlap.
                --waiting;
                while (waiting.load() > 0)
                    std::this_thread::yield();
                try {
                    if (!body(t))
                        ++failures;
                } catch (const std::exception& e) {
                    ADD_FAILURE() << "thread " << t << ": " << e.what();
                    ++failures;
                }
            });
        }
        for (auto& thread : threads)
            thread.join();
        return failures.load();
    }
};

// Calls, object results released on the calling thread, by-reference values,
// interface queries and callbacks into objects of the calling thread, all
// through a proxy the main thread received.
TEST_F(RemoteThreadsTest, AProxyServesEightThreadsAtOnce) {
    Ptr<Dispatchable> server = newRemote();
    const Variant liveBefore = getProperty(*server, "LiveChildren");
    const int failures = onEightThreads([&](int t) {
        auto client = makeObject<ClientObject>();
        bool ok = true;
        for (int i = 0; i < 200; ++i) {
            ok &= callMethod(*server, "add", t, i) == Variant(t + i);
            Ptr<Dispatchable> child = callMethod(*server, "MakeChild", QString::number(t)).toObject();
            ok &= child && getProperty(*child, "Name") == Variant(QString::number(t));
            ok &= getProperty(*child, "Parent").toObject() == server;
            Variant n(i);
            Variant args[] = {Variant::byRef(n)};
            server->invoke(server->dispatchId(u"Increment"), InvokeKind::Method, args);
            ok &= n == Variant(i + 1);
            ok &= query(server, IRemoteTest::kIid) == server;
            ok &= callMethod(*server, "CallBack", Ptr<Dispatchable>(client), u"Twice", i) == Variant(2 * i);
        }
        return ok && client->calls == 200;
    });
    EXPECT_EQ(failures, 0);
    // Every child was released, from the thread that received it.
    EXPECT_EQ(getProperty(*server, "LiveChildren"), liveBefore);
}

// Errors of the server reach the calling thread whole; the proxy goes on.
TEST_F(RemoteThreadsTest, ErrorsReachTheThreadThatCalled) {
    Ptr<Dispatchable> server = newRemote();
    const int failures = onEightThreads([&](int t) {
        const auto error = errorOf([&] {
            callMethod(*server, "Raise", objectError(1000 + t), u"Thread source", QString::number(t), QString(), 0);
        });
        return error && error->number() == objectError(1000 + t) && error->source() == u"Thread source" &&
               error->description() == QString::number(t) && callMethod(*server, "add", 1, t) == Variant(1 + t);
    });
    EXPECT_EQ(failures, 0);
}

// A thread that ends leaves the proxies it received working for the others;
// their last release ends the connection and the server's objects.
TEST_F(RemoteThreadsTest, ProxiesOutliveTheThreadThatReceivedThem) {
    Ptr<Dispatchable> server;
    Ptr<Dispatchable> child;
    std::thread([&] {
        server = newRemote();
        child = callMethod(*server, "MakeChild", u"orphan").toObject();
    }).join();
    ASSERT_TRUE(server && child);
    EXPECT_EQ(getProperty(*child, "Name"), Variant(u"orphan"));
    EXPECT_EQ(onEightThreads([&](int t) { return callMethod(*server, "add", t, t) == Variant(2 * t); }), 0);
    const pid_t pid = pid_t(getProperty(*server, "ProcessId").toLong());
    const Variant live = getProperty(*server, "LiveChildren");
    ASSERT_GE(live.toLong(), 1);
    child.reset();
    Ptr<Dispatchable> other = newRemote();  // on this thread's own connection
    EXPECT_EQ(pid_t(getProperty(*other, "ProcessId").toLong()), pid);
    EXPECT_EQ(getProperty(*other, "LiveChildren"), Variant(live.toLong() - 1));
    server.reset();
}

}  // namespace
}  // namespace vltest
