// vlmsproject as its own process: one application for every ProgID (and the creation error once
// one is unregistered), its window in the user's window directory with the user's selection,
// minimise and restore, input and stacking from here; a busy server retried and timed out, a
// killed one, a stopped one (SIGSTOP) failing the call with RPC_E_TIMEOUT, a schedule another
// process holds, faults across the processes.

#include "projectcontrol.h"

#include "office/project/projectapplication.h"
#include "office/project/projecterrors.h"

#include "com/activation.h"
#include "com/dispatch.h"
#include "com/hresult.h"
#include "com/registration.h"
#include "com/remote/busycalls.h"
#include "com/remote/peerliveness.h"
#include "testing/errornumber.h"
#include "testing/processexit.h"
#include "testing/testenvironment.h"
#include "testing/textfile.h"
#include "ui/testing/harness.h"
#include "ui/userwindowdirectory.h"
#include "ui/windowfunctions.h"
#include "win/filelock.h"

#include <QDir>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace {

using com::Variant;
using com::callMethod;
using com::getProperty;
using namespace office::project;
using testing_env::errorOf;
using namespace std::chrono_literals;

constexpr auto kBusyTimeout = 5000ms;  // the wizard's busy option

// Answers a null pointer for Nothing, so the result may be dereferenced only where the test knows
// that an object comes back.
com::Ptr<com::Dispatchable> object(const Variant& v) { return v.toObject(); }

// Four rows, of which the third is blank: Plan at level 1, Draft below it at level 2, the blank
// row, then Ship at level 1. Each UID equals its ID, so row 2 is also unique id 2.
QByteArray threeTasks() {
    return "<?xml version=\"1.0\"?><Project xmlns=\"http://schemas.microsoft.com/project\"><Tasks>"
           "<Task><UID>1</UID><ID>1</ID><Name>Plan</Name><OutlineNumber>1</OutlineNumber><OutlineLevel>1</OutlineLevel></Task>"
           "<Task><UID>2</UID><ID>2</ID><Name>Draft</Name><OutlineNumber>1.1</OutlineNumber><OutlineLevel>2</OutlineLevel></Task>"
           "<Task><UID>3</UID><ID>3</ID><IsNull>1</IsNull></Task>"
           "<Task><UID>4</UID><ID>4</ID><Name>Ship</Name><OutlineNumber>2</OutlineNumber><OutlineLevel>1</OutlineLevel></Task>"
           "</Tasks></Project>";
}

class VlMsProjectTest : public ::testing::Test {
protected:
    // The order matters: the registration must have finished before createObject can find the
    // server by its ProgID. A failed ASSERT here skips the test body but not TearDown, which
    // therefore copes with empty objects and a pid of 0.
    void SetUp() override {
        // FindWindowA and the other window calls of this process go through this directory; that
        // is how the tests reach a window that belongs to the server process.
        harness.services().useWindowDirectory(std::make_unique<ui::UserWindowDirectory>());
        QProcess registration;
        registration.start(QStringLiteral(VL_MSPROJECT_PATH), {QStringLiteral("-RegServer")});
        ASSERT_TRUE(registration.waitForFinished(30000));
        ASSERT_EQ(registration.exitCode(), 0) << registration.readAllStandardError().toStdString();
        app = com::createObject(QString::fromLatin1(kProgIdProjectApplication));  // starts vlmsproject
        ASSERT_TRUE(app);
        control = com::createObject(QString::fromLatin1(kProgIdProjectControl));
        ASSERT_TRUE(control);
        // Asked of the server itself, because it was started by the activation and not by this
        // test. The signals and the waits for its exit need it.
        pid = getProperty(*control, "ProcessId").toLong();
        folder = testing_env::freshFolder(QStringLiteral("vlmsproject"));
        schedule = QDir(folder).filePath(QStringLiteral("three.xml"));
        ASSERT_TRUE(testing_env::writeFile(schedule, threeTasks()));
    }

