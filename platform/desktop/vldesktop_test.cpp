// vldesktop as its own process: started through the factory, found in the running-object
// table and the window directory, its requests completing on this process's callback, and
// its end while a request waits; stopped (SIGSTOP) in a call or a wait, the caller's call fails
// with RPC_E_TIMEOUT after the peer time-out.

#include "desktopprocess.h"

#include "com/activation.h"
#include "com/dispatch.h"
#include "com/hresult.h"
#include "com/remote/peerliveness.h"
#include "com/runningobjects.h"
#include "repository/model/desktopapplication.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/model/testing/testcallback.h"
#include "testing/errornumber.h"
#include "testing/processexit.h"
#include "ui/testing/harness.h"
#include "ui/userwindowdirectory.h"
#include "ui/windowfunctions.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>

namespace {

using com::Variant;
using repository::testing::TestCallback;
using testing_env::errorOf;
using namespace std::chrono_literals;

// Taken from the repository's own constant, so the lookups by title below follow a change to it.
const QString kMainWindowTitle = QString::fromUtf16(repository::DesktopApplication::kMainWindowTitle);

// How the caller's wait on a request ended.
enum class WaitEnd { Done, TimedOut, DesktopEnded };

// The caller's wait on a request: each pass probes the desktop's Name (its liveness), serves
// the thread's events and pauses briefly, until the callback is done, the time is up or the
// probe fails (the failure's number in `failure`).
WaitEnd waitForRequest(const TestCallback& callback, com::Dispatchable& desktop, std::chrono::milliseconds limit,
                       int32_t* failure = nullptr) {
    // Keeps the loop from spinning: without the pause each pass would go straight on to another
    // call into the desktop's process.
    constexpr auto kPause = 10ms;
    // A steady clock, so a change of the system time during the wait neither shortens nor
    // lengthens it.
    const auto end = std::chrono::steady_clock::now() + limit;
    // The callback is looked at before the probe and the clock, so a request that completed in the
    // last pass counts as Done even if the desktop has ended or the time has run out since.
    while (!callback.isDone()) {
        // The probe is a call into another process and may itself block until the peer time-out
        // when that process is stopped. The wait can therefore last longer than `limit` by the
        // length of one such call.
        if (const auto error = errorOf([&] { com::getProperty(desktop, "Name"); })) {
            if (failure)
                *failure = error->number();
            return WaitEnd::DesktopEnded;
        }
        // Checked after the probe, so a desktop that has ended is reported as DesktopEnded and not
        // as TimedOut. The wait never gives up early: with a limit of 300 ms, passes at about 0,
        // 10, 20 ms go on, and the first one at or after 300 ms returns.
        if (std::chrono::steady_clock::now() >= end)
            return WaitEnd::TimedOut;
        // Without serving events here the callback could stay undone however long the loop ran,
        // since the thread does nothing else while it waits.
        QCoreApplication::processEvents();
        QThread::msleep(kPause.count());
    }
    return WaitEnd::Done;
}

// Gives each test a freshly started desktop process with two references into it: `desktop`, the
// application object an add-in would use, and `control`, which scripts its answers and reports
// what it did. The process id ties the two to the process that the tests signal and whose windows
// they look up.
class VlDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Done before the desktop starts: the window functions of this process then look in the
        // user's directory, where a window of another process can be found.
        harness.services().useWindowDirectory(std::make_unique<ui::UserWindowDirectory>());
        QProcess registration;
        // Registration runs to its end, with exit code 0, before the first object is created: the
        // ProgIDs used below must lead to this build of the program.
        registration.start(QStringLiteral(VL_DESKTOP_PATH), {QStringLiteral("-RegServer")});
        ASSERT_TRUE(registration.waitForFinished(30000));
        ASSERT_EQ(registration.exitCode(), 0) << registration.readAllStandardError().toStdString();

