#include "callbacktimer.h"
#include "connector.h"
#include "debuggernotification.h"
#include "messages.h"
#include "timertable.h"

#include "shared/componentlist.h"
#include "shared/identity.h"

#include "com/activation.h"
#include "com/remote/rpcerrors.h"
#include "testing/errornumber.h"
#include "testing/peerprocess.h"
#include "testing/processexit.h"
#include "testing/regsvr.h"
#include "win/identity.h"
#include "win/registry.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include <unistd.h>

namespace {

using namespace com;
using namespace std::chrono_literals;
using testing_env::errorNumberOf;
using testing_env::errorOf;
using testing_env::waitForExit;

const QString kIpos = QStringLiteral("VlIPOS.IPOS");

// Stands for the repository application the view-data object hands out.
class Application final : public AutomationObject<Application> {
public:
    static const DispatchTable& dispatchTable() {
        static const auto table = DispatchTable::of<Application>(QStringLiteral("Application"))
                                      .method("ForceToDie", &Application::forceToDie);
        return table;
    }
    void forceToDie() {
        ++deaths;
        if (raises)
            throw Error(objectError(77), QStringLiteral("Application"), QStringLiteral("will not die"));
    }
    int deaths = 0;
    bool raises = false;
};

// Serves this thread's events until the condition holds or the limit passes.
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const QDeadlineTimer deadline(limit);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

class VlProxyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        QProcess registration;
        registration.start(QStringLiteral(VL_PROXY_PATH), {QStringLiteral("-RegServer")});
        ASSERT_TRUE(registration.waitForFinished(30000));
        ASSERT_EQ(registration.exitCode(), 0);
        ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_PROXY_TEST_VIEWDATA)}), 0);
    }

    static Ptr<Dispatchable> newConnector() { return createObject(QString::fromLatin1(vlproxy::Connector::kProgId)); }
    // The process of the connector's host, through an object made in it.
    static pid_t hostOf(const Ptr<Dispatchable>& connector) {
        const Ptr<Dispatchable> viewData = callMethod(*connector, "createObj", kIpos).toObject();
        return pid_t(getProperty(*viewData, "ProcessId").toLong());
    }
};

// ---- keep-alive of a host process ----

TEST_F(VlProxyTest, AHostEndsAtTheFirstTickWithoutAPingAndLivesWhilePinged) {
    const Ptr<Dispatchable> connector = newConnector();
    const pid_t host = hostOf(connector);
    ASSERT_NE(host, ::getpid());
    EXPECT_EQ(callMethod(*connector, "getKeepAliveInterval"), Variant(0));
    callMethod(*connector, "setKeepAliveInterval", 2000);
    EXPECT_EQ(callMethod(*connector, "getKeepAliveInterval"), Variant(2000));
    for (int i = 0; i < 12; ++i) {  // three seconds: every tick finds a ping
        callMethod(*connector, "ping");
        ASSERT_FALSE(waitForExit(host, 250ms)) << "round " << i;
    }
    EXPECT_TRUE(waitForExit(host, 10s));
    EXPECT_EQ(errorNumberOf([&] { callMethod(*connector, "ping"); }), int32_t(RPC_E_SERVER_UNAVAILABLE));

    const Ptr<Dispatchable> unpinged = newConnector();
    const pid_t second = hostOf(unpinged);
    callMethod(*unpinged, "setKeepAliveInterval", 300);
    EXPECT_TRUE(waitForExit(second, 10s));
}

TEST_F(VlProxyTest, AnIntervalChangeLetsTheNextTickPass) {
    const Ptr<Dispatchable> connector = newConnector();
    const pid_t host = hostOf(connector);
    callMethod(*connector, "setKeepAliveInterval", 500);
    callMethod(*connector, "setKeepAliveInterval", 1000);
    EXPECT_FALSE(waitForExit(host, 1500ms));  // the tick at 1 s passes
    EXPECT_TRUE(waitForExit(host, 10s));      // the one at 2 s ends the host
}

TEST_F(VlProxyTest, AStoppedKeepAliveLeavesTheHostRunning) {
    const Ptr<Dispatchable> connector = newConnector();
    const pid_t host = hostOf(connector);
    for (const int32_t off : {0, -5}) {
        callMethod(*connector, "setKeepAliveInterval", off);
        EXPECT_EQ(callMethod(*connector, "getKeepAliveInterval"), Variant(0));
    }
    callMethod(*connector, "setKeepAliveInterval", 200);
    callMethod(*connector, "setKeepAliveInterval", 0);
    EXPECT_EQ(callMethod(*connector, "getKeepAliveInterval"), Variant(0));
    EXPECT_FALSE(waitForExit(host, 1000ms));  // five intervals
    callMethod(*connector, "ping");
}