    // Both time outs are settings of the whole test process and would otherwise reach into the
    // next test. SIGCONT comes before the references go, since a server still stopped by a failed
    // test could not act on their release.
    void TearDown() override {
        com::setServerBusyTimeout(0ms);
        com::setPeerTimeout(0ms);
        if (pid)
            ::kill(pid_t(pid), SIGCONT);
        app = {};
        control = {};
        // With both references gone the server has ten seconds to end by itself. SIGKILL is the
        // last resort, so that no server of this test is still there when the next one starts.
        if (pid && !testing_env::waitForExit(pid_t(pid), 10s))
            ::kill(pid_t(pid), SIGKILL);
    }

    // Fetched anew at each call, so it follows whichever schedule is active at that moment.
    com::Ptr<com::Dispatchable> tasks() { return object(getProperty(*object(getProperty(*app, "ActiveProject")), "Tasks")); }

    ui::testing::Harness harness;
    com::Ptr<com::Dispatchable> app;
    com::Ptr<com::Dispatchable> control;
    // 0 means there is no server to signal. The guards in TearDown rely on it: kill with the pid 0
    // would signal the whole process group, this test included.
    int32_t pid = 0;
    QString folder;
    QString schedule;
};

TEST_F(VlMsProjectTest, OneApplicationAnswersEveryProgIdUntilOneIsUnregistered) {
    callMethod(*app, "FileOpen", schedule);
    for (const char* progId : {kProgIdProjectApplication8, kProgIdProjectApplication41}) {
        SCOPED_TRACE(progId);
        const auto other = com::createObject(QString::fromLatin1(progId));
        // The schedule was opened through app alone. Another ProgID's object that names the same
        // file must therefore stand for the same application, not for a second one.
        EXPECT_EQ(getProperty(*object(getProperty(*other, "ActiveProject")), "FullName"), Variant(schedule));
    }
    EXPECT_EQ(getProperty(*app, "Version"), Variant(u"11.0"));
    com::letProperty(*control, "Version", u"8.0");
    EXPECT_EQ(getProperty(*app, "Version"), Variant(u"8.0"));
    // Both call forms: Tasks(i) (the default member) and Tasks.Item(i).
    Variant one(int16_t(1));
    const auto all = tasks();
    EXPECT_EQ(getProperty(*object(all->invoke(com::kDispIdValue, com::InvokeKind::PropertyGet, std::span<Variant>(&one, 1))),
                          "Name"),
              Variant(u"Plan"));
    // Rows are counted with the blank one, so Ship is item 4 although it is only the third task.
    EXPECT_EQ(getProperty(*object(callMethod(*all, "Item", int32_t(4))), "Name"), Variant(u"Ship"));

    // Takes away one ProgID only: creating by it raises 429 even though the server is still
    // running, while the plain ProgID goes on working. SetUp runs the registration again before
    // the next test.
    com::removeClassRegistration(kClsidProjectApplication8, u"MSProject.Application.8");
    EXPECT_EQ(errorOf([] { com::createObject(QString::fromLatin1(kProgIdProjectApplication8)); })->number(), 429);
    EXPECT_TRUE(com::createObject(QString::fromLatin1(kProgIdProjectApplication)));
}