        desktop = com::createObject(u"Veltra40.GUIApp");  // starts vldesktop
        ASSERT_TRUE(desktop);
        control = com::createObject(u"VlDesktop.Control");
        ASSERT_TRUE(control);
        // Asked of the desktop itself, because the factory started the process and no QProcess
        // here knows its id.
        pid = com::getProperty(*control, "ProcessId").toLong();
    }

    void TearDown() override {
        if (control && !errorOf([&] { com::callMethod(*control, "Quit"); }))
            ::kill(pid_t(pid), SIGTERM);
        control = {};
        desktop = {};
        // The test for 0 is essential: kill() with process id 0 signals the whole process group of
        // the caller, which would end the test run itself. A process that has not gone after 10
        // seconds is killed, so that it cannot stay in the running-object table for the next test.
        if (pid && !testing_env::waitForExit(pid_t(pid), 10s))
            ::kill(pid_t(pid), SIGKILL);
    }

    // OpenProject(path, 1, user, password, 0, callback) as the add-ins make it.
    bool openProject(const QString& path, const com::Ptr<TestCallback>& callback) {
        // The list is complete before references to its elements are taken: adding another value
        // later could move the elements and leave the arguments pointing at freed memory. It must
        // also live until invoke has returned.
        std::vector<Variant> values{Variant(path), Variant(int32_t(1)), Variant(QStringLiteral("admin")),
                                    Variant(QStringLiteral("secret-word")), Variant(int32_t(0)),
                                    Variant(com::Ptr<com::Dispatchable>(callback))};
        std::vector<Variant> arguments;
        for (Variant& v : values)
            arguments.push_back(Variant::byRef(v));
        // True means only that the desktop accepted the request. Its completion comes later
        // through the callback, so a caller has to go on with waitForRequest.
        return desktop->invoke(com::MemberName("OpenProject"), com::InvokeKind::Method, arguments).toBool();
    }

    // Sets how the desktop treats the named request. With `accept` false the request returns False
    // and `refusal` becomes the callback's error; otherwise `passes` tells when it completes: 2
    // means after two passes of the desktop's loop, 0 without such a delay, and -1 leaves it
    // unanswered for good.
    void script(const char* request, bool accept, int32_t passes, const QString& refusal = QString()) {
        com::callMethod(*control, "Script", QString::fromLatin1(request), accept, passes, QString(), refusal);
    }

    // Members are destroyed in reverse order, so the references into the desktop go first, then
    // the sample model, and the harness with its services last.
    ui::testing::Harness harness;
    repository::testing::SampleModel sample{repository::Engine::SQLite};
    com::Ptr<com::Dispatchable> desktop;
    com::Ptr<com::Dispatchable> control;
    // Stays 0 until SetUp has read it. TearDown also runs after a fatal failure in SetUp, and 0
    // then tells it that there is no process to wait for.
    int32_t pid = 0;
};

