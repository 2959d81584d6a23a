/*
 * Checks the running object table between two processes, this one and a server started through
 * createObject. The tests steer the server with late-bound calls that register, find and revoke,
 * then compare by identity what each side finds. Each test uses names of its own, so what one
 * leaves registered does not change what another finds.
 */
#include "com/remote/machinerunningobjecttable.h"

#include "com/remote/runtimefolder.h"

#include "remotetesthelpers.h"
#include "remotetestobject.h"

#include "com/activation.h"
#include "com/remote/rpcerrors.h"
#include "com/runningobjects.h"

#include <QDir>

#include <gmock/gmock.h>

#include <unistd.h>

namespace vltest {
namespace {

using namespace com;

class MachineRunningObjectTableTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerTestServers(); }
    // QDir::System takes in sockets, pipes and devices, which QDir::Files alone leaves out.
    static QStringList entries() {
        return QDir(remote::runningObjectFolder()).entryList(QDir::System | QDir::Files);
    }
};

TEST_F(MachineRunningObjectTableTest, AnotherProcessFindsWhatOneRegistersUntilItEnds) {
    Ptr<Dispatchable> server = createObject(QString::fromLatin1(kProgIdRemote));
    // Asked for now, because the server can no longer answer once it has died and the wait for its
    // exit needs the id.
    const pid_t serverPid = pid_t(getProperty(*server, "ProcessId").toLong());

    // The server registers itself; this process finds it, as the same proxy.
    const int32_t cookie = callMethod(*server, "RegisterActive", u"VlComTest.Running").toLong();
    // Spelled in another case than the registration: names are matched without regard to case.
    Ptr<Dispatchable> found = getActiveObject(u"vlcomtest.RUNNING");
    ASSERT_TRUE(found);
    EXPECT_TRUE(found == server);
    EXPECT_TRUE(getObject(std::nullopt, u"VlComTest.Running") == server);

    // This process registers; the server finds it and hands back the object itself.
    auto mine = makeObject<ClientObject>();
    const RotCookie myCookie = registerActiveObject(Ptr<Dispatchable>(mine), QStringLiteral("VlComTest.Client"));
    Ptr<Dispatchable> back = callMethod(*server, "FindActive", u"VlComTest.Client").toObject();
    EXPECT_TRUE(back == Ptr<Dispatchable>(mine));
    // The inner call fetches this process's object through the server; the outer one has the
    // server call Twice(8) on it while this process waits for CallBack, giving 2 * 8 = 16.
    EXPECT_EQ(callMethod(*server, "CallBack", callMethod(*server, "FindActive", u"vlcomtest.client"), u"Twice", 8),
              Variant(16));
    revokeActiveObject(myCookie);
    // A name nobody holds gives Nothing as the answer, not an error.
    EXPECT_TRUE(callMethod(*server, "FindActive", u"VlComTest.Client").isNothing());

    // Revoked there: gone here.
    callMethod(*server, "RevokeActive", cookie);
    EXPECT_FALSE(getActiveObject(u"VlComTest.Running"));

    // The entry goes when the registering process ends.
    callMethod(*server, "RegisterActive", u"VlComTest.Running");
    EXPECT_TRUE(getActiveObject(u"VlComTest.Running"));
    // Counted while the server's entry exists, so the comparison at the end does not depend on
    // other entries in the folder.
    const qsizetype withEntry = entries().size();
    // The server ends without answering, so the waiting call itself fails.
    const auto died = errorOf([&] { callMethod(*server, "Die"); });
    ASSERT_TRUE(died);
    EXPECT_EQ(died->number(), RPC_E_DISCONNECTED);
    // The broken connection can be noticed before the process is gone, so the lookup below waits
    // for the exit.
    ASSERT_TRUE(waitForExit(serverPid, 10s));
    found.reset();
    EXPECT_FALSE(getActiveObject(u"VlComTest.Running"));
    EXPECT_EQ(entries().size(), withEntry - 1);  // the stale entry was removed
}

