/*
 * Drives real server processes from the client side and checks what crosses between them: values,
 * references, errors, process lifetime and access rights. Most tests create objects by ProgID and
 * talk to them through proxies; some open a RawPeer on the class's socket and write frames by
 * hand, to send what a proxy would not. The process id an object reports tells which server it
 * lives in. A server ends once its objects are released and no window is open, so a test keeps a
 * pointer for as long as it needs the server and reads the pid before letting go. Settings of the
 * whole client process, such as the busy and start time-outs, are saved and put back.
 */
#include "com/remote/localserver.h"

#include "com/remote/busycalls.h"
#include "com/remote/localactivator.h"
#include "com/remote/rpcerrors.h"
#include "com/remote/runtimefolder.h"

#include "processmemory.h"
#include "remotetesthelpers.h"
#include "remotetestobject.h"

#include "com/activation.h"
#include "testing/logcapture.h"
#include "com/callermistakes.h"
#include "com/registration.h"
#include "testing/otheruser.h"

#include <QFile>

#include <gmock/gmock.h>

#include <string>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vltest {
namespace {

using namespace com;
using namespace com::remote;

// The fixture holds no object or server itself. Each test makes its own objects, and dropping its
// pointers at the end is what lets the servers go.
class LocalServerTest : public ::testing::Test {
protected:
    // Runs once, ahead of the first test, because creation by ProgID depends on the registration
    // being there.
    static void SetUpTestSuite() { registerTestServers(); }