TEST_F(VlDesktopTest, StartedThroughTheFactoryItIsRunningAndOpensTheSampleProjectOnRequest) {
    const com::Ptr<com::Dispatchable> running = com::getObject(std::nullopt, u"Veltra40.GUIApp");
    ASSERT_TRUE(running);
    // Both references came over separate lookups, one from the factory and one from the
    // running-object table, and must still compare as the same object.
    EXPECT_TRUE(running == desktop);
    EXPECT_EQ(com::getProperty(*running, "Name").toString(), QStringLiteral("Veltra"));
    EXPECT_EQ(com::getProperty(*running, "CurrentProjectPath").toString(), QString());

    // Its main window is in the directory, shown by the desktop's process.
    const qint32 main = ui::winapi::FindWindowA(QString(), kMainWindowTitle);
    ASSERT_NE(main, 0);
    // The window was found from this process but belongs to the other one, so the owner must be
    // the id that the control object reported.
    EXPECT_EQ(ui::winapi::GetWindowThreadProcessId(main), pid);

    // A request that completes on this process's callback after two passes of the desktop's loop.
    script("OpenProject", true, 2);
    const com::Ptr<TestCallback> callback = com::makeObject<TestCallback>();
    // Acceptance is asserted before waiting: after a refusal the callback would never be done and
    // the wait would last the full 30 seconds.
    ASSERT_TRUE(openProject(sample.mainPath(), callback));
    ASSERT_EQ(waitForRequest(*callback, *desktop, 30s), WaitEnd::Done);
    EXPECT_TRUE(callback->hasSuccess()) << callback->getError().toStdString();
    EXPECT_TRUE(callback->getObject().isObject());
    // The control object and the application object must agree, as both describe the state of one
    // process.
    EXPECT_EQ(com::getProperty(*control, "CurrentProjectPath").toString(), sample.mainPath());
    EXPECT_EQ(com::getProperty(*desktop, "CurrentProjectPath").toString(), sample.mainPath());
    const QString calls = com::getProperty(*control, "Calls").toString();
    EXPECT_TRUE(calls.contains(QStringLiteral("OpenProject(") + sample.mainPath())) << calls.toStdString();
    // The password travelled with the request as its fourth argument, but the desktop's record of
    // calls may show the path and never the password.
    EXPECT_FALSE(calls.contains(QStringLiteral("secret-word"))) << calls.toStdString();

    // A document it opens gets a window titled with its name, which goes when the project closes.
    const com::Ptr<com::Dispatchable> project = callback->getObject().toObject();
    Variant document = com::getProperty(*project, "Document", QStringLiteral("Core Requirements"), int32_t(3));
    const com::Ptr<TestCallback> opened = com::makeObject<TestCallback>();
    Variant mode{int32_t(0)}, show{true}, openedCallback{com::Ptr<com::Dispatchable>(opened)};
    // As in openProject, the arguments refer to the local variables above, which therefore have to
    // outlive the call.
    std::vector<Variant> arguments{Variant::byRef(document), Variant::byRef(mode), Variant::byRef(show),
                                   Variant::byRef(openedCallback)};
    ASSERT_TRUE(desktop->invoke(com::MemberName("openDocument"), com::InvokeKind::Method, arguments).toBool());
    ASSERT_EQ(waitForRequest(*opened, *desktop, 30s), WaitEnd::Done);
    // The title is given in lower case although the document is called "Core Requirements": the
    // lookup has to match without regard to case.
    const qint32 window = ui::winapi::FindWindowA(QString::fromUtf16(repository::DesktopApplication::kDocumentWindowClass),
                                                  QStringLiteral("core requirements"));
    ASSERT_NE(window, 0);
    EXPECT_EQ(ui::winapi::GetWindowThreadProcessId(window), pid);
    EXPECT_TRUE(ui::winapi::SetForegroundWindow(window));

    const com::Ptr<TestCallback> closed = com::makeObject<TestCallback>();
    Variant target{project}, prompt{false}, closedCallback{com::Ptr<com::Dispatchable>(closed)};
    std::vector<Variant> closing{Variant::byRef(target), Variant::byRef(prompt), Variant::byRef(closedCallback)};
    ASSERT_TRUE(desktop->invoke(com::MemberName("CloseProject"), com::InvokeKind::Method, closing).toBool());
    ASSERT_EQ(waitForRequest(*closed, *desktop, 30s), WaitEnd::Done);
    // The handle is checked only after the close has completed. Right after CloseProject was
    // accepted the window could still be there.
    EXPECT_FALSE(ui::winapi::IsWindow(window));
}

TEST_F(VlDesktopTest, ARefusedRequestAndOneNeverAnsweredEndOnTheCallersSide) {
    script("OpenProject", false, 0, QStringLiteral("The desktop is busy."));
    const com::Ptr<TestCallback> refused = com::makeObject<TestCallback>();
    // A refusal leaves its text on the callback but does not make it done. A caller must therefore
    // look at the result of the request first; waiting on this callback would only end with the
    // time limit.
    EXPECT_FALSE(openProject(sample.mainPath(), refused));
    EXPECT_EQ(refused->getError(), QStringLiteral("The desktop is busy."));
    EXPECT_FALSE(refused->isDone());

    script("OpenProject", true, -1);
    const com::Ptr<TestCallback> unanswered = com::makeObject<TestCallback>();
    ASSERT_TRUE(openProject(sample.mainPath(), unanswered));
    const auto start = std::chrono::steady_clock::now();
    // The desktop is alive and answers each probe, so the limit is the only thing that can end
    // this wait.
    EXPECT_EQ(waitForRequest(*unanswered, *desktop, 300ms), WaitEnd::TimedOut);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    EXPECT_FALSE(unanswered->isDone());
    // The request was accepted but not carried out, so no project may show as open.
    EXPECT_EQ(com::getProperty(*desktop, "CurrentProjectPath").toString(), QString());
}

