// The routines on the windows: the wizard's controls locked and restored; the schedule
// application's main window (its own process) brought forward and its input blocked and
// allowed through the user's window directory.

#include "standinschedule.h"
#include "testwizardwindow.h"
#include "windowroutines.h"
#include "wizardstate.h"

#include "com/error.h"
#include "testing/testmodule.h"
#include "ui/form.h"
#include "ui/testing/harness.h"
#include "ui/userwindowdirectory.h"
#include "ui/windowfunctions.h"

#include <gtest/gtest.h>

namespace {

using namespace msprojectwiz;

// Connects a window of the test's own to the shared wizard state, which outlives the test.
// TearDown takes the pointer out before the window member is destroyed and releases the
// application object; the lock flag is cleared on both sides so that a test which stops while
// locked does not affect the next one.
class VlMSProjectWizWindows : public ::testing::Test {
protected:
    static void SetUpTestSuite() { common::testing::registerComponents(); }
    void SetUp() override {
        wizardState().window = &window;
        wizardState().buttonsDisabled = false;
    }
    void TearDown() override {
        wizardState().window = nullptr;
        wizardState().msProject = {};
        wizardState().buttonsDisabled = false;
    }

    // Declared before the window, so it is constructed first and destroyed last.
    ui::testing::Harness harness;
    enginetesting::TestWizardWindow window;
};

TEST_F(VlMSProjectWizWindows, LockTwiceRestoreOnce) {
    // One control is disabled before the lock, which tells a true restore from one that merely
    // enables everything.
    window.setControlEnabled(WizardControl::cmdNavBack, false);
    window.stepFrames = {true, false, true};
    modReqMSPrj::DisableWizardButtons(true);
    EXPECT_FALSE(window.isEnabled());
    EXPECT_FALSE(window.isControlEnabled(WizardControl::cmdNavNext));
    EXPECT_EQ(window.stepFrames, (std::vector<bool>{false, false, false}));
    // If this call saved again, cmdNavNext and the form would come back disabled below.
    modReqMSPrj::DisableWizardButtons(true);  // kept states stay those of the first lock
    modReqMSPrj::DisableWizardButtons(false);
    EXPECT_TRUE(window.isEnabled());
    EXPECT_TRUE(window.isControlEnabled(WizardControl::cmdNavNext));
    EXPECT_FALSE(window.isControlEnabled(WizardControl::cmdNavBack));
    EXPECT_EQ(window.stepFrames, (std::vector<bool>{true, true, true}));  // every frame enabled
    // The form's kept state is still "enabled" from the earlier lock, so a restore that ran now
    // would show up by enabling the form.
    window.setEnabled(false);
    modReqMSPrj::DisableWizardButtons(false);  // not locked: nothing
    EXPECT_FALSE(window.isEnabled());
}

TEST_F(VlMSProjectWizWindows, FirstEmptyNode) {
    const QStringList tree = {QStringLiteral("Features"), QStringLiteral("FEAT1: a"), QString(), QString()};
    // Both ends are included, as {3, 3} shows. {0, 1} meets no empty text and {3, 1} is an empty
    // range, so both give -1. {1, 10} stops at 2 before it runs out of nodes, while {4, 10} starts
    // past the four nodes and gives 3.
    const struct {
        int32_t first, last, found;
    } cases[] = {{1, 3, 2}, {3, 3, 3}, {0, 1, -1}, {3, 1, -1}, {1, 10, 2}, {4, 10, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(modReqMSPrj::FindFirstEmptyNode(c.first, c.last, tree), c.found) << c.first << "-" << c.last;
}

TEST_F(VlMSProjectWizWindows, ScheduleWindowForwardAndInputBlocked) {
    // Replaces the harness's window directory so that the window calls reach the main window of
    // the other process.
    harness.services().useWindowDirectory(std::make_unique<ui::UserWindowDirectory>());
    enginetesting::StandInSchedule schedule;
    wizardState().msProject = schedule.app;
    schedule.open({{QStringLiteral("Plan"), {}}});
    // Minimized first, so that the state "Normal" below has to come from ShowMSProject.
    schedule.app.call("AppMinimize");
    modReqMSPrj::ShowMSProject();
    EXPECT_EQ(schedule.control.get("WindowState").toString(), QStringLiteral("Normal"));
    EXPECT_FALSE(schedule.control.get("WindowTopMost").toBool());

    modReqMSPrj::EnableMSProjectWindow(false);
    EXPECT_FALSE(schedule.control.get("WindowEnabled").toBool());
    modReqMSPrj::EnableMSProjectWindow(true);
    EXPECT_TRUE(schedule.control.get("WindowEnabled").toBool());
    // The top-most rank lasts only between the two calls inside, so just its removal can be
    // checked here.
    modReqMSPrj::BringWindowToFront(ui::winapi::FindWindowA(QString::fromLatin1(modReqMSPrj::kScheduleWindowClass), QString()));
    EXPECT_FALSE(schedule.control.get("WindowTopMost").toBool());
    // The streamed text is evaluated only when the expectation fails, so first() is not called on
    // an empty list.
    EXPECT_TRUE(window.boxes.isEmpty()) << window.boxes.first().text.toStdString();
    wizardState().msProject = {};  // the process ends with its last client
}

TEST_F(VlMSProjectWizWindows, WindowActivatedByItsTitle) {
    // A window whose whole title matches wins over one in front whose title only begins so.
    ui::Form longer(QStringLiteral("frmLonger"));
    ui::Form exact(QStringLiteral("frmExact"));
    longer.setCaption(QStringLiteral("Plan - a.xml (2)"));
    exact.setCaption(QStringLiteral("Plan - a.xml"));
    longer.showModeless();
    exact.showModeless();
    const qint32 exactWindow = ui::winapi::FindWindowA(QString(), QStringLiteral("Plan - a.xml"));
    const qint32 longerWindow = ui::winapi::FindWindowA(QString(), QStringLiteral("Plan - a.xml (2)"));
    // The test does not assume which of the two forms is in front; it asks the stacking order,
    // because a title that both only begin with must pick that one.
    const qint32 front = ui::winapi::GetWindow(exactWindow, ui::winapi::GW_HWNDFIRST);
    ASSERT_TRUE(front == exactWindow || front == longerWindow);
    const struct {
        const char* title;
        qint32 activated;  // 0: error 5
    } cases[] = {{"PLAN - A.XML", exactWindow},
                 {"plan - a.xml (2)", longerWindow},
                 {"Plan - a", front},  // the front one of those beginning so
                 {"", 0},
                 {"No window has this title", 0}};
    using ui::testing::StackingRequest;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Drops the requests of earlier cases and of showing the forms, so the comparison sees
        // only what this title caused.
        harness.services().stacking().clear();
        try {
            modReqMSPrj::AppActivate(QString::fromLatin1(c.title));
            EXPECT_EQ(harness.services().stacking().requests(),
                      QList<StackingRequest>({{StackingRequest::Kind::Foreground, c.activated, 0}}));
        } catch (const com::Error& e) {
            // A title that should have matched but raised the error fails here, since its expected
            // window is not 0.
            EXPECT_EQ(c.activated, 0);
            EXPECT_EQ(e.number(), com::kErrInvalidProcedureCall);
            EXPECT_TRUE(harness.services().stacking().requests().isEmpty());
        }
    }
}

TEST_F(VlMSProjectWizWindows, ScheduleWindowActivatedByItsCaption) {
    harness.services().useWindowDirectory(std::make_unique<ui::UserWindowDirectory>());
    enginetesting::StandInSchedule schedule;
    wizardState().msProject = schedule.app;
    schedule.open({{QStringLiteral("Plan"), {}}});
    const qint32 tool = ui::winapi::FindWindowA(QString::fromLatin1(modReqMSPrj::kScheduleWindowClass), QString());
    ASSERT_NE(tool, 0);
    // ActivateMSProject searches for the caption among window texts, so the two have to agree for
    // an exact match.
    EXPECT_EQ(ui::winapi::GetWindowTextA(tool), schedule.app.get("Caption").toString());
    // AppActivate throws when it finds no window, so returning normally is the check.
    modReqMSPrj::ActivateMSProject();  // found in the other process
    wizardState().msProject = {};
}

TEST_F(VlMSProjectWizWindows, WithoutTheScheduleApplication) {
    // msProject is empty in this test, so the automation call fails and the user gets one message
    // naming the routine.
    modReqMSPrj::ShowMSProject();
    ASSERT_EQ(window.boxes.size(), 1);  // the guard's message
    EXPECT_TRUE(window.boxes[0].text.contains(QStringLiteral("ShowMSProject")));
    // The lookup by class finds no window and the call is skipped, so the number of messages stays
    // at one.
    modReqMSPrj::EnableMSProjectWindow(false);  // no window: nothing
    EXPECT_EQ(window.boxes.size(), 1);
}

}  // namespace