TEST_F(MachineRunningObjectTableTest, TheEarliestRegistrationWinsAndOwnEntriesStayLocal) {
    auto first = makeObject<ClientObject>();
    auto second = makeObject<ClientObject>();
    // The order of the three registrations is what matters here: first, then the server's, then
    // second.
    const RotCookie a = registerActiveObject(Ptr<Dispatchable>(first), QStringLiteral("VlComTest.Twice"));
    Ptr<Dispatchable> server = createObject(QString::fromLatin1(kProgIdRemote));
    callMethod(*server, "RegisterActive", u"VlComTest.Twice");
    const RotCookie b = registerActiveObject(Ptr<Dispatchable>(second), QStringLiteral("VlComTest.Twice"));
    EXPECT_TRUE(getActiveObject(u"VlComTest.Twice") == Ptr<Dispatchable>(first));  // the object itself, no proxy
    // With the earliest gone, the server's entry is older than the second local one, so the lookup
    // now crosses to the other process although this one still has an entry.
    revokeActiveObject(a);
    EXPECT_TRUE(getActiveObject(u"VlComTest.Twice") == server);  // the server's registration came next
    // The server finds its own object, and its reference arrives here as the proxy already held.
    EXPECT_TRUE(callMethod(*server, "FindActive", u"VlComTest.Twice").toObject() == server);
    revokeActiveObject(b);
    // Only the local variable still holds the object; a higher count would mean that the table
    // kept a reference after the revocation.
    const int32_t before = second->referenceCount();
    EXPECT_EQ(before, 1);  // the table let it go
}

TEST_F(MachineRunningObjectTableTest, FindAllGivesEveryProcesssObjectsInOrderAndFindInProcessOnlyOwnOnes) {
    RunningObjectTable& table = runningObjectTable();
    EXPECT_TRUE(table.findAll(u"VlComTest.Several").empty());
    auto first = makeObject<ClientObject>();
    auto second = makeObject<ClientObject>();
    Ptr<Dispatchable> server = createObject(QString::fromLatin1(kProgIdRemote));
    const int32_t serverCookie = callMethod(*server, "RegisterActive", u"VlComTest.Several").toLong();
    // The name is registered, as findAll would show, but not by this process.
    EXPECT_FALSE(table.findInProcess(u"VlComTest.Several"));  // another process's only
    const RotCookie a = registerActiveObject(Ptr<Dispatchable>(first), QStringLiteral("VlComTest.Several"));
    // Lower case here, yet it must appear among the results for the mixed-case name.
    const RotCookie b = registerActiveObject(Ptr<Dispatchable>(second), QStringLiteral("vlcomtest.several"));
    const std::vector<Ptr<Dispatchable>> all = table.findAll(u"VlComTest.Several");
    // An ASSERT, since the indexing below needs three elements.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_TRUE(all[0] == server);
    EXPECT_TRUE(all[1] == Ptr<Dispatchable>(first));
    EXPECT_TRUE(all[2] == Ptr<Dispatchable>(second));
    // find gives the first of findAll's results, whichever process it belongs to, while
    // findInProcess gives the first of this process's own.
    EXPECT_TRUE(table.find(u"VlComTest.Several") == server);
    EXPECT_TRUE(table.findInProcess(u"VlComTest.Several") == Ptr<Dispatchable>(first));
    revokeActiveObject(a);
    // Of the three, only second remains, so both kinds of lookup must come down to it.
    callMethod(*server, "RevokeActive", serverCookie);
    EXPECT_TRUE(table.findInProcess(u"VlComTest.Several") == Ptr<Dispatchable>(second));
    ASSERT_EQ(table.findAll(u"VlComTest.Several").size(), 1u);
    revokeActiveObject(b);
    EXPECT_TRUE(table.findAll(u"VlComTest.Several").empty());
}

}  // namespace
}  // namespace vltest