TEST_F(VlDesktopTest, KilledWhileARequestWaitsTheProbeFailsAtOnceAndItsWindowsGo) {
    script("OpenProject", true, -1);
    const com::Ptr<TestCallback> callback = com::makeObject<TestCallback>();
    ASSERT_TRUE(openProject(sample.mainPath(), callback));
    // Shows that the window is there before the kill; otherwise the lookup giving 0 at the end
    // would prove nothing.
    ASSERT_NE(ui::winapi::FindWindowA(QString(), kMainWindowTitle), 0);

    ASSERT_EQ(::kill(pid_t(pid), SIGKILL), 0);
    // Waiting for the exit makes the outcome definite: the first probe meets a process that has
    // ended, not one that is still ending.
    ASSERT_TRUE(testing_env::waitForExit(pid_t(pid), 10s));
    int32_t failure = 0;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(waitForRequest(*callback, *desktop, 60s, &failure), WaitEnd::DesktopEnded);
    // Far below the 60-second limit, so it was the failing probe that ended the wait and not the
    // clock.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_EQ(uint32_t(failure), 0x800706BAu);  // RPC_E_SERVER_UNAVAILABLE: the probe is a new call
    EXPECT_EQ(ui::winapi::FindWindowA(QString(), kMainWindowTitle), 0);
    // Clears what TearDown works on: with no control it sends no Quit to a dead process, and with
    // a pid of 0 it signals nothing. The old id must not be used again, since the system may have
    // given it to another process.
    control = {};
    desktop = {};
    pid = 0;
}

// An add-in's controller in this process, as the desktop finds it by name: it answers with the
// name of what it was given and the argument after it.
class NamingController final : public com::AutomationObject<NamingController> {
public:
    // A null subject is a valid case, not an error: with the argument "now" the answer is "Nothing
    // now", while a document called "Core Requirements" gives "Core Requirements now".
    QString take(const Variant& subject, const Variant& argument) const {
        const com::Ptr<com::Dispatchable> given = subject.toObject();
        return (given ? com::getProperty(*given, "Name").toString() : QStringLiteral("Nothing")) + u' ' +
               argument.toString();
    }
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<NamingController>().method("Take", &NamingController::take);
        return table;
    }
};

TEST_F(VlDesktopTest, AnAddinIsGivenTheRequirementOrTheDocumentOfTheKey) {
    const QString name = QStringLiteral("VlDesktopTest.Controller");
    const int32_t documentKey = sample.main().documents.value(QStringLiteral("Core Requirements"));
    const int32_t requirementKey = sample.main().requirementKeys.front();
    // One round trip through both processes: the control object has the desktop look up the
    // controller by `name`, call its Take with the object of `key` and "now", and hand back what
    // Take returned.
    const auto ask = [&](const char* call, int32_t key) {
        return com::callMethod(*control, call, name, QStringLiteral("Take"), key, QStringLiteral("now"));
    };
    // Neither a project is open nor a controller registered at this point. The error must be the
    // one for the missing project, so that check comes before the search for the controller.
    for (const char* call : {"CallAddin", "CallAddinForDocument"})
        EXPECT_EQ(testing_env::errorNumberOf([&] { ask(call, documentKey); }), com::kErrObjectNotSet) << call;

    script("OpenProject", true, 0);
    const com::Ptr<TestCallback> callback = com::makeObject<TestCallback>();
    ASSERT_TRUE(openProject(sample.mainPath(), callback));
    ASSERT_EQ(waitForRequest(*callback, *desktop, 30s), WaitEnd::Done);
    // With the project open the same call gets further and now fails because nothing is registered
    // under the name.
    EXPECT_EQ(testing_env::errorNumberOf([&] { ask("CallAddinForDocument", documentKey); }), com::kErrCantCreateObject);

    // From here on the desktop can find the controller. Its call to Take arrives while this
    // process is still waiting inside its own call to the control object, so it has to be served
    // during that wait.
    const com::RotCookie cookie = com::registerActiveObject(com::makeObject<NamingController>(), name);
    // The expected name is read through the sample model and not through the desktop, so the
    // comparison does not rest on the answer under test.
    const QString requirementName = sample.open()->getRequirement(requirementKey, 1)->name();
    EXPECT_EQ(ask("CallAddinForDocument", documentKey), Variant(QStringLiteral("Core Requirements now")));
    EXPECT_EQ(ask("CallAddin", requirementKey), Variant(requirementName + QStringLiteral(" now")));
    // Key 0 stands for no requirement: the controller is still called, and receives Nothing.
    EXPECT_EQ(ask("CallAddin", 0), Variant(QStringLiteral("Nothing now")));
    com::revokeActiveObject(cookie);
    // Only calls that reached the controller are recorded: one for the document, one for the
    // requirement and one for key 0. The three earlier attempts that failed add nothing.
    EXPECT_EQ(com::getProperty(*control, "Calls").toString().count(name + QStringLiteral(".Take")), 3);
}