TEST_F(VlProxyTest, APingThatArrivesDuringALongCallCountsBeforeTheTick) {
    const Ptr<Dispatchable> connector = newConnector();
    const Ptr<Dispatchable> viewData = callMethod(*connector, "createObj", kIpos).toObject();
    callMethod(*connector, "setKeepAliveInterval", 300);
    // Sent while the host is busy (this thread serves its timers while it waits for the reply).
    bool pinged = false;
    QTimer::singleShot(100, [&] {
        callMethod(*connector, "ping");
        pinged = true;
    });
    callMethod(*viewData, "Busy", 1000);  // three ticks missed
    ASSERT_TRUE(waitFor([&] { return pinged; }, 10s));
    // One tick followed, and it found the ping: the host still answers.
    EXPECT_EQ(errorNumberOf([&] { callMethod(*connector, "ping"); }), 0);
}

// A client whose pings wait behind its call (one caller at a time through an apartment, as the
// Java web tier's threads) has a whole interval after the call to ping.
TEST_F(VlProxyTest, AfterALongCallTheClientHasAWholeIntervalToPing) {
    const Ptr<Dispatchable> connector = newConnector();
    const Ptr<Dispatchable> viewData = callMethod(*connector, "createObj", kIpos).toObject();
    const pid_t host = hostOf(connector);
    callMethod(*connector, "setKeepAliveInterval", 300);  // no ping before the call
    EXPECT_EQ(errorNumberOf([&] { callMethod(*viewData, "Busy", 1000); }), 0);
    EXPECT_EQ(errorNumberOf([&] { callMethod(*connector, "ping"); }), 0);
    EXPECT_FALSE(waitForExit(host, 450ms));  // the tick after the call found the ping
    EXPECT_EQ(errorNumberOf([&] { callMethod(*connector, "ping"); }), 0);
}

// The client's side of a long call the host awaits: it pings, then works for a second.
class SlowClient final : public AutomationObject<SlowClient> {
public:
    explicit SlowClient(Ptr<Dispatchable> connector) : m_connector(std::move(connector)) {}
    static const DispatchTable& dispatchTable() {
        static const auto table = DispatchTable::of<SlowClient>(QStringLiteral("SlowClient")).method("Work", &SlowClient::work);
        return table;
    }
    void work() const {
        callMethod(*m_connector, "ping");
        waitFor([] { return false; }, 1000ms);  // the work itself
    }

private:
    Ptr<Dispatchable> m_connector;
};

TEST_F(VlProxyTest, NoTickRunsWhileTheHostAwaitsACall) {
    const Ptr<Dispatchable> connector = newConnector();
    const Ptr<Dispatchable> viewData = callMethod(*connector, "createObj", kIpos).toObject();
    callMethod(*connector, "setKeepAliveInterval", 300);
    // Three ticks fall due while the host waits; the one tick after the call finds the ping.
    EXPECT_EQ(errorNumberOf([&] {
                  callMethod(*viewData, "CallBack", Ptr<Dispatchable>(makeObject<SlowClient>(connector)), QStringLiteral("Work"));
              }),
              0);
    EXPECT_EQ(errorNumberOf([&] { callMethod(*connector, "ping"); }), 0);
}

TEST_F(VlProxyTest, WithoutSystemTimersTheKeepAliveFailsWith13652) {
    qputenv("VL_COM_NO_TIMERS", "1");
    const Ptr<Dispatchable> connector = newConnector();  // the host inherits the switch
    qunsetenv("VL_COM_NO_TIMERS");
    const std::optional<Error> error = errorOf([&] { callMethod(*connector, "setKeepAliveInterval", 500); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), -2147207852);
    EXPECT_EQ(error->source(), QStringLiteral("VlProxy.CallbackTimer.TimerError"));
    EXPECT_EQ(error->description(), QStringLiteral("No system timer available"));
    EXPECT_EQ(callMethod(*connector, "getKeepAliveInterval"), Variant(0));
}

// ---- the clients ----

