// Clients that do not read their replies, and large arguments: a server keeps
// serving its other clients, and its memory stays in proportion.

#include "com/remote/runtimefolder.h"

#include "processmemory.h"
#include "remotetesthelpers.h"
#include "remotetestobject.h"

#include "com/activation.h"

#include <gmock/gmock.h>

namespace vltest {
namespace {

using namespace com;
using namespace com::remote;

constexpr size_t kMiB = size_t(1) << 20;

class SlowClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerTestServers(); }
};

// A raw client of the multiple-use server with an object of its own.
struct RawClient {
    RawPeer peer{classSocketPath(kClsidRemote)};
    uint64_t object = 0;

    RawClient() {
        EXPECT_TRUE(peer.isConnected());
        peer.send(createFrame(1, kClsidRemote));
        const auto frame = peer.readFrame(10s);
        if (!frame)
            return;
        const RawReply created = parseReply(*frame);
        EXPECT_EQ(created.refs.size(), 1u);
        if (!created.refs.empty())
            object = created.refs[0].id;
    }

    std::vector<char> echoFrame(const QString& text) const {
        return callFrame(object, [&](WireWriter& w) { w.u8(0); w.u16(uint16_t(VarType::String)); w.string(text); }, 1);
    }
    std::vector<char> addFrame(int32_t a, int32_t b) const {
        return callFrame(object, [&](WireWriter& w) {
            w.u8(0);
            w.u16(uint16_t(VarType::Long));
            w.i32(a);
            w.u8(0);
            w.u16(uint16_t(VarType::Long));
            w.i32(b);
        }, 2, uint16_t(InvokeKind::Method), QStringLiteral("Add"));
    }
};

// One client asks for a reply far larger than a socket holds and does not
// read it; another client's calls are answered meanwhile, and the first
// client gets its whole reply once it reads.
void expectOthersServedWhileOneDoesNotRead() {
    RawClient stuck;
    ASSERT_NE(stuck.object, 0u);
    const QString large(qsizetype(8 * kMiB), u'x');  // 16 MiB as it travels
    stuck.peer.send(stuck.echoFrame(large));

    RawClient other;
    ASSERT_NE(other.object, 0u);
    for (int32_t i = 0; i < 3; ++i) {
        other.peer.send(other.addFrame(i, 40));
        const auto reply = other.peer.readFrame(10s);
        ASSERT_TRUE(reply) << "call " << i << " of the other client was not answered";
        EXPECT_EQ(parseReply(*reply).result, Variant(i + 40));
    }

    const auto reply = stuck.peer.readFrame(30s);
    ASSERT_TRUE(reply);
    EXPECT_EQ(parseReply(*reply).result, Variant(large));
}

TEST_F(SlowClientTest, AClientThatDoesNotReadHoldsUpNoOtherClient) {
    Ptr<Dispatchable> server = createObject(QString::fromLatin1(kProgIdRemote));
    {
        SCOPED_TRACE("served from the server's event loop");
        expectOthersServedWhileOneDoesNotRead();
    }
    {
        // While the server waits for a callback of its own, by the loop that
        // waits for the reply.
        SCOPED_TRACE("served while the server waits in a call");
        auto client = makeObject<ClientObject>();
        client->onHook = [] { expectOthersServedWhileOneDoesNotRead(); };
        EXPECT_EQ(callMethod(*server, "CallBack", Ptr<Dispatchable>(client), u"Hook", 0), Variant(1));
    }
    EXPECT_EQ(callMethod(*server, "Add", 2, 3), Variant(5));
}

TEST_F(SlowClientTest, AClientThatLeavesTooMuchUnreadIsClosed) {
    Ptr<Dispatchable> server = createObject(QString::fromLatin1(kProgIdRemote));
    RawClient stuck;
    ASSERT_NE(stuck.object, 0u);
    // Unread replies beyond the largest message close the connection.
    const std::vector<char> call = stuck.echoFrame(QString(qsizetype(8 * kMiB), u'y'));
    for (size_t sent = 0; sent <= kMaxFrameLength + 16 * kMiB; sent += call.size())
        stuck.peer.send(call);
    EXPECT_TRUE(stuck.peer.waitClosed(30s));

    RawClient other;
    ASSERT_NE(other.object, 0u);
    other.peer.send(other.addFrame(1, 2));
    const auto reply = other.peer.readFrame(10s);
    ASSERT_TRUE(reply);
    EXPECT_EQ(parseReply(*reply).result, Variant(3));
    EXPECT_EQ(callMethod(*server, "Add", 2, 2), Variant(4));
}

// A 64 MiB argument echoed by a server of its own: the server holds the value
// it decoded and, at a time, one copy of the message's bytes.
TEST_F(SlowClientTest, ALargeArgumentCostsTheServerMemoryInProportion) {
    constexpr size_t kWireBytes = 64 * kMiB;
    const int32_t doubles = int32_t(kWireBytes / sizeof(double));
    struct Case {
        const char* name;
        std::function<Variant()> make;
        size_t held;  // the decoded value's memory
    };
    const Case cases[] = {
        {"Double array", [&] { return Variant(SafeArray(VarType::Double, {Bounds{0, doubles - 1}})); },
         size_t(doubles) * sizeof(double)},
        {"String", [] { return Variant(QString(qsizetype(kWireBytes / 2), u's')); }, kWireBytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ptr<Dispatchable> host = createObject(QString::fromLatin1(kProgIdHost));
        const pid_t pid = pid_t(getProperty(*host, "ProcessId").toLong());
        const int64_t before = peakResidentBytes(pid);
        ASSERT_GT(before, 0);
        {
            const Variant value = c.make();
            EXPECT_EQ(callMethod(*host, "VarTypeOf", value), Variant(value.varType()));
            EXPECT_EQ(callMethod(*host, "Echo", value), value);
        }
        const size_t grown = size_t(peakResidentBytes(pid) - before);
        EXPECT_LE(grown, c.held + kWireBytes + 32 * kMiB)
            << "grew by " << grown / kMiB << " MiB for " << kWireBytes / kMiB << " MiB";
    }
}

}  // namespace
}  // namespace vltest