// An add-in's controller in this process whose member stops the desktop that calls it.
class StoppingController final : public com::AutomationObject<StoppingController> {
public:
    explicit StoppingController(pid_t desktop) : m_desktop(desktop) {}
    // Runs while the desktop waits for this very call. The result is returned as usual, but the
    // stopped process cannot take it, and so the outer call that led here gets no answer either.
    QString take(const Variant&, const Variant&) const {
        ::kill(m_desktop, SIGSTOP);
        return QStringLiteral("stopped");
    }
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<StoppingController>().method("Take", &StoppingController::take);
        return table;
    }

private:
    pid_t m_desktop;
};

TEST_F(VlDesktopTest, StoppedInACallInAWaitOrBeforeACallTheCallerFailsWithATimeOut) {
    constexpr auto kPeerTimeout = 1000ms;
    // 2500 ms in all: the time-out itself and a margin for a busy machine.
    constexpr auto kNoticedWithin = kPeerTimeout + 1500ms;
    constexpr uint32_t kRpcTimeout = 0x8001011Fu;
    com::setPeerTimeout(kPeerTimeout);
    // Both guards run when the test body ends, also after a failed ASSERT, and so before TearDown.
    // Its Quit then reaches a process that is running again, and the shortened time-out does not
    // carry over to later tests.
    const auto resetTimeout = qScopeGuard([] { com::setPeerTimeout(0ms); });
    const auto resume = qScopeGuard([this] { ::kill(pid_t(pid), SIGCONT); });
    // Runs an action against a stopped desktop and returns the number of its error, or 0 if it
    // raised none. It must take from 1000 to under 2500 ms: a faster failure would have another
    // cause than the time-out. The desktop is then continued, so that the next part finds it
    // running.
    const auto timed = [&](const std::function<void()>& action) {
        const auto start = std::chrono::steady_clock::now();
        const auto failure = errorOf(action);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_GE(took, kPeerTimeout);
        EXPECT_LT(took, kNoticedWithin);
        ::kill(pid_t(pid), SIGCONT);
        return failure ? uint32_t(failure->number()) : 0u;
    };

    // In a call: the desktop calls the add-in's controller, which stops it.
    script("OpenProject", true, 0);
    const com::Ptr<TestCallback> opened = com::makeObject<TestCallback>();
    ASSERT_TRUE(openProject(sample.mainPath(), opened));
    // CallAddin needs an open project, so this has to be complete before the controller can come
    // into play.
    ASSERT_EQ(waitForRequest(*opened, *desktop, 30s), WaitEnd::Done);
    const QString name = QStringLiteral("VlDesktopTest.StoppingController");
    const com::RotCookie cookie = com::registerActiveObject(com::makeObject<StoppingController>(pid_t(pid)), name);
    // The chain is this process, the desktop, then the controller back in this process, which
    // stops the desktop in the middle of its call. The caller sees only silence from its peer
    // until the time-out.
    EXPECT_EQ(timed([&] {
                  com::callMethod(*control, "CallAddin", name, QStringLiteral("Take"), sample.main().requirementKeys.front(),
                                  QStringLiteral("now"));
              }),
              kRpcTimeout);
    com::revokeActiveObject(cookie);
    control = com::createObject(u"VlDesktop.Control");  // over a new connection: the call's went
    ASSERT_TRUE(control);

    // In a wait: the caller's probe of Name fails so.
    script("OpenProject", true, -1);
    const com::Ptr<TestCallback> unanswered = com::makeObject<TestCallback>();
    ASSERT_TRUE(openProject(sample.mainPath(), unanswered));
    ASSERT_EQ(::kill(pid_t(pid), SIGSTOP), 0);
    int32_t failure = 0;
    // The wait catches the probe's error itself and returns normally, hence 0 from `timed`; the
    // number arrives through `failure`. The 60-second limit lies far above the allowed 2500 ms, so
    // it cannot be what ended the wait.
    EXPECT_EQ(timed([&] { EXPECT_EQ(waitForRequest(*unanswered, *desktop, 60s, &failure), WaitEnd::DesktopEnded); }), 0u);
    EXPECT_EQ(uint32_t(failure), kRpcTimeout);

    // Before a call: the connection of the call given up is not used again; a new one is.
    const com::Ptr<com::Dispatchable> again = com::createObject(u"Veltra40.GUIApp");
    ASSERT_TRUE(again);
    // The project opened at the start is still there: the calls given up were lost to the caller
    // only, and this is the same process with its state intact.
    EXPECT_EQ(com::getProperty(*again, "CurrentProjectPath").toString(), sample.mainPath());
    ASSERT_EQ(::kill(pid_t(pid), SIGSTOP), 0);
    EXPECT_EQ(timed([&] { com::getProperty(*again, "Name"); }), kRpcTimeout);
}

