// The schedule checks and the connection check against the schedule application in its own
// process: blank rows, letter case, stamping of the first task, a busy and a killed server.

#include "modreqmsprj.h"
#include "programend.h"
#include "standinschedule.h"
#include "stepoperations.h"
#include "tasklinks.h"
#include "testwizardwindow.h"
#include "wizardstate.h"


#include "com/dispatch.h"
#include "com/latebound.h"
#include "com/remote/busycalls.h"
#include "testing/processexit.h"
#include "testing/testenvironment.h"
#include "testing/testmodule.h"


#include <gtest/gtest.h>

#include <chrono>
#include <csignal>

namespace {

using namespace msprojectwiz;
using namespace std::chrono_literals;
using com::LateBound;

// The location the window gives as the chosen project. A row's second value counts as this project
// even when it differs from it in letter case.
const QString kChosen = QStringLiteral("/data/Projects/Plant.vlp");

// wizardState() is shared by the whole process, so SetUp points it at this test's application and
// window. The action is not covered: a test that sets it has to put it back itself.
class VlMSProjectWizScheduleChecks : public ::testing::Test {
protected:
    static void SetUpTestSuite() { common::testing::registerComponents(); }

    void SetUp() override {
        ASSERT_FALSE(schedule.app.isNothing());
        app = schedule.app;
        control = schedule.control;
        window.setLocation(kChosen);
        ScheduleWizardState& state = wizardState();
        state.window = &window;
        state.msProject = app;
        state.title = resourceText(8100);
    }

    // Runs before the members are destroyed; otherwise the shared state would keep a pointer to a
    // window that no longer exists.
    void TearDown() override {
        ScheduleWizardState& state = wizardState();
        state.msProject = {};
        state.window = nullptr;
    }

    // Gives the window the full name the application reports, so that the connection check finds
    // the schedule it expects. A test that wants a mismatch has to set another name after this
    // call.
    QString open(const enginetesting::ScheduleRows& rows) {
        const QString path = schedule.open(rows);
        window.setProjectName(app.object("ActiveProject").get("FullName").toString());
        return path;
    }
    // The project path a task is stamped with. Rows count from 1 and include the blank ones.
    QString field66(int row) { return schedule.task(row).get("GetField", 66).toString(); }

    enginetesting::StandInSchedule schedule;
    LateBound app;
    LateBound control;
    enginetesting::TestWizardWindow window;
};

// The match also fails for another project on a later task, while the active check goes by the
// first task that is not blank. With A on the chosen project and B on another, the match is false
// but the active check gives 31; with the other path on A it gives 30. Rows that are all blank
// give 30 too, unlike a schedule with no rows, which gives 32.
TEST_F(VlMSProjectWizScheduleChecks, MatchAndActiveScheduleTable) {
    const QString other = QStringLiteral("/data/Projects/Other.vlp");
    const QString lower = kChosen.toLower();
    const struct {
        const char* what;
        enginetesting::ScheduleRows rows;
        bool match;
        int32_t active;
    } cases[] = {
        {"blank rows before a stamped task", {{{}, {}}, {{}, {}}, {QStringLiteral("A"), kChosen}}, true, 31},
        {"path differing in case only", {{QStringLiteral("A"), lower}}, true, 31},
        {"another project on a later task", {{QStringLiteral("A"), kChosen}, {QStringLiteral("B"), other}}, false, 31},
        {"another project on the first task", {{QStringLiteral("A"), other}, {QStringLiteral("B"), {}}}, false, 30},
        {"unstamped tasks", {{QStringLiteral("A"), {}}, {QStringLiteral("B"), {}}}, true, 31},
        {"only blank rows", {{{}, {}}, {{}, {}}}, true, 30},
    };
    for (const auto& c : cases) {
        open(c.rows);
        // Asked before the active check, which stamps an unstamped first task and would change
        // what this one reads.
        EXPECT_EQ(modReqMSPrj::CheckScheduleProjectMatch(), c.match) << c.what;
        EXPECT_EQ(modReqMSPrj::CheckActiveSchedule(), c.active) << c.what;
    }
    EXPECT_TRUE(window.boxes.isEmpty()) << window.boxes.first().text.toStdString();
}

TEST_F(VlMSProjectWizScheduleChecks, FirstTaskIsStampedOnceAndAnEmptyScheduleIsRefused) {
    open({{{}, {}}, {QStringLiteral("A"), {}}, {QStringLiteral("B"), {}}});
    EXPECT_EQ(modReqMSPrj::CheckActiveSchedule(), 31);
    // Row 1 is blank, so the stamp goes to row 2, in capitals, and row 3 stays empty. The second
    // check then has to accept the capital spelling as the chosen project.
    EXPECT_EQ(field66(2), kChosen.toUpper());
    EXPECT_EQ(field66(3), QString());
    EXPECT_EQ(modReqMSPrj::CheckActiveSchedule(), 31);
    EXPECT_TRUE(window.boxes.isEmpty());

    // With no rows nothing contradicts the chosen project, so the match holds, but there is no
    // task to stamp either: the active check gives 32 and shows message 8001 itself.
    open({});
    EXPECT_TRUE(modReqMSPrj::CheckScheduleProjectMatch());
    EXPECT_EQ(modReqMSPrj::CheckActiveSchedule(), 32);
    ASSERT_EQ(window.boxes.size(), 1);
    EXPECT_EQ(window.boxes[0].text, resourceText(8001));
    EXPECT_EQ(window.boxes[0].style, 48);
}

// A stamp that cannot be written leaves the task unstamped and still gives 31. A path that cannot
// be read gives false and 30, with no message.
TEST_F(VlMSProjectWizScheduleChecks, RefusedStampAndFailingReadsCountAsAnotherProject) {
    open({{QStringLiteral("A"), {}}});
    control.call("Fault", QStringLiteral("Task"), QStringLiteral("SetField"), int32_t(1102), int32_t(1));
    EXPECT_EQ(modReqMSPrj::CheckActiveSchedule(), 31);  // goes on; the next action stamps it
    EXPECT_EQ(field66(1), QString());
    control.call("Fault", QStringLiteral("Task"), QStringLiteral("GetField"), int32_t(5), int32_t(-1));
    EXPECT_FALSE(modReqMSPrj::CheckScheduleProjectMatch());
    EXPECT_EQ(modReqMSPrj::CheckActiveSchedule(), 30);
    control.call("ClearFaults");
    EXPECT_TRUE(window.boxes.isEmpty());
}

TEST_F(VlMSProjectWizScheduleChecks, BusyServerIsRetriedAfterEachOk) {
    open({{QStringLiteral("A"), kChosen}});
    com::setServerBusyTimeout(0ms);
    control.call("Busy", int32_t(3));
    // The check switches the 5 s busy time-out on again, so the three refusals are waited out.
    modReqMSPrj::CheckMSProjectConnection();
    EXPECT_TRUE(modReqMSPrj::CheckScheduleProjectMatch());
    EXPECT_TRUE(window.boxes.isEmpty());
    // Past the time-out: message 8072 once per refusal, then served.
    control.call("BusyFor", int32_t(6500));
    const auto started = std::chrono::steady_clock::now();
    modReqMSPrj::CheckMSProjectConnection();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 20s);
    // 6.5 s outlasts the 5 s time-out, so at least one message must appear; how many follow
    // depends on timing, so only the lower bound is checked.
    ASSERT_GE(window.boxes.size(), 1);
    EXPECT_EQ(window.boxes[0].text, resourceText(8072));
}