    static Ptr<Dispatchable> newRemote() { return createObject(QString::fromLatin1(kProgIdRemote)); }
    // The property is answered by the object, so the result is the pid of the process the object
    // lives in, even when the reference came here through another process.
    static pid_t pidOf(const Ptr<Dispatchable>& object) { return pid_t(getProperty(*object, "ProcessId").toLong()); }
};

// ---- raw peers: malformed messages and calls on released objects ----

TEST_F(LocalServerTest, CreatesObjectsInTheServerProcessAndReusesTheRunningServer) {
    Ptr<Dispatchable> first = newRemote();
    ASSERT_TRUE(first);
    const pid_t server = pidOf(first);
    // A pid other than our own shows that the object was not made in this process.
    EXPECT_NE(server, ::getpid());
    EXPECT_EQ(first->typeName(), u"RemoteTestObject");
    EXPECT_EQ(callMethod(*first, "add", 2, 3), Variant(5));
    // Takes the second route to a member: the name is resolved to an id first and the call then
    // made with that id, where callMethod above starts from the name.
    const DispId join = first->dispatchId(u"JOIN");
    ASSERT_NE(join, kDispIdUnknown);
    Variant args[] = {Variant(12), Variant(-4)};
    EXPECT_EQ(first->invoke(join, InvokeKind::Method, args), Variant(u"12,-4"));

    Ptr<Dispatchable> second = newRemote();
    // Two creations give two distinct objects, although one process serves both.
    EXPECT_FALSE(first == second);
    EXPECT_EQ(pidOf(second), server);
    // Another process reaches the running server through its class socket.
    Ptr<Dispatchable> host = createObject(QString::fromLatin1(kProgIdHost));
    // The host does the creating and hands the reference on. The object reports the pid of the
    // server already running, not the host's, so the host neither started a second server nor
    // answers for the object itself.
    Ptr<Dispatchable> viaHost = callMethod(*host, "CreateOther", QString::fromLatin1(kProgIdRemote)).toObject();
    EXPECT_EQ(pidOf(viaHost), server);
    EXPECT_NE(pidOf(host), server);
}

TEST_F(LocalServerTest, AProxyAnswersTheInterfaceIdsOfItsObject) {
    Ptr<Dispatchable> remote = newRemote();
    // Both known ids give back the very same pointer, not a second wrapper, so identity
    // comparisons keep working after a query.
    EXPECT_EQ(query(remote, vltest::IRemoteTest::kIid), remote);
    EXPECT_EQ(query(remote, kIidDispatch), remote);
    // An id the object does not implement gives a null pointer, not an error.
    EXPECT_FALSE(query(remote, Guid::literal("{5B1D2C1E-7A34-4F0B-9D3E-2C6A8E1F4B02}")));
    // The answer is kept: asked again, no call travels.
    EXPECT_EQ(query(remote, vltest::IRemoteTest::kIid), remote);
}

TEST_F(LocalServerTest, ASingleUseClassGetsAServerProcessPerObject) {
    Ptr<Dispatchable> a = createObject(QString::fromLatin1(kProgIdHost));
    Ptr<Dispatchable> b = createObject(QString::fromLatin1(kProgIdHost));
    // Both objects are still held here, so both processes are alive and the two pids cannot be one
    // number used twice.
    EXPECT_NE(pidOf(a), pidOf(b));
    EXPECT_EQ(callMethod(*b, "Add", 40, 2), Variant(42));
}

TEST_F(LocalServerTest, EveryArgumentKindTravelsWithItsType) {
    Ptr<Dispatchable> server = newRemote();
    // The lower bound is 5, not 0, so an array rebuilt from its element count alone would show.
    SafeArray longs(VarType::Long, {Bounds{5, 9}});
    for (int32_t i = 5; i <= 9; ++i)
        longs.put({i}, Variant(i));
    // Three dimensions of 2, 3 and 2 elements, one with negative bounds: 12 elements in all,
    // holding 0.5 to 11.5 in storage order.
    SafeArray cube(VarType::Double, {Bounds{-2, -1}, Bounds{1, 3}, Bounds{0, 1}});
    for (int64_t i = 0; i < cube.elementCount(); ++i)
        cube.setElementValue(i, Variant(double(i) + 0.5));
    SafeArray texts = SafeArray::table(VarType::String, 3, 2);
    // Only two of the six cells are set, one to text and one to an empty string that is not null;
    // the others stay as the table made them.
    texts.put({2, 1}, Variant(u"last"));
    texts.put({0, 1}, Variant(QStringLiteral("")));
    const SafeArray nested = SafeArray::fromList({Variant(1), Variant(SafeArray::fromList({Variant(u"in"), Variant::null()}))});
    // The list goes for the edges: the limits of the integer types, a null string beside an empty
    // one, Empty beside Null beside Nothing, an array without dimensions, and one with bounds 1 to
    // 0 that has a dimension but no elements.
    const Variant values[] = {
        Variant(), Variant::null(), Variant(true), Variant(false), Variant(uint8_t(255)), Variant(int16_t(-32768)),
        Variant(int32_t(2147483647)), Variant(0.1f), Variant(-1.5e-300), Variant(Currency::fromScaled(123456789012345)),
        Variant(Date{36526.5}), Variant(QStringLiteral("Grüße \u2713")), Variant(QString()), Variant(QStringLiteral("")),
        Variant::error(int32_t(0x800A0035)), Variant::nothing(), Variant(SafeArray()), Variant(longs), Variant(cube),
        Variant(texts), Variant(nested), Variant(SafeArray::fromValues<uint8_t>({0, 7, 255})),
        Variant(SafeArray::fromValues<int16_t>({-32768, 32767})), Variant(SafeArray(VarType::Byte, {Bounds{1, 0}})),
        Variant(SafeArray::fromList({Variant(Currency::fromScaled(1)), Variant(Date{1.25})})),
        Variant(SafeArray::fromList({Variant(true), Variant(false)}, VarType::Boolean)),
    };
    for (const Variant& v : values) {
        SCOPED_TRACE(v.debugText().toStdString());
        const Variant back = callMethod(*server, "Echo", v);
        EXPECT_EQ(back, v);
        // Equality may hold between values of different types, so the type and the null state of a
        // string are compared on their own.
        EXPECT_EQ(back.varType(), v.varType());
        EXPECT_EQ(back.isNullString(), v.isNullString());
        // An echo alone would miss a conversion that is undone on the way back, so the server is
        // also asked which type reached it.
        EXPECT_EQ(callMethod(*server, "VarTypeOf", v), Variant(v.varType()));  // as the server saw it
        if (v.isArray()) {
            // Compares the bounds of each dimension, which must survive along with the elements.
            EXPECT_EQ(back.toArray().dimensions(), v.toArray().dimensions());
        }
    }
    // The missing marker, and an argument left off, are omitted arguments there.
    EXPECT_EQ(callMethod(*server, "IsMissing", Variant::missing()), Variant(true));
    EXPECT_EQ(callMethod(*server, "IsMissing"), Variant(true));
    // Empty is a value that was passed, so it must not be taken for an omitted argument.
    EXPECT_EQ(callMethod(*server, "IsMissing", Variant()), Variant(false));
    EXPECT_EQ(callMethod(*server, "VarTypeOf", Variant::missing()), Variant(int32_t(VarType::Error)));
    // The array 5, 6, 7, 8, 9 at indexes 5 to 9 comes back reversed under the same bounds, so
    // index 5 now holds 9.
    EXPECT_EQ(callMethod(*server, "Reverse", Variant(longs)).toArray().bounds(), (Bounds{5, 9}));
    EXPECT_EQ(callMethod(*server, "Reverse", Variant(longs)).toArray().get(5), Variant(9));
}

// Typed elements cross as they are kept: neither side makes a Variant of each.
TEST_F(LocalServerTest, A64MiBByteArgumentGrowsNeitherProcessByMoreThan200MiB) {
    constexpr int32_t kBytes = 64 << 20;
    // The limit leaves room for about three copies of the 64 MiB payload (192 MiB). A Variant can
    // hold a double and so takes at least 8 bytes; one per element would need 512 MiB or more and
    // break the limit.
    constexpr int64_t kMostGrowth = int64_t(200) << 20;
    Ptr<Dispatchable> server = newRemote();
    const pid_t serverPid = pidOf(server);
    // The peak is a high-water mark, so it is reset in both processes before the baselines are
    // read; otherwise the peak of earlier work would be counted as growth.
    ASSERT_TRUE(resetPeakResident(::getpid()));
    ASSERT_TRUE(resetPeakResident(serverPid));
    const int64_t clientBefore = residentBytes(::getpid());
    const int64_t serverBefore = residentBytes(serverPid);
    double expectedSum = 0;
    {
        SafeArray bytes(VarType::Byte, {Bounds{0, kBytes - 1}});
        // Writes straight into the array's storage. Filling it through Variants would add the
        // test's own work to what is measured.
        std::span<uint8_t> values = bytes.typedElements<uint8_t>();
        for (size_t i = 0; i < values.size(); ++i) {
            // The i / 4096 term makes neighbouring 4096-byte blocks differ: i * 31 repeats every
            // 256 elements, so element 0 is 0 while element 4096 is 1.
            values[i] = uint8_t(i * 31 + i / 4096);
            // The sum is at most 67108864 * 255 = 17112760320, too large for 32 bits but exact in
            // a double, so it can be compared for equality.
            expectedSum += values[i];
        }
        // Moved into the argument, so the test does not keep a second copy of the payload alive
        // during the call.
        EXPECT_EQ(callMethod(*server, "SumOfBytes", Variant(std::move(bytes))), Variant(expectedSum));
    }
    // Reads the peak and not the present size, because the memory of the call may already have
    // been given back by now.
    const int64_t clientGrowth = peakResidentBytes(::getpid()) - clientBefore;
    const int64_t serverGrowth = peakResidentBytes(serverPid) - serverBefore;
    RecordProperty("client_growth_bytes", std::to_string(clientGrowth));
    RecordProperty("server_growth_bytes", std::to_string(serverGrowth));
    EXPECT_LT(clientGrowth, kMostGrowth) << "the client grew by " << (clientGrowth >> 20) << " MiB";
    EXPECT_LT(serverGrowth, kMostGrowth) << "the server grew by " << (serverGrowth >> 20) << " MiB";
}

TEST_F(LocalServerTest, ByReferenceArgumentsAreCopiedBack) {
    Ptr<Dispatchable> server = newRemote();
    Variant a(1);
    Variant b(u"x");
    // The two variables have different types, so the write-back has to replace the whole Variant,
    // type included, and not just the value within it.
    callMethod(*server, "Swap", Variant::byRef(a), Variant::byRef(b));
    EXPECT_EQ(a, Variant(u"x"));
    EXPECT_EQ(b, Variant(1));

    Variant n(41);
    callMethod(*server, "Increment", Variant::byRef(n));
    EXPECT_EQ(n, Variant(42));
    // The array element is a copy of n and is not marked by reference. The server increments what
    // it received, and n stays at 42.
    Variant args[] = {n};  // by value: the caller's variable stays
    server->invoke(u"Increment", InvokeKind::Method, args);
    EXPECT_EQ(n, Variant(42));

    // Starts as Empty and comes back as an array: a by-reference argument may change from a single
    // value to a table. Columns come first, so (2, 1) is the last cell of 3 columns by 2 rows.
    Variant table;
    callMethod(*server, "FillTable", Variant::byRef(table), 3, 2);
    ASSERT_TRUE(table.isArray());
    EXPECT_EQ(table.toArray().columnCount(), 3);
    EXPECT_EQ(table.toArray().get(2, 1), Variant(201));

    // Written back also when the member raises.
    Variant m(1);
    EXPECT_TRUE(errorOf([&] { callMethod(*server, "IncrementAndRaise", Variant::byRef(m)); }));
    EXPECT_EQ(m, Variant(2));
}

TEST_F(LocalServerTest, ObjectReferencesCrossBothWaysWithRemoteCounts) {
    Ptr<Dispatchable> server = newRemote();
    // Server objects in results.
    Ptr<Dispatchable> child = callMethod(*server, "MakeChild", u"c1").toObject();
    ASSERT_TRUE(child);
    EXPECT_EQ(getProperty(*child, "Name"), Variant(u"c1"));
    letProperty(*child, "Name", Variant(u"renamed"));
    EXPECT_EQ(getProperty(*child, "Name"), Variant(u"renamed"));
    EXPECT_TRUE(getProperty(*child, "Parent").toObject() == server);  // one proxy per object
    // The count is kept in the server. It is 1 while the proxy here holds the child and has to
    // fall to 0 once that proxy is dropped.
    EXPECT_EQ(getProperty(*server, "LiveChildren"), Variant(1));
    child.reset();  // the release reaches the server before the next call
    EXPECT_EQ(getProperty(*server, "LiveChildren"), Variant(0));
    EXPECT_TRUE(getProperty(*server, "Me").toObject() == server);
    // A server object sent back is the object itself there.
    EXPECT_EQ(callMethod(*server, "IsSame", server, getProperty(*server, "Me")), Variant(true));

    // Client objects in arguments.
    auto client = makeObject<ClientObject>();
    // The count before anything was passed is the baseline. Each way of letting go below has to
    // bring it back to exactly this number, or the client object would outlive its use.
    const int32_t before = client->referenceCount();
    callMethod(*server, "Keep", Ptr<Dispatchable>(client));
    EXPECT_GT(client->referenceCount(), before);  // held for the server
    // The same pointer is passed twice and must turn into one object on the server's side, or
    // identity tests there would fail.
    EXPECT_EQ(callMethod(*server, "IsSame", Ptr<Dispatchable>(client), Ptr<Dispatchable>(client)), Variant(true));
    // The call that brought the reference is long finished, so this works only if the server kept
    // a reference of its own.
    EXPECT_EQ(callMethod(*server, "CallKept", u"Twice", 4), Variant(8));
    EXPECT_TRUE(callMethod(*server, "Echo", Ptr<Dispatchable>(client)).toObject() == Ptr<Dispatchable>(client));
    callMethod(*server, "DropKept");
    // Read directly after the call returns, so the server's release must have been handled here by
    // then.
    EXPECT_EQ(client->referenceCount(), before);
    setProperty(*server, "Kept", Ptr<Dispatchable>(client));  // object assignment
    EXPECT_TRUE(getProperty(*server, "Kept").toObject() == Ptr<Dispatchable>(client));
    // Assigning null lets go of the kept object just as DropKept does.
    setProperty(*server, "Kept", nullptr);
    EXPECT_EQ(client->referenceCount(), before);

    // Through a third process and back: still the same objects.
    Ptr<Dispatchable> host = createObject(QString::fromLatin1(kProgIdHost));
    // The host holds only a reference to an object of another server. Coming back, it must resolve
    // to the proxy this process already has, and the client's own object to itself instead of a
    // proxy to it.
    EXPECT_TRUE(callMethod(*host, "Echo", server).toObject() == server);
    EXPECT_TRUE(callMethod(*host, "Echo", Ptr<Dispatchable>(client)).toObject() == Ptr<Dispatchable>(client));
    EXPECT_EQ(callMethod(*host, "IsSame", server, server), Variant(true));
}

TEST_F(LocalServerTest, ServerCallsBackIntoTheWaitingClient) {
    Ptr<Dispatchable> server = newRemote();
    auto client = makeObject<ClientObject>();
    // The client is blocked in this call while the server calls Twice on it, so the wait for the
    // reply must also serve incoming calls.
    EXPECT_EQ(callMethod(*server, "CallBack", Ptr<Dispatchable>(client), u"Twice", 21), Variant(42));
    // Calls re-enter both ways, nested ten deep.
    EXPECT_EQ(callMethod(*server, "PingPong", Ptr<Dispatchable>(client), 10), Variant(10));
    // One call came from CallBack. The ten nested levels alternate between the two processes, so
    // five of them land here.
    EXPECT_EQ(client->calls, 1 + 5);
}

// As the dialog broker's windows: a call served from the server's event loop
// runs a nested loop, calls back into the waiting client from there, and is
// ended by another client's call that arrives inside that loop.
TEST_F(LocalServerTest, CallsAreServedInsideANestedEventLoopOfTheServer) {
    Ptr<Dispatchable> server = newRemote();
    auto client = makeObject<ClientObject>();
    // The last argument is false here, and the call ends by itself with the callback's result, 2 *
    // 5 = 10. With true, further down, it needs EndModal to end it.
    EXPECT_EQ(callMethod(*server, "RunModal", Ptr<Dispatchable>(client), u"Twice", 5, false), Variant(10));

    // The second client is a raw connection in this same process. It can send without waiting for
    // an answer, which a proxy call cannot, and this thread will be blocked in RunModal.
    RawPeer other(classSocketPath(kClsidRemote));
    ASSERT_TRUE(other.isConnected());
    other.send(createFrame(1, kClsidRemote));
    auto frame = other.readFrame(10s);
    ASSERT_TRUE(frame);
    const RawReply created = parseReply(*frame);
    ASSERT_EQ(created.refs.size(), 1u);
    // Runs while the server waits for the callback in its nested loop. It only sends; the reply is
    // read after RunModal has returned.
    client->onHook = [&] {
        WireWriter w(FrameKind::Call);
        // Request number 2, as number 1 was the creation. The fields must be written in the order
        // in which the server reads them.
        w.u32(2);
        w.u64(created.refs[0].id);
        w.u16(uint16_t(InvokeKind::Method));
        w.u8(1);
        w.string(QStringLiteral("EndModal"));
        w.u32(0);
        other.send(w.finish());
    };
    // That this returns at all shows that EndModal, coming over the other connection, was served
    // inside the nested loop.
    EXPECT_EQ(callMethod(*server, "RunModal", Ptr<Dispatchable>(client), u"Hook", 0, true), Variant(1));
    frame = other.readFrame(10s);
    ASSERT_TRUE(frame);
    EXPECT_TRUE(parseReply(*frame).ok);
}

// Compares field by field, so a failure names the part of the error that was lost.
void expectSameError(const Error& actual, const Error& expected) {
    EXPECT_EQ(actual.number(), expected.number());
    EXPECT_EQ(actual.source(), expected.source());
    EXPECT_EQ(actual.description(), expected.description());
    EXPECT_EQ(actual.helpFile(), expected.helpFile());
    EXPECT_EQ(actual.helpContext(), expected.helpContext());
}

TEST_F(LocalServerTest, ErrorsTravelWhole) {
    Ptr<Dispatchable> server = newRemote();
    // Each field gets its own non-default value, so one that is dropped or swapped on the way
    // shows in the comparison.
    const Error raised(objectError(1234), QStringLiteral("VlComTest.Remote.Raise"), QStringLiteral("It failed"),
                       QStringLiteral("help.chm"), 77);
    auto error = errorOf([&] {
        callMethod(*server, "Raise", raised.number(), raised.source(), raised.description(), raised.helpFile(),
                   raised.helpContext());
    });
    ASSERT_TRUE(error);
    expectSameError(*error, raised);

    // From a callback of the client, through the server, back to the client.
    auto client = makeObject<ClientObject>();
    // The error crosses twice: raised in this process, it passes to the server as the failure of
    // its callback and returns as the failure of the outer call. The server must not replace it
    // with one of its own.
    error = errorOf([&] { callMethod(*server, "CallBack", Ptr<Dispatchable>(client), u"Fail", 1); });
    ASSERT_TRUE(error);
    expectSameError(*error, Error(objectError(99), QStringLiteral("ClientObject.Fail"),
                                  QStringLiteral("the client says no"), QStringLiteral("client.hlp"), 5));

    {
        // The server's mistakes come back with its answers and count here.
        ProbingScope probing(QStringLiteral("NoSuchMember"));
        // The failing call is made inside the scope, which then reports one excused mistake: it
        // was recognised here although the server found it.
        EXPECT_EQ(errorOf([&] { callMethod(*server, "NoSuchMember"); })->number(), kErrMemberNotSupported);
        EXPECT_EQ(probing.excused(), 1);
    }
    {
        ProbingScope probing(QStringLiteral("Add"), ProbingScope::Excused::AnyMistake);
        // The member exists and only the argument count is wrong, so the scope above is opened for
        // any mistake, not just for an unknown name.
        EXPECT_EQ(errorOf([&] { callMethod(*server, "Add", 1); })->number(), kErrWrongArgumentCount);
        EXPECT_EQ(probing.excused(), 1);
    }
    // Looking up an unknown name is a question, not a mistake: it gives kDispIdUnknown and raises
    // nothing.
    EXPECT_EQ(server->dispatchId(u"NoSuchMember"), kDispIdUnknown);
}

TEST_F(LocalServerTest, ServerEndsAfterTheLastReleaseButNotWhileAWindowIsOpen) {
    Ptr<Dispatchable> first = newRemote();
    // Taken while the object is still held; after the release there is nothing left to ask.
    const pid_t server = pidOf(first);
    Ptr<Dispatchable> child = callMethod(*first, "MakeChild", u"c").toObject();
    callMethod(*first, "OpenWindow");
    // From here until the next creation this client holds no object, so the open window alone
    // keeps the server running.
    first.reset();
    child.reset();
    // Still serving: a new object comes from the same process.
    Ptr<Dispatchable> again = newRemote();
    EXPECT_EQ(pidOf(again), server);
    // The window closes while an object is held, and the object goes afterwards. Each reason to
    // stay alive is thus tested without the other.
    callMethod(*again, "CloseWindow");
    EXPECT_TRUE(isRunning(server));  // the client still holds an object
    again.reset();
    // The process ends some time after the release, so the exit is awaited and not tested at once.
    EXPECT_TRUE(waitForExit(server, 10s));
}

TEST_F(LocalServerTest, AServerMayEndItsProcessInsideACall) {
    Ptr<Dispatchable> ending = newRemote();
    const pid_t server = pidOf(ending);
    const QString socket = classSocketPath(kClsidRemote);
    // The socket has to be there first, or its absence after the end would prove nothing.
    ASSERT_TRUE(QFile::exists(socket));
    // The process ends before it can reply, so the waiting call fails when the connection closes.
    EXPECT_EQ(errorOf([&] { callMethod(*ending, "EndProcess"); })->number(), RPC_E_DISCONNECTED);
    EXPECT_TRUE(waitForExit(server, 10s));
    EXPECT_FALSE(QFile::exists(socket));  // withdrawn before the end
    EXPECT_NE(pidOf(newRemote()), server);
}

TEST_F(LocalServerTest, AServerThatDiesMidCallFailsTheWaitingCallAtOnce) {
    Ptr<Dispatchable> doomed = newRemote();
    const pid_t first = pidOf(doomed);
    const auto start = std::chrono::steady_clock::now();
    auto error = errorOf([&] { callMethod(*doomed, "Die"); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), RPC_E_DISCONNECTED);
    // The short limit shows that the closed connection ended the wait, and not some longer
    // time-out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    // A new call on the proxy finds the server gone.
    EXPECT_EQ(errorOf([&] { callMethod(*doomed, "Add", 1, 2); })->number(), RPC_E_SERVER_UNAVAILABLE);
    // Nothing had resolved this name before the server died, so the lookup has to ask the server
    // and fails like a call.
    EXPECT_EQ(errorOf([&] { doomed->dispatchId(u"Add"); })->number(), RPC_E_SERVER_UNAVAILABLE);
    EXPECT_TRUE(waitForExit(first, 10s));

    // Killed from outside while the client waits in a call (serving the
    // server's callback): the same error, and a new server for the next creation.
    Ptr<Dispatchable> server = newRemote();
    const pid_t second = pidOf(server);
    EXPECT_NE(second, first);
    auto client = makeObject<ClientObject>();
    // KillProcess runs in this process and kills the server whose call is being waited for. The
    // callback's reply then has nobody to go to, and the outer call must still end with an error.
    error = errorOf([&] { callMethod(*server, "CallBack", Ptr<Dispatchable>(client), u"KillProcess", int32_t(second)); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), RPC_E_DISCONNECTED);
    EXPECT_TRUE(waitForExit(second, 10s));
    EXPECT_EQ(callMethod(*newRemote(), "Add", 1, 1), Variant(2));
}

TEST_F(LocalServerTest, WhatAClientHeldIsReleasedWhenItEnds) {
    // The host process is the only client of the server's object; this
    // process reaches it through the host.
    Ptr<Dispatchable> host = createObject(QString::fromLatin1(kProgIdHost));
    Ptr<Dispatchable> viaHost = callMethod(*host, "CreateOther", QString::fromLatin1(kProgIdRemote)).toObject();
    Ptr<Dispatchable> child = callMethod(*viaHost, "MakeChild", u"held by the host").toObject();
    EXPECT_EQ(getProperty(*child, "Name"), Variant(u"held by the host"));
    // Both pids are read now, because the host is about to die and the server can be reached only
    // while it lives.
    const pid_t server = pidOf(viaHost);
    const pid_t hostPid = pidOf(host);
    EXPECT_TRUE(errorOf([&] { callMethod(*host, "Die"); }));
    ASSERT_TRUE(waitForExit(hostPid, 10s));
    // The server drops the host's references with its connection, and ends.
    EXPECT_TRUE(waitForExit(server, 10s));
    // This process still holds its pointers to the server's objects, yet they did not keep the
    // server alive: they were obtained through the host and ended with it.
    EXPECT_EQ(errorOf([&] { getProperty(*child, "Name"); })->number(), RPC_E_SERVER_UNAVAILABLE);
}

TEST_F(LocalServerTest, AKilledServerIsUnavailableToTheNextCall) {
    Ptr<Dispatchable> remote = newRemote();
    const pid_t server = pidOf(remote);
    ASSERT_EQ(::kill(server, SIGKILL), 0);
    // Waiting makes sure no call is under way when the server goes. The next call therefore finds
    // it unavailable, where a call cut off midway gives RPC_E_DISCONNECTED.
    ASSERT_TRUE(waitForExit(server, 10s));
    EXPECT_EQ(errorOf([&] { callMethod(*remote, "Add", 1, 2); })->number(), RPC_E_SERVER_UNAVAILABLE);
    EXPECT_EQ(callMethod(*newRemote(), "Add", 1, 1), Variant(2));  // the next creation starts a new server
}

// An interface the killed server can no longer be asked for is not supported; the log says why.
TEST_F(LocalServerTest, AnInterfaceAKilledServerCannotBeAskedForIsLoggedWithTheReason) {
    Ptr<Dispatchable> remote = newRemote();
    const pid_t server = pidOf(remote);
    ASSERT_EQ(::kill(server, SIGKILL), 0);
    ASSERT_TRUE(waitForExit(server, 10s));
    // A new id cannot have an answer kept from an earlier query, so the proxy has to ask the
    // server.
    const Guid iid = Guid::create();
    // Capturing starts after the kill, so the log holds what the query below writes.
    const testing_env::LogCapture log;
    // A query has no way to report a failure other than null, which is why the reason goes to the
    // log.
    EXPECT_EQ(remote->queryInterface(iid), nullptr);
    const QStringList lines = log.lines().filter(QStringLiteral("answers no interface"));
    ASSERT_EQ(lines.size(), 1) << log.lines().join(u'\n').toStdString();
    EXPECT_TRUE(lines.front().startsWith(QStringLiteral("vl.com.remote: object ")));
    // The number is 0x800706BA read as a signed 32-bit value, the code for an unavailable server.
    EXPECT_TRUE(lines.front().endsWith(QStringLiteral(" answers no interface %1: the peer could not be asked (error -2147023174): "
                                                      "The remote server machine does not exist or is unavailable").arg(iid.toString())))
        << lines.front().toStdString();
}

TEST_F(LocalServerTest, ABusyServerIsRetriedUntilTheBusyTimeOut) {
    // The time-out belongs to the whole client process, so the last line puts it back for the
    // tests that follow.
    const auto saved = serverBusyTimeout();
    Ptr<Dispatchable> remote = newRemote();
    // Without a time-out a rejected call fails at once.
    callMethod(*remote, "RejectCalls", 1);
    // RejectCalls(1) makes the server turn away one call. This one uses that up, and the same call
    // after it is served.
    EXPECT_EQ(errorOf([&] { callMethod(*remote, "Add", 1, 2); })->number(), RPC_E_CALL_REJECTED);
    EXPECT_EQ(callMethod(*remote, "Add", 1, 2), Variant(3));

    setServerBusyTimeout(5000ms);
    callMethod(*remote, "RejectCalls", 3);
    EXPECT_EQ(callMethod(*remote, "Add", 2, 2), Variant(4));  // turned away three times, then served

    setServerBusyTimeout(300ms);
    // Many more rejections than 300 ms of retrying can use up, so the time-out has to end the
    // call.
    callMethod(*remote, "RejectCalls", 40);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(errorOf([&] { callMethod(*remote, "Add", 1, 2); })->number(), RPC_E_CALL_REJECTED);
    // The lower bound shows that the client kept trying for the whole period and did not give up
    // at the first rejection.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    // Some of the 40 rejections are still pending; a longer time-out lets the next call work
    // through them and leaves the server answering normally.
    setServerBusyTimeout(10s);
    EXPECT_EQ(callMethod(*remote, "Add", 1, 2), Variant(3));  // the rest turned away, then served
    setServerBusyTimeout(saved);
}

TEST_F(LocalServerTest, AServerThatCannotStartGivesTheCreationError) {
    const auto savedLimit = serverStartTimeout();
    setServerStartTimeout(60s);  // failures must show without waiting for it
    // The three registrations fail in different ways: no program at the path, a program that quits
    // at once, and one that runs but does not offer the class.
    registerLocalServer(QStringLiteral("VlComTest.Missing"), QStringLiteral("/nonexistent/vl_com_missing -Embedding"));
    registerLocalServer(QStringLiteral("VlComTest.Quitter"),
                        QStringLiteral("\"%1\" -Embedding -ExitAtStart").arg(QStringLiteral(VL_TEST_HOST_PATH)));
    // A program that serves other classes only.
    registerLocalServer(QStringLiteral("VlComTest.Wrong"), QStringLiteral("\"%1\" -Embedding").arg(QStringLiteral(VL_TEST_HOST_PATH)));
    for (const char* progId : {"VlComTest.Missing", "VlComTest.Quitter", "VlComTest.Wrong"}) {
        SCOPED_TRACE(progId);
        const auto start = std::chrono::steady_clock::now();
        auto error = errorOf([&] { createObject(QString::fromLatin1(progId)); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->number(), kErrCantCreateObject);
        // Far below the 60 s start time-out set above, so each failure was noticed for itself and
        // not by waiting the time-out out.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    }
    setServerStartTimeout(savedLimit);
}

TEST_F(LocalServerTest, RegServerRegistersTheProgramAsLocalServer) {
    const auto registration = findClassRegistration(QString::fromLatin1(kProgIdRemote));
    ASSERT_TRUE(registration);
    EXPECT_EQ(registration->clsid, kClsidRemote);
    // Without an in-process entry, creation has only the local server to go to.
    EXPECT_TRUE(registration->inprocServer.isEmpty());
    // The quotes keep a path with spaces together as one program name, and the switch tells the
    // program to serve.
    EXPECT_EQ(registration->localServer, QStringLiteral("\"%1\" -Embedding").arg(QStringLiteral(VL_TEST_SERVER_PATH)));
}

TEST_F(LocalServerTest, SocketsLiveInAnOwnerOnlyFolder) {
    // The class's socket exists only while a server runs, so an object is held throughout the
    // checks.
    Ptr<Dispatchable> server = newRemote();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(runtimeFolder()).constData(), &st), 0);
    // The mask keeps the permission bits and drops the file type. 0700 lets nobody but the owner
    // enter the folder, and 0600 below does the same for the socket itself.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::geteuid());
    ASSERT_EQ(::stat(QFile::encodeName(classSocketPath(kClsidRemote)).constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(LocalServerTest, MalformedMessagesCloseThatConnectionOnly) {
    Ptr<Dispatchable> server = newRemote();
    const QString path = classSocketPath(kClsidRemote);
    auto withVersion = [](std::vector<char> frame, char version) {
        // The version byte follows the four bytes of the length; the kind is the byte after it,
        // changed in a case below.
        frame[4] = version;
        return frame;
    };
    auto withLength = [](std::vector<char> frame, uint32_t length) {
        // Overwrites the length and leaves the bytes alone, so the frame claims more or less than
        // it carries.
        std::memcpy(frame.data(), &length, 4);
        return frame;
    };
    // Adds a byte and raises the length to match. The frame is then complete, and only reading its
    // contents to the end finds the byte left over.
    auto withTrailing = [](std::vector<char> frame) {
        frame.push_back(0);
        uint32_t length;
        std::memcpy(&length, frame.data(), 4);
        ++length;
        std::memcpy(frame.data(), &length, 4);
        return frame;
    };
    auto cut = [](std::vector<char> frame, size_t keep) {
        frame.resize(keep);
        return frame;
    };
    const Guid clsid = kClsidRemote;
    struct Case {
        const char* name;
        std::vector<char> bytes;
    };
    // Each case breaks one rule of the format. When adding one, keep the remainder of the frame
    // valid, or another check may close the connection first and the new rule goes untested.
    const Case cases[] = {
        {"other version", withVersion(createFrame(1, clsid), 9)},
        {"unknown kind", [&] { auto f = createFrame(1, clsid); f[5] = 77; return f; }()},
        {"length beyond the limit", withLength(createFrame(1, clsid), 0x7FFFFFFF)},
        {"length too small", withLength(createFrame(1, clsid), 1)},
        {"truncated at the end", cut(createFrame(1, clsid), 12)},
        {"trailing bytes", withTrailing(createFrame(1, clsid))},
        {"short payload", withLength(cut(createFrame(1, clsid), 10), 4)},
        {"string beyond the frame",
         callFrame(1, [](WireWriter& w) { w.u8(0); w.u16(uint16_t(VarType::String)); w.u32(100000); }, 1)},
        {"bad type code", callFrame(1, [](WireWriter& w) { w.u8(0); w.u16(0x7777); }, 1)},
        {"bad Boolean", callFrame(1, [](WireWriter& w) { w.u8(0); w.u16(uint16_t(VarType::Boolean)); w.i16(5); }, 1)},
        {"bad argument flag", callFrame(1, [](WireWriter& w) { w.u8(7); w.u16(0); }, 1)},
        {"argument count beyond the frame", callFrame(1, [](WireWriter& w) { w.u8(0); w.u16(0); }, 1000000)},
        {"array beyond the frame",
         callFrame(1, [](WireWriter& w) {
             w.u8(0);
             w.u16(uint16_t(arrayOf(VarType::Byte)));
             // Two dimensions of 0 to 65535 make 65536 * 65536 = 4294967296 elements, a product
             // that wraps to 0 in 32 bits. The frame carries none of them.
             w.u8(2);
             w.i32(0);
             w.i32(65535);
             w.i32(0);
             w.i32(65535);
         }, 1)},
        {"arrays nested too deeply",
         callFrame(1, [](WireWriter& w) {
             w.u8(0);
             // One level more than kMaxNesting, each an array of a single element. The Empty value
             // after the loop completes the innermost one, so the depth is the only thing wrong.
             for (int i = 0; i < kMaxNesting + 1; ++i) {
                 w.u16(uint16_t(arrayOf(VarType::Variant)));
                 w.u8(1);
                 w.i32(0);
                 w.i32(0);
             }
             w.u16(0);
         }, 1)},
        {"bad invoke kind", callFrame(1, [](WireWriter& w) { w.u8(0); w.u16(0); }, 1, 3)},
        {"reference to an object never received",
         callFrame(1, [](WireWriter& w) { w.u8(0); w.u16(uint16_t(VarType::Object)); w.u8(2); w.u64(424242); }, 1)},
        {"release of references not held", [] { WireWriter w(FrameKind::Release); w.u64(424242); w.u32(1); return w.finish(); }()},
        {"bad reply status", [] { WireWriter w(FrameKind::Reply); w.u32(1); w.u8(7); return w.finish(); }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs a connection of its own, since the expected outcome is that the server
        // closes it.
        RawPeer peer(path);
        ASSERT_TRUE(peer.isConnected());
        peer.send(c.bytes);
        // The server cannot tell a cut frame from one still arriving. Only the end of the stream
        // shows that the remaining bytes will not come.
        if (std::string_view(c.name) == "truncated at the end")
            peer.shutdownWrite();
        EXPECT_TRUE(peer.waitClosed(10s));
    }
    // The server and this client's connection are unharmed.
    EXPECT_EQ(callMethod(*server, "Add", 2, 2), Variant(4));
}

TEST_F(LocalServerTest, ACallOnAReleasedObjectFailsCleanly) {
    // Keeps the server running after the raw peer has released its only object.
    Ptr<Dispatchable> keepAlive = newRemote();
    RawPeer peer(classSocketPath(kClsidRemote));
    ASSERT_TRUE(peer.isConnected());
    peer.send(createFrame(1, kClsidRemote));
    auto frame = peer.readFrame(10s);
    ASSERT_TRUE(frame);
    RawReply created = parseReply(*frame);
    ASSERT_TRUE(created.ok);
    ASSERT_EQ(created.refs.size(), 1u);
    // The id comes from the creation's reply and names the object in the calls and the release
    // that follow on this connection.
    const uint64_t id = created.refs[0].id;
    auto echoOne = [&] { return callFrame(id, [](WireWriter& w) { w.u8(0); w.u16(uint16_t(VarType::Long)); w.i32(5); }, 1); };
    peer.send(echoOne());
    frame = peer.readFrame(10s);
    ASSERT_TRUE(frame);
    EXPECT_EQ(parseReply(*frame).result, Variant(5));

    WireWriter release(FrameKind::Release);
    release.u64(id);
    // Gives back one reference, the one that came with the creation.
    release.u32(1);
    peer.send(release.finish());
    peer.send(echoOne());
    // A release has no reply, so the next frame to arrive already answers the second echo.
    frame = peer.readFrame(10s);
    ASSERT_TRUE(frame);
    const RawReply failed = parseReply(*frame);
    ASSERT_TRUE(failed.error);
    // The late call is well formed and gets an error as its reply, unlike a malformed message,
    // which costs the peer its connection.
    EXPECT_EQ(failed.error->number(), RPC_E_DISCONNECTED);
    // The connection stays usable.
    peer.send(createFrame(2, kClsidRemote));
    frame = peer.readFrame(10s);
    ASSERT_TRUE(frame);
    EXPECT_TRUE(parseReply(*frame).ok);
}

// ---- peers of another user (needs root to run one as nobody) ----

using testing_env::kNobody;
using testing_env::OpenToOthers;
using testing_env::runAsNobody;

TEST_F(LocalServerTest, PeersOfAnotherUserAreRefused) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run a peer as another user (nobody)";
    Ptr<Dispatchable> server = newRemote();
    const QByteArray path = QFile::encodeName(classSocketPath(kClsidRemote));
    const std::vector<char> request = createFrame(1, kClsidRemote);
    {
        // Even with the file permissions opened, the server refuses the
        // foreign peer: it closes the connection without answering.
        OpenToOthers open(QString::fromLocal8Bit(path));
        // The exit code carries the outcome out of the other user's process: 0 for refused, and
        // the other codes as the message below explains them.
        const int code = runAsNobody([&] {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
                return 3;
            // The server may already have closed the connection. MSG_NOSIGNAL turns that into an
            // error return, where a plain send would raise SIGPIPE and end the process.
            if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) < 0)
                return 0;  // already closed
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 10000) != 1)
                return 4;
            char byte;
            // Zero is an orderly close and a negative result a reset; both mean refused. A single
            // byte received would be an answer.
            const ssize_t n = ::recv(fd, &byte, 1, 0);
            return n <= 0 ? 0 : 2;  // closed without a reply
        });
        EXPECT_EQ(code, 0) << "3: cannot connect, 2: answered, 4: left open";
    }
    // The refusal must not affect the server's own user.
    EXPECT_EQ(callMethod(*server, "Add", 1, 2), Variant(3));