TEST_F(VlProxyTest, AKilledClientLeavesNoHost) {
    testing_env::PeerProcess client(QStringLiteral(VL_PROXY_TEST_CLIENT), {}, QStringLiteral("start 2000"));
    const QStringList pids = client.line().split(u' ');
    ASSERT_EQ(pids.size(), 2) << pids.join(u' ').toStdString();
    const pid_t host = pids[0].toInt();
    ASSERT_EQ(::kill(pid_t(pids[1].toInt()), SIGKILL), 0);
    EXPECT_TRUE(waitForExit(host, 2000ms));
}

TEST_F(VlProxyTest, AStoppedClientFindsItsHostEnded) {
    testing_env::PeerProcess client(QStringLiteral(VL_PROXY_TEST_CLIENT), {}, QStringLiteral("start 2000"));
    const QStringList pids = client.line().split(u' ');
    ASSERT_EQ(pids.size(), 2) << pids.join(u' ').toStdString();
    const pid_t host = pids[0].toInt();
    const pid_t clientPid = pids[1].toInt();
    EXPECT_FALSE(waitForExit(host, 4500ms));  // its pings keep the host past two ticks
    ASSERT_EQ(::kill(clientPid, SIGSTOP), 0);
    EXPECT_TRUE(waitForExit(host, 10s));
    ::kill(clientPid, SIGCONT);
    client.send({QStringLiteral("ping")});
    EXPECT_EQ(client.line(), QStringLiteral("error 0x800706ba"));  // RPC_E_SERVER_UNAVAILABLE
}

TEST_F(VlProxyTest, TwoClientsGetTwoHostsThatEndApart) {
    const Ptr<Dispatchable> first = newConnector();
    const Ptr<Dispatchable> second = newConnector();
    const auto app1 = makeObject<Application>();
    const auto app2 = makeObject<Application>();
    const Ptr<Dispatchable> viewData1 = callMethod(*first, "createObj", kIpos, QString(), QStringLiteral("vlIPOS.dll")).toObject();
    const Ptr<Dispatchable> viewData2 = callMethod(*second, "createObj", kIpos, QString(), QStringLiteral("vlIPOS.dll")).toObject();
    callMethod(*viewData1, "setYLX", Ptr<Dispatchable>(app1));
    callMethod(*viewData2, "setYLX", Ptr<Dispatchable>(app2));
    const pid_t host1 = pid_t(getProperty(*viewData1, "ProcessId").toLong());
    const pid_t host2 = pid_t(getProperty(*viewData2, "ProcessId").toLong());
    EXPECT_NE(host1, host2);

    EXPECT_EQ(errorNumberOf([&] { callMethod(*second, "ProxyEnd"); }), int32_t(RPC_E_DISCONNECTED));
    EXPECT_TRUE(waitForExit(host2, 10s));
    EXPECT_EQ(app2->deaths, 1);
    EXPECT_EQ(app1->deaths, 0);
    EXPECT_EQ(errorNumberOf([&] { callMethod(*first, "ping"); }), 0);
    EXPECT_EQ(getProperty(*viewData1, "ProcessId"), Variant(int32_t(host1)));
    EXPECT_EQ(errorNumberOf([&] { getProperty(*viewData2, "ProcessId"); }), int32_t(RPC_E_SERVER_UNAVAILABLE));
}

// ---- the end of a host ----

TEST_F(VlProxyTest, ProxyEndMakesTheRememberedApplicationDieAndEndsTheHostWhateverItAnswers) {
    for (const bool raises : {false, true}) {
        SCOPED_TRACE(raises ? "ForceToDie raises" : "ForceToDie returns");
        const Ptr<Dispatchable> connector = newConnector();
        const Ptr<Dispatchable> viewData =
            callMethod(*connector, "createObj", kIpos, QString(), QStringLiteral("vlIPOS.dll")).toObject();
        const auto application = makeObject<Application>();
        application->raises = raises;
        callMethod(*viewData, "setYLX", Ptr<Dispatchable>(application));
        const pid_t host = pid_t(getProperty(*viewData, "ProcessId").toLong());
        EXPECT_EQ(errorNumberOf([&] { callMethod(*connector, "ProxyEnd"); }), int32_t(RPC_E_DISCONNECTED));
        EXPECT_EQ(application->deaths, 1);
        EXPECT_TRUE(waitForExit(host, 10s));
    }
}

TEST_F(VlProxyTest, ReleasingTheConnectorEndsTheHost) {
    Ptr<Dispatchable> connector = newConnector();
    const pid_t host = hostOf(connector);
    connector.reset();
    EXPECT_TRUE(waitForExit(host, 10s));
}