TEST_F(VlMsProjectTest, ItsWindowShowsTheRowsAndTheUserSelectsThere) {
    callMethod(*app, "FileOpen", schedule);
    const qint32 hwnd = ui::winapi::FindWindowA(QString::fromLatin1(kProjectWindowClass), QString());
    ASSERT_NE(hwnd, 0);
    EXPECT_EQ(ui::winapi::GetWindowTextA(hwnd), QStringLiteral("Microsoft Project - three.xml"));
    EXPECT_EQ(getProperty(*app, "Caption"), Variant(u"Microsoft Project - three.xml"));
    // Each row is its number, a space, four spaces for each level below the first, and the name.
    // Draft at level 2 thus has five spaces after its number, and the blank row 3 keeps its
    // trailing space.
    EXPECT_EQ(getProperty(*control, "WindowRows"), Variant(u"1 Plan\n2     Draft\n3 \n4 Ship"));
    // The blank row 3 is no obstacle: Ship goes from level 1 to 2, which the task above it, Draft
    // at level 2, allows. The outdent below puts it back.
    callMethod(*object(callMethod(*tasks(), "Item", 4)), "OutlineIndent");
    EXPECT_EQ(getProperty(*control, "WindowRows"), Variant(u"1 Plan\n2     Draft\n3 \n4     Ship"));
    callMethod(*object(callMethod(*tasks(), "Item", 4)), "OutlineOutdent");

    EXPECT_EQ(callMethod(*object(getProperty(*app, "ActiveSelection")), "Value"), Variant(0));
    // Given in descending order on purpose: the selection keeps the order of the picks, so item 1
    // is Ship (row 4) and item 3 is Draft (row 2).
    callMethod(*control, "Select", u"4,3,2");
    const auto selection = object(getProperty(*app, "ActiveSelection"));
    // The default member is the number of selected rows. The blank row 3 counts in it, yet as an
    // item it is Nothing.
    EXPECT_EQ(selection->invoke(com::kDispIdValue, com::InvokeKind::PropertyGet, {}), Variant(3));
    const auto selected = object(getProperty(*selection, "Tasks"));
    EXPECT_EQ(getProperty(*selected, "Count"), Variant(3));
    EXPECT_EQ(getProperty(*object(callMethod(*selected, "Item", 1)), "Name"), Variant(u"Ship"));
    EXPECT_TRUE(callMethod(*selected, "Item", 2).isNothing());
    EXPECT_EQ(getProperty(*object(callMethod(*selected, "Item", 3)), "UniqueID"), Variant(2));

    // VL_SCREENSHOT_DIR keeps the picture outside the test's own folder when it is set. The server
    // writes the file and this process reads it, so the path must mean the same to both.
    const QString picture = qEnvironmentVariable("VL_SCREENSHOT_DIR", folder) + QStringLiteral("/vlmsproject.png");
    callMethod(*control, "Screenshot", picture);
    EXPECT_FALSE(QImage(picture).isNull());

    // Minimise and restore through the application; input and stacking through the directory.
    callMethod(*app, "AppMinimize");
    EXPECT_EQ(getProperty(*control, "WindowState"), Variant(u"Minimized"));
    callMethod(*app, "AppExecute", u"Microsoft Project");
    callMethod(*app, "AppRestore");
    EXPECT_EQ(getProperty(*control, "WindowState"), Variant(u"Normal"));
    // EnableWindow answers whether the window was disabled before the call, not whether it
    // succeeded. So it is false here and true at the call that enables it again. WindowEnabled
    // then shows that the change arrived in the server.
    EXPECT_FALSE(ui::winapi::EnableWindow(hwnd, false));  // answers: it was enabled
    EXPECT_EQ(getProperty(*control, "WindowEnabled"), Variant(false));
    EXPECT_FALSE(ui::winapi::IsWindowEnabled(hwnd));
    EXPECT_TRUE(ui::winapi::EnableWindow(hwnd, true));
    EXPECT_EQ(getProperty(*control, "WindowEnabled"), Variant(true));
    // With these two flags the zeros passed as position and size are ignored and only the stacking
    // changes.
    constexpr quint32 kNoMoveNoSize = ui::winapi::SWP_NOMOVE | ui::winapi::SWP_NOSIZE;
    ASSERT_TRUE(ui::winapi::SetWindowPos(hwnd, ui::winapi::HWND_TOPMOST, 0, 0, 0, 0, kNoMoveNoSize));
    EXPECT_EQ(getProperty(*control, "WindowTopMost"), Variant(true));
    ASSERT_TRUE(ui::winapi::SetWindowPos(hwnd, ui::winapi::HWND_NOTOPMOST, 0, 0, 0, 0, kNoMoveNoSize));
    EXPECT_EQ(getProperty(*control, "WindowTopMost"), Variant(false));
    EXPECT_TRUE(getProperty(*control, "Calls").toString().contains(u"Application.AppMinimize"));
}