TEST_F(VlMSProjectWizScheduleChecks, PromptsForTheScheduleAndEndsOnCancel) {
    open({{QStringLiteral("A"), {}}});
    window.setProjectName(QStringLiteral("/elsewhere/plan.xml"));
    window.answers = {1, 2};  // OK asks again, Cancel ends
    EXPECT_THROW(modReqMSPrj::CheckMSProjectConnection(), ProgramEnd);
    ASSERT_EQ(window.boxes.size(), 2);
    EXPECT_TRUE(window.boxes[0].text.contains(QStringLiteral("/elsewhere/plan.xml")));
    EXPECT_EQ(window.boxes[0].style, 65);
}

TEST_F(VlMSProjectWizScheduleChecks, TaskStepControlsByAction) {
    using C = TaskStepControl;
    open({});
    wizardState().action = WizardAction::AddTasks;
    modReqMSPrj::PrepForSelectTaskStep();
    EXPECT_EQ(wizardState().action, WizardAction::NewSchedule);  // adding to an empty schedule creates
    EXPECT_EQ(window.stepCaptions.value(8), resourceText(9975));
    // The fallback is the opposite of the expected value, so a control the step never touched
    // fails the test instead of passing by default.
    for (C control : {C::cmbOutlineLevel, C::lTaskList, C::Command1, C::cmdRefresh})
        EXPECT_FALSE(window.visibleControls.value(control, true)) << int(control);

    open({{QStringLiteral("A"), {}}});
    window.setSelectedTaskUid(7);
    wizardState().action = WizardAction::CreateTraces;
    modReqMSPrj::PrepForSelectTaskStep();
    EXPECT_EQ(window.selectedTaskUid(), -1);
    EXPECT_EQ(window.stepCaptions.value(8), resourceText(9973));
    EXPECT_FALSE(window.visibleControls.value(C::cmbOutlineLevel, true));
    EXPECT_TRUE(window.visibleControls.value(C::lTaskList, false));
    EXPECT_TRUE(window.enabledControls.value(C::cmdRefresh, false));
    EXPECT_EQ(window.reqTreeRefreshes, 2);
    EXPECT_TRUE(window.boxes.isEmpty());
    wizardState().action = WizardAction::None;
}

TEST_F(VlMSProjectWizScheduleChecks, KilledServerEndsTheProgramWithMessage8071) {
    open({{QStringLiteral("A"), {}}});
    ASSERT_EQ(::kill(pid_t(schedule.pid()), SIGKILL), 0);
    // Waits until the process is gone, so that the check below meets a dead server and not one
    // still ending.
    ASSERT_TRUE(testing_env::waitForExit(pid_t(schedule.pid()), 10s));
    schedule.forgetProcess();
    EXPECT_THROW(modReqMSPrj::CheckScheduleProjectMatch(), ProgramEnd);
    ASSERT_FALSE(window.boxes.isEmpty());
    EXPECT_EQ(window.boxes.last().text, resourceText(8071));
}

}  // namespace