TEST_F(VlProxyTest, OnWindowsNt4TheEndSilencesTheDebuggerUntilVlProxyEndRestoresIt) {
    const QString key = QString::fromUtf16(vlproxy::kDebuggerKey);
    const QString value = QString::fromUtf16(vlproxy::kVisualNotification);
    const auto endHost = [](const char* osVersion) {
        qputenv("VL_OS_VERSION", osVersion);
        const Ptr<Dispatchable> connector = newConnector();
        qunsetenv("VL_OS_VERSION");
        const pid_t host = hostOf(connector);
        EXPECT_EQ(errorNumberOf([&] { callMethod(*connector, "ProxyEnd"); }), int32_t(RPC_E_DISCONNECTED));
        EXPECT_TRUE(waitForExit(host, 10s));
    };
    // Without the debugger's key nothing is created.
    endHost("2.4.0");
    EXPECT_FALSE(win::keyExists(win::HKEY_LOCAL_MACHINE, key));

    ASSERT_EQ(win::writeDword(win::HKEY_LOCAL_MACHINE, key, value, 1), win::ERROR_SUCCESS);
    endHost("2.5.0");  // not NT 4.0: untouched
    EXPECT_EQ(win::readDword(win::HKEY_LOCAL_MACHINE, key, value), 1u);
    endHost("2.4.0");
    EXPECT_EQ(win::readDword(win::HKEY_LOCAL_MACHINE, key, value), 0u);
    // VlProxyEnd switches it back on ten seconds later.
    EXPECT_TRUE(waitFor([&] { return win::readDword(win::HKEY_LOCAL_MACHINE, key, value) == 1u; }, 30s));
    EXPECT_EQ(win::readValue(win::HKEY_LOCAL_MACHINE, key, value)->type(), win::REG_DWORD);
}

TEST_F(VlProxyTest, TheConnectorTellsWhatAndWhereItIs) {
    qputenv("VL_TIME_ZONE", "America/New_York");  // bias 300 in winter and summer alike
    const Ptr<Dispatchable> connector = newConnector();
    qunsetenv("VL_TIME_ZONE");
    EXPECT_EQ(getProperty(*connector, "ClassName"), Variant(u"VlProxy.Connector"));
    EXPECT_EQ(connector->invoke(kDispIdValue, InvokeKind::PropertyGet, {}), Variant(u"VlProxy.Connector"));
    EXPECT_EQ(getProperty(*connector, "ClassDescription"), Variant(u"VlProxy.Connector"));
    EXPECT_EQ(getProperty(*connector, "ClassID"), Variant(int32_t(1051)));
    EXPECT_EQ(getProperty(*connector, "ClassFilename"), Variant(u"VlProxy.EXE"));
    EXPECT_EQ(getProperty(*connector, "ClassPath"), Variant(QFileInfo(QStringLiteral(VL_PROXY_PATH)).absolutePath() + u'/'));
    EXPECT_EQ(getProperty(*connector, "ClassVersion"), Variant(web::getVersionString()));
    EXPECT_EQ(getProperty(*connector, "ClassMachine"), Variant(win::computerName()));
    EXPECT_EQ(getProperty(*connector, "ClassUser"), Variant(win::userName()));
    EXPECT_EQ(getProperty(*connector, "ClassTimeZone"), Variant(int32_t(300)));
    const double now = web::longTimeOf(QDateTime::currentDateTime().toTimeZone(QTimeZone("America/New_York")));
    EXPECT_NEAR(getProperty(*connector, "ClassUnixTimestamp").toDouble(), now, 60);
}

// ---- creation through the white list ----