// The desktop a started vldesktop put into the running-object table (Nothing after 30 s).
com::Ptr<com::Dispatchable> runningDesktop() {
    com::Ptr<com::Dispatchable> desktop;
    // Looks the object up without starting anything, about every 20 ms, because a started process
    // takes a while to register itself. When the time is up the result is null, which callers have
    // to check.
    for (const auto end = std::chrono::steady_clock::now() + 30s; !desktop && std::chrono::steady_clock::now() < end;
         QThread::msleep(20))
        desktop = com::getActiveObject(u"Veltra40.GUIApp");
    return desktop;
}

// Started on a project file it cannot open: it says which and why, and ends.
TEST(VlDesktopStart, AProjectFileThatCannotBeOpenedEndsItWithTheReason) {
    QTemporaryDir folder;
    // The folder exists and the file does not, so the failure can only be about the file.
    const QString missing = folder.filePath(QStringLiteral("Gone.vls"));
    QProcess started;
    started.start(QStringLiteral(VL_DESKTOP_PATH), {missing});
    ASSERT_TRUE(started.waitForFinished(30000));
    // 1 is the code for a start that failed; a mistaken command line gives 2, as the next test
    // shows.
    EXPECT_EQ(started.exitCode(), 1);
    EXPECT_TRUE(QString::fromLocal8Bit(started.readAllStandardError()).contains(missing));
}