TEST_F(VlMsProjectTest, ABusyServerIsRetriedUntilItAnswersOrTheBusyTimeOutEnds) {
    com::setServerBusyTimeout(kBusyTimeout);
    callMethod(*control, "Busy", 3);
    EXPECT_EQ(getProperty(*app, "Version"), Variant(u"11.0"));  // turned away three times, then served

    // The server stays busy for 6500 ms, longer than the 5000 ms this side goes on retrying, so
    // the first call has to give up. About 1500 ms are then left, which the second call outlasts
    // with its own 5000 ms.
    callMethod(*control, "BusyFor", int32_t((kBusyTimeout + 1500ms).count()));
    const auto start = std::chrono::steady_clock::now();
    const auto busy = errorOf([&] { getProperty(*app, "Version"); });
    ASSERT_TRUE(busy);
    EXPECT_EQ(uint32_t(busy->number()), 0x80010001u);  // RPC_E_CALL_REJECTED
    // Guards against giving up at the first rejection, which would raise the same error.
    EXPECT_GE(std::chrono::steady_clock::now() - start, kBusyTimeout);
    EXPECT_EQ(getProperty(*app, "Version"), Variant(u"11.0"));  // the rest of the busy time, then served
}

TEST_F(VlMsProjectTest, FaultsCrossTheProcessesAndAKilledServerIsUnavailable) {
    callMethod(*app, "FileOpen", schedule);
    // The arguments are object, member, error number and how often: -1 fails the call each time, 1
    // only the first time. That is why the second SetField below succeeds.
    callMethod(*control, "Fault", u"Tasks", u"UniqueID", kErrArgument, -1);
    callMethod(*control, "Fault", u"Task", u"SetField", kErrArgument, 1);
    EXPECT_EQ(errorOf([&] { callMethod(*tasks(), "UniqueID", u"1"); })->number(), kErrArgument);
    const auto first = object(callMethod(*tasks(), "Item", 1));
    EXPECT_EQ(errorOf([&] { callMethod(*first, "SetField", int16_t(63), u"key"); })->number(), kErrArgument);
    callMethod(*first, "SetField", int16_t(63), u"key");
    EXPECT_EQ(callMethod(*first, "GetField", int16_t(63)), Variant(u"key"));

    ASSERT_EQ(::kill(pid_t(pid), SIGKILL), 0);
    // The exit is awaited first, so that the next call meets a process that is gone and not one
    // still dying.
    ASSERT_TRUE(testing_env::waitForExit(pid_t(pid), 10s));
    const auto gone = errorOf([&] { getProperty(*app, "Version"); });
    ASSERT_TRUE(gone);
    EXPECT_EQ(uint32_t(gone->number()), 0x800706BAu);  // RPC_E_SERVER_UNAVAILABLE, the run time's 462
    EXPECT_EQ(com::errorNumberFromHresult(gone->number()), 462);
    // The process has been killed and waited for. Without this TearDown would send signals to a
    // number that the system may have given to another process.
    pid = 0;
}