TEST_F(VlProxyTest, CreateObjMakesOnlyWhatIsListedAndSaysWhy) {
    const Ptr<Dispatchable> connector = newConnector();
    EXPECT_EQ(callMethod(*connector, "getComponentList"), Variant(web::componentList()));
    const Ptr<Dispatchable> made = callMethod(*connector, "createObj", QStringLiteral("VLIPOS.IPOS")).toObject();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->typeName(), QStringLiteral("IPOS"));

    const QString cannot = standardErrorText(kErrCantCreateObject);
    struct Case {
        const char* progId;
        const char* server;
        const char* service;
        QString description;
    };
    const Case cases[] = {
        {"application", "", "", QStringLiteral("FAILURE Component not supported: ProgID=application, Server=, ServiceName=")},
        {"vlipos.ipos.1", "", "", QStringLiteral("FAILURE Component not supported: ProgID=vlipos.ipos.1, Server=, ServiceName=")},
        {"", "", "", QStringLiteral("FAILURE Component not supported: ProgID=, Server=, ServiceName=")},
        {"Other.Thing", "FAR", "other.dll", QStringLiteral("FAILURE Component not supported: ProgID=Other.Thing, Server=FAR, ServiceName=other.dll")},
        {"vlwebservices.application", "", "", QStringLiteral("Unable to start service vlwebservices.application.\r\n") + cannot},
        {"VlWebServices.Application", "", "VlWebServices.dll", QStringLiteral("Unable to start service VlWebServices.dll.\r\n") + cannot},
        {"vlipos.ipos", "FAR", "", QStringLiteral("Unable to start service vlipos.ipos on machine FAR.\r\nObjects are not created on other machines")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progId);
        const std::optional<Error> error = errorOf([&] {
            callMethod(*connector, "createObj", QString::fromLatin1(c.progId), QString::fromLatin1(c.server),
                       QString::fromLatin1(c.service));
        });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->number(), 1000);
        EXPECT_EQ(error->source(), QStringLiteral("VlProxy.Connector.createObj"));
        EXPECT_EQ(error->description(), c.description);
    }
}

// ---- in this process, with the end of the process stubbed ----

class ConnectorInProcess : public VlProxyTest {
protected:
    std::vector<int> ends;
    Ptr<vlproxy::Connector> connector = makeObject<vlproxy::Connector>([this](int code) { ends.push_back(code); });
};