    // A client does not talk to a "server" of another user at a class's
    // socket either: it sends nothing there and starts the registered program.
    const Guid foreign = registerLocalServer(QStringLiteral("VlComTest.Foreign"),
                                             QStringLiteral("\"%1\" -Embedding").arg(QStringLiteral(VL_TEST_SERVER_PATH)));
    const QByteArray foreignPath = QFile::encodeName(classSocketPath(foreign));
    // The pipe tells the parent when the child is listening. Without it, createObject could run
    // before the socket exists and the test would not meet the foreign server at all.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child;
    {
        // The folder is open to others only until the child has reported its socket, as the child
        // must create it there after giving up root.
        OpenToOthers open(runtimeFolder());
        child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            // The group goes first, because a process that has given up root can no longer change
            // it.
            if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                ::_exit(100);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path, foreignPath.constData(), size_t(foreignPath.size()));
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0)
                ::_exit(101);
            // Sent only after listen has succeeded, so a connection made from now on is accepted
            // by the system.
            if (::write(ready[1], "r", 1) != 1)
                ::_exit(102);
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 10000) != 1)
                ::_exit(3);  // nobody came
            // A client must connect, or the child ends with 3. Reading then tells the rest: end of
            // stream without data gives 0, and anything sent gives 2.
            const int peer = ::accept(fd, nullptr, nullptr);
            char buffer[64];
            ::_exit(::read(peer, buffer, sizeof buffer) > 0 ? 2 : 0);
        }
        ::close(ready[1]);
        // The parent has closed its own write end, so if the child fails early the read returns 0
        // and the assertion fails instead of blocking for good.
        char signal = 0;
        ASSERT_EQ(::read(ready[0], &signal, 1), 1);
        ::close(ready[0]);
    }
    auto error = errorOf([] { createObject(u"VlComTest.Foreign"); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), kErrCantCreateObject);  // the started program does not serve it
    EXPECT_TRUE(waitForExit(child, 15s));
    int status = 0;
    ::waitpid(child, &status, 0);
    // Exit code 0 means that the client did connect, saw whose socket it was and left without
    // sending a byte.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit code " << WEXITSTATUS(status);
    ::unlink(foreignPath.constData());
}

}  // namespace
}  // namespace vltest