TEST_F(VlMsProjectTest, AStoppedServerFailsTheCallWithATimeOutAndANewConnectionReachesItAgain) {
    constexpr auto kPeerTimeout = 1000ms;
    // The upper bound for noticing a silent server: 1000 ms of time out and 1500 ms of slack. A
    // call must fail between 1000 and 2500 ms, or before 2800 ms when the stop itself comes 300 ms
    // late.
    constexpr auto kNoticedWithin = kPeerTimeout + 1500ms;
    constexpr auto kStopAfter = 300ms;
    constexpr auto kBusyFor = 1000ms;
    com::setPeerTimeout(kPeerTimeout);
    struct Case {
        const char* what;
        bool whileRetried;  // stopped while the call is turned away as busy and sent again
    };
    for (const Case& c : {Case{"stopped before the call", false}, Case{"stopped in the middle of a call", true}}) {
        SCOPED_TRACE(c.what);
        // Each round needs its own connection, as the round before ends with its connection given
        // up. The control object is not used while the server is stopped, so its connection lasts
        // through both rounds.
        app = com::createObject(QString::fromLatin1(kProgIdProjectApplication));
        ASSERT_TRUE(app);
        std::thread stopper;
        if (c.whileRetried) {
            // The retries may go on for 5000 ms, well past the moment the stop is noticed. With a
            // shorter time the call could end as rejected and not as timed out.
            com::setServerBusyTimeout(kBusyTimeout);
            // The stop after 300 ms falls inside these 1000 ms of busy time, so it hits a call
            // that has been turned away and is being sent again.
            callMethod(*control, "BusyFor", int32_t(kBusyFor.count()));
            stopper = std::thread([server = pid_t(pid), kStopAfter] {
                std::this_thread::sleep_for(kStopAfter);
                ::kill(server, SIGSTOP);
            });
        } else {
            ASSERT_EQ(::kill(pid_t(pid), SIGSTOP), 0);
        }
        const auto start = std::chrono::steady_clock::now();
        const auto stopped = errorOf([&] { getProperty(*app, "Name"); });
        const auto took = std::chrono::steady_clock::now() - start;
        // Joined before SIGCONT, because a SIGSTOP arriving after it would leave the server
        // stopped. It also has to come before the ASSERTs below: one that returned with the thread
        // still joinable would end the whole process.
        if (stopper.joinable())
            stopper.join();
        ASSERT_EQ(::kill(pid_t(pid), SIGCONT), 0);
        com::setServerBusyTimeout(0ms);
        ASSERT_TRUE(stopped);
        EXPECT_EQ(uint32_t(stopped->number()), 0x8001011Fu);  // RPC_E_TIMEOUT
        EXPECT_GE(took, kPeerTimeout);
        EXPECT_LT(took, kNoticedWithin + (c.whileRetried ? kStopAfter : 0ms));
        // The call's connection is given up.
        EXPECT_EQ(uint32_t(errorOf([&] { getProperty(*app, "Name"); })->number()), 0x800706BAu);
    }
    // A new connection reaches the same server; the control object's own went on.
    std::this_thread::sleep_for(kBusyFor);
    app = com::createObject(QString::fromLatin1(kProgIdProjectApplication));
    EXPECT_EQ(getProperty(*app, "Version"), Variant(u"11.0"));
    // The same process id shows that the server went on after SIGCONT and that no second one was
    // started for the new connection.
    EXPECT_EQ(getProperty(*control, "ProcessId").toLong(), pid);
}

TEST_F(VlMsProjectTest, AScheduleAnotherProcessHoldsOpensReadOnly) {
    {
        // This process plays the other one: it holds the file while the server opens it. The lock
        // goes at the end of the block, before the second FileOpen, which then gets the file
        // writable.
        const win::ExclusiveFile held(schedule);
        ASSERT_TRUE(held.isOpen());
        callMethod(*app, "FileOpen", schedule);
        EXPECT_EQ(getProperty(*object(getProperty(*app, "ActiveProject")), "ReadOnly"), Variant(true));
        callMethod(*app, "FileClose", 0, false);
    }
    callMethod(*app, "FileOpen", schedule);
    EXPECT_EQ(getProperty(*object(getProperty(*app, "ActiveProject")), "ReadOnly"), Variant(false));
    EXPECT_TRUE(win::isFileOpenElsewhere(schedule));  // the server holds it now
}

}  // namespace