TEST_F(ConnectorInProcess, AfterTheEndBeganAPingGives1001) {
    EXPECT_EQ(connector->proxyEnd(), Variant());
    EXPECT_EQ(ends, std::vector<int>{0});
    const std::optional<Error> error = errorOf([&] { connector->ping(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), 1001);
    EXPECT_EQ(error->source(), QStringLiteral("ping"));
    EXPECT_EQ(error->description(), QStringLiteral("VLProxy is ending"));
}

TEST_F(ConnectorInProcess, OnlyTheServiceNameVlIposDllExactlyIsRemembered) {
    const std::pair<const char*, int> names[] = {{"vlIPOS.dll", 1}, {"VLIPOS.DLL", 0}, {"vlIPOS", 0}, {"", 0}};
    for (const auto& [name, deaths] : names) {
        SCOPED_TRACE(name);
        const auto connector = makeObject<vlproxy::Connector>([](int) {});
        const auto application = makeObject<Application>();
        const Ptr<Dispatchable> viewData = connector->createObj(kIpos, QString(), QString::fromLatin1(name));
        callMethod(*viewData, "setYLX", Ptr<Dispatchable>(application));
        connector->proxyEnd();
        EXPECT_EQ(application->deaths, deaths);
    }
}

TEST_F(ConnectorInProcess, ATickAfterAWholeIntervalWithoutPingEndsTheHost) {
    connector->setKeepAliveInterval(1000);
    const com::LoopTimerId running = connector->keepAliveTimer()->timerId();
    connector->setKeepAliveInterval(1000);  // the same interval: the running timer keeps its phase
    EXPECT_EQ(connector->keepAliveTimer()->timerId(), running);
    connector->timerTicked();  // the change counts as a ping
    EXPECT_TRUE(ends.empty());
    connector->ping();
    connector->timerTicked();
    EXPECT_TRUE(ends.empty());
    connector->timerTicked();
    EXPECT_EQ(ends, std::vector<int>{0});
    EXPECT_FALSE(connector->keepAliveTimer());
    EXPECT_EQ(errorNumberOf([&] { connector->ping(); }), 1001);
}

TEST_F(ConnectorInProcess, ReleasingTheConnectorEndsTheProcess) {
    std::vector<int> released;
    auto other = makeObject<vlproxy::Connector>([&](int code) { released.push_back(code); });
    other->setKeepAliveInterval(5000);
    other.reset();
    EXPECT_EQ(released, std::vector<int>{0});
    for (const auto& slot : vlproxy::timerSlots())
        EXPECT_FALSE(slot);
}

// ---- the timer table ----

class TimerTable : public ::testing::Test {
protected:
    struct Timer {
        Ptr<vlproxy::CallbackTimer> timer = makeObject<vlproxy::CallbackTimer>();
        int pings = 0;
    };
    // A sink that counts the timer's pings.
    class Counter final : public AutomationObject<Counter> {
    public:
        explicit Counter(int& pings) : m_pings(pings) {}
        static const DispatchTable& dispatchTable() {
            static const auto table = DispatchTable::of<Counter>(QStringLiteral("Counter")).method("ping", &Counter::ping);
            return table;
        }
        void ping() const { ++m_pings; }

    private:
        int& m_pings;
    };

    std::unique_ptr<Timer> start(int32_t interval) {
        auto t = std::make_unique<Timer>();
        t->timer->events().advise(makeObject<Counter>(t->pings));
        t->timer->setInterval(interval);
        return t;
    }
    static int slotOf(const Timer& t) {
        const auto& slots = vlproxy::timerSlots();
        for (int i = 0; i < vlproxy::kTimerSlots; ++i)
            if (slots[size_t(i)] == t.timer)
                return i + 1;
        return 0;
    }
    static void stop(Timer& t) {
        int32_t zero = 0;
        t.timer->setInterval(zero);
    }
};

TEST_F(TimerTable, AStoppedTimerLeavesAGapTheNextOneTakes) {
    auto first = start(60000);
    auto second = start(60000);
    auto third = start(20);
    EXPECT_EQ(slotOf(*first), 1);
    EXPECT_EQ(slotOf(*second), 2);
    EXPECT_EQ(slotOf(*third), 3);
    stop(*second);
    EXPECT_EQ(slotOf(*second), 0);
    EXPECT_EQ(second->timer->getInterval(), 0);
    // Ticks behind the gap still reach their timer.
    EXPECT_TRUE(waitFor([&] { return third->pings >= 2; }, 10s));
    auto fourth = start(60000);
    EXPECT_EQ(slotOf(*fourth), 2);
    stop(*third);
    EXPECT_EQ(slotOf(*third), 0);
    const int pings = third->pings;
    vlproxy::timerProc(third->timer->timerId());  // a late tick of a stopped timer reaches nobody
    EXPECT_EQ(third->pings, pings);
    vlproxy::timerProc(fourth->timer->timerId());
    EXPECT_EQ(fourth->pings, 1);
    stop(*first);
    stop(*fourth);
}

TEST_F(TimerTable, TheSameIntervalKeepsTheTimerAndADifferentOneRestartsIt) {
    auto t = start(60000);
    const com::LoopTimerId id = t->timer->timerId();
    int32_t same = 60000;
    t->timer->setInterval(same);
    EXPECT_EQ(t->timer->timerId(), id);
    int32_t other = 30000;
    t->timer->setInterval(other);
    EXPECT_EQ(other, 30000);  // by reference, left as it was
    EXPECT_NE(t->timer->timerId(), id);
    EXPECT_EQ(slotOf(*t), 1);
    stop(*t);
}

TEST_F(TimerTable, AHundredAndFirstTimerFailsWith13651) {
    std::vector<std::unique_ptr<Timer>> timers;
    for (int i = 0; i < vlproxy::kTimerSlots; ++i)
        timers.push_back(start(60000));
    EXPECT_EQ(slotOf(*timers.back()), 100);
    auto extra = std::make_unique<Timer>();
    const std::optional<Error> error = errorOf([&] {
        int32_t interval = 60000;
        extra->timer->setInterval(interval);
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), -2147207853);
    EXPECT_EQ(error->source(), QStringLiteral("VlProxy.CallbackTimer.TimerError"));
    EXPECT_EQ(error->description(), QStringLiteral("Only 10 system timers available "));
    EXPECT_EQ(slotOf(*extra), 0);
    EXPECT_FALSE(com::killLoopTimer(extra->timer->timerId()));  // its loop timer is gone too
    for (auto& t : timers)
        stop(*t);
}

TEST_F(TimerTable, TimerErrorsUpTo1000AreRaisedAsTheyAre) {
    const auto timer = makeObject<vlproxy::CallbackTimer>();
    const std::pair<int32_t, int32_t> numbers[] = {{5, 5}, {1000, 1000}, {1001, objectError(1001)}};
    for (const auto& [number, raised] : numbers) {
        int32_t n = number;
        const std::optional<Error> error = errorOf([&] { timer->timerError(n); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->number(), raised);
        EXPECT_EQ(error->source().isEmpty(), number <= 1000);
    }
}

}  // namespace
