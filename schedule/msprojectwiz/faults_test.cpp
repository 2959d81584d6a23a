// What goes wrong around the wizard, offscreen with the scheduling tool and the desktop client
// in their own processes: no scheduling tool, a read-only schedule, another project's schedule,
// a tool busy during Browse, a tool gone, and a second start of the program.

#include "runningcopy.h"
#include "wizardfixture.h"
#include "wizardrun.h"

#include "wizardstate.h"

#include "testing/processexit.h"
#include "ui/msgboxstyle.h"
#include "win/process.h"
#include "win/registry.h"

#include <QFile>

#include <chrono>
#include <csignal>

namespace msprojectwiz {
namespace {

using namespace std::chrono_literals;
using wizardtesting::text;

class VlMSProjectWizFaults : public wizardtesting::WizardRun {};

TEST_P(VlMSProjectWizFaults, NoSchedulingToolEndsTheProgramOnTheFirstNext) {
    start({});
    for (const char* progId : {"MSProject.Application", "MSProject.Application.8", "MSProject.Application.4_1"})
        for (const win::HKEY root : {win::HKEY_CURRENT_USER, win::HKEY_LOCAL_MACHINE})
            win::regDeleteTree(root, QStringLiteral("Software\\Classes\\") + QLatin1String(progId));
    harness.answerNextMessageBox(ui::msgbox::AnswerOK);
    next();
    EXPECT_EQ(takeBoxes(), QStringList{text(8005)});
    EXPECT_TRUE(window->ended());
}

TEST_P(VlMSProjectWizFaults, ScheduleChecksOfTheProjectStep) {
    // Another project's schedule: its tasks carry another project file's path.
    start({{QStringLiteral("Theirs"), QStringLiteral("/elsewhere/Other.vls")}});
    next();
    window->setLocation(model.mainPath());
    harness.answerNextMessageBox(ui::msgbox::AnswerOK);
    next();
    EXPECT_EQ(takeBoxes(), QStringList{text(8002)});
    EXPECT_EQ(window->currentStep(), 1);

    // A read-only schedule: 2043, and the name shown before comes back.
    const QString shown = window->txtProjectName();
    const QString readOnly = schedule->open({{QStringLiteral("Locked"), QString()}});
    schedule->app.call("FileClose", 0, false);
    QFile(readOnly).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadUser);
    schedule->control.call("ScriptDialog", readOnly);
    harness.answerNextMessageBox(ui::msgbox::AnswerOK);
    click(QStringLiteral("cmdBrowseOrNew(0)"));
    EXPECT_EQ(takeBoxes(), QStringList{text(2043)});
    EXPECT_EQ(window->txtProjectName(), shown);

    // New, with the save dialog cancelled: the schedule has no file and is given up.
    schedule->control.call("ScriptDialog", QString());  // the information box
    schedule->control.call("ScriptDialog", com::Variant());  // Cancel in the save dialog
    click(QStringLiteral("cmdBrowseOrNew(1)"));
    EXPECT_TRUE(takeBoxes().isEmpty());
    EXPECT_EQ(window->txtProjectName(), shown);
    EXPECT_TRUE(window->isEnabled());
}

TEST_P(VlMSProjectWizFaults, BusyToolDuringBrowseLeavesTheWizardUsable) {
    start({{QStringLiteral("Design"), QString()}});
    next();
    const QString shown = window->txtProjectName();
    schedule->control.call("BusyFor", 7000);
    harness.answerNextMessageBox(ui::msgbox::AnswerOK);
    click(QStringLiteral("cmdBrowseOrNew(0)"));
    EXPECT_EQ(takeBoxes(), QStringList{text(8072)});
    EXPECT_EQ(window->txtProjectName(), shown);
    EXPECT_FALSE(window->ended());
    EXPECT_TRUE(navEnabled(3));
}

TEST_P(VlMSProjectWizFaults, ToolGoneEndsTheProgramAndGivesTheProjectBack) {
    start({{QStringLiteral("Design"), QString()}});
    toActionStep();
    ASSERT_FALSE(wizardState().lockId.isEmpty());
    ::kill(pid_t(schedule->pid()), SIGKILL);
    ASSERT_TRUE(testing_env::waitForExit(pid_t(schedule->pid()), 10s));
    schedule->forgetProcess();
    harness.answerNextMessageBox(ui::msgbox::AnswerOK);
    back();
    EXPECT_EQ(takeBoxes(), QStringList{text(8071)});
    EXPECT_TRUE(window->ended());
    EXPECT_TRUE(wizardState().project.isNothing());
    EXPECT_TRUE(wizardState().lockId.isEmpty());
    // The lock is gone from the project: another user may take it.
    const com::LateBound again(model.open());
    const com::LateBound app(model.application());
    const QString lock = app.get("LockProject", again.variant(), 5).toString();
    EXPECT_FALSE(lock.isEmpty());
}

TEST(VlMSProjectWizSecondStart, EndsAtOnceWhileACopyRuns) {
    const RunningCopy first;
    ASSERT_FALSE(first.another());
    const auto started = std::chrono::steady_clock::now();
    const win::ProcessResult run = win::runProcess(QStringLiteral(VL_MSPROJECTWIZ_PATH), {});  // offscreen, as every window test
    EXPECT_TRUE(run.started) << run.errorText.toStdString();
    EXPECT_FALSE(run.crashed) << run.standardError.constData();
    EXPECT_EQ(run.exitCode, 0) << run.standardError.constData();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 20s);
}

INSTANTIATE_TEST_SUITE_P(Engines, VlMSProjectWizFaults, ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL),
                         wizardtesting::engineName);

}  // namespace
}  // namespace msprojectwiz