// What a user gets from a mistaken or a help command line: the usage or the mistake, and the end.
TEST(VlDesktopStart, HelpPrintsTheUsageAndAPictureSwitchWithoutItsFileIsNamed) {
    // `out` and `err` are the expected beginnings of the two streams, so further usage text may
    // follow. An empty string is stricter: that stream must then have no output at all.
    const struct {
        QStringList arguments;
        int exitCode;
        const char* out;
        const char* err;
    } cases[] = {
        {{QStringLiteral("--help")}, 0, "Usage: vldesktop [--picture <file>] [<project file> [<user>]]\n", ""},
        {{QStringLiteral("-h")}, 0, "Usage: vldesktop [--picture <file>] [<project file> [<user>]]\n", ""},
        {{QStringLiteral("--picture")}, 2, "",
         "vldesktop: --picture needs the file the picture is written to.\nUsage: vldesktop [--picture <file>]"},
    };
    for (const auto& c : cases) {
        QProcess started;
        started.start(QStringLiteral(VL_DESKTOP_PATH), c.arguments);
        ASSERT_TRUE(started.waitForFinished(10000)) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(started.exitCode(), c.exitCode) << c.arguments.join(u' ').toStdString();
        const QString out = QString::fromLocal8Bit(started.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(started.readAllStandardError());
        // The first character decides which check applies. An empty expectation needs its own
        // branch, because startsWith("") is true for any output.
        EXPECT_TRUE(*c.out ? out.startsWith(QLatin1String(c.out)) : out.isEmpty()) << out.toStdString();
        EXPECT_TRUE(*c.err ? err.startsWith(QLatin1String(c.err)) : err.isEmpty()) << err.toStdString();
    }
}

// A person's second start while this user's desktop runs: it says so and ends; the first goes on.
TEST(VlDesktopStart, ASecondStartWhileOneRunsEndsWithTheReason) {
    repository::testing::SampleModel sample{repository::Engine::SQLite};
    // Declared after the sample, so if an ASSERT ends the test early, the QProcess destructor
    // kills the desktop before the model it has open is removed.
    QProcess first;
    first.start(QStringLiteral(VL_DESKTOP_PATH), {sample.mainPath()});
    // Tells only that the process exists; whether its object can be reached yet is found out by
    // runningDesktop.
    ASSERT_TRUE(first.waitForStarted());
    com::Ptr<com::Dispatchable> desktop = runningDesktop();
    ASSERT_TRUE(desktop) << first.readAllStandardError().toStdString();

    QProcess second;
    second.start(QStringLiteral(VL_DESKTOP_PATH), {sample.mainPath()});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_EQ(QString::fromLocal8Bit(second.readAllStandardError()),
              QStringLiteral("vldesktop: the desktop application of this user runs already (another vldesktop offers "
                             "\"Veltra40.GUIApp\"); open the project there, or end that one first.\n"));
    // The first desktop must still answer and keep its project after the second start was turned
    // away.
    EXPECT_EQ(com::getProperty(*desktop, "CurrentProjectPath").toString(), sample.mainPath());
    desktop = nullptr;
    ::kill(pid_t(first.processId()), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(10000));
}

// Started by a user on the sample project: its window names the project and, once a caller has
// asked it to show a requirement, that requirement; its picture follows; it ends on a signal
// without leaving its session file.
TEST(VlDesktopWindow, ShowsTheOpenProjectAndTheRequirementLastShownAndEndsCleanlyOnASignal) {
    ui::testing::Harness harness;
    harness.services().useWindowDirectory(std::make_unique<ui::UserWindowDirectory>());
    repository::testing::SampleModel sample{repository::Engine::SQLite};
    QTemporaryDir pictures;
    const QString picture = pictures.filePath(QStringLiteral("desktop.png"));
    QProcess started;
    started.start(QStringLiteral(VL_DESKTOP_PATH), {QStringLiteral("--picture"), picture, sample.mainPath()});
    ASSERT_TRUE(started.waitForStarted());
    com::Ptr<com::Dispatchable> desktop = runningDesktop();
    ASSERT_TRUE(desktop) << started.readAllStandardError().toStdString();
    ASSERT_EQ(com::getProperty(*desktop, "CurrentProjectPath").toString(), sample.mainPath());
    QProcess registration;
    // This test has no fixture to register the program, and the control object is created by
    // ProgID below.
    registration.start(QStringLiteral(VL_DESKTOP_PATH), {QStringLiteral("-RegServer")});
    ASSERT_TRUE(registration.waitForFinished(30000));
    const com::Ptr<com::Dispatchable> control = com::createObject(u"VlDesktop.Control");
    ASSERT_TRUE(control);
    // Creating the control object must connect to the desktop already running; a different id
    // would mean that a second one had been started.
    ASSERT_EQ(com::getProperty(*control, "ProcessId").toLong(), started.processId());

    const QString projectLine = QStringLiteral("Project: ") + sample.mainPath() + QStringLiteral(", opened as admin");
    EXPECT_EQ(com::getProperty(*control, "WindowText").toString(),
              projectLine + QStringLiteral("\nNothing has been asked to show yet."));

    const int32_t key = sample.main().requirementKeys.front();
    const com::Ptr<repository::Requirement> requirement = sample.open()->getRequirement(key, 1);
    com::callMethod(*desktop, "DisplayRequirement", key, int32_t(0));
    // The key is filled in first, then the tag and the name in one step, so a percent sign in the
    // tag is not taken for a placeholder. The path stands outside the formatted text for the same
    // reason.
    EXPECT_EQ(com::getProperty(*control, "WindowText").toString(),
              projectLine + QStringLiteral("\nLast asked to show: DisplayRequirement(%1,0): requirement %2 \"%3\"")
                                .arg(key)
                                .arg(requirement->tag(), requirement->name()));
    // Read only after the call has returned. The check is that a readable picture was written, not
    // what it shows.
    const QImage shown(picture);
    EXPECT_FALSE(shown.isNull());
    EXPECT_GT(shown.width(), 0);

    ::kill(pid_t(started.processId()), SIGTERM);
    ASSERT_TRUE(started.waitForFinished(10000));
    // A normal exit with code 0 means the program handled SIGTERM and ended by itself; a process
    // ended by the signal's default action would be reported as crashed.
    EXPECT_EQ(started.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(started.exitCode(), 0);
    const QString session = QStringLiteral("*.%1*.usr").arg(started.processId());
    EXPECT_EQ(QDir(QFileInfo(sample.mainPath()).path()).entryList({session}), QStringList());
}

}  // namespace
