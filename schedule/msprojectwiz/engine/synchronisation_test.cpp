// The synchronisation between the schedule application (its own process) and the sample
// project: the report and the real run, a task whose proxy is gone, a proxy whose task is gone,
// a failing lookup, a junk link field; the report step changes nothing; the real run's saves
// are committed however it ends.

#include "clswizardutil.h"
#include "engineprojecttest.h"
#include "stepoperations.h"
#include "standinschedule.h"
#include "tasklinks.h"

#include "programend.h"
#include "projectselection.h"

#include "testing/processexit.h"
#include "testing/textfile.h"

#include <chrono>
#include <csignal>

#include <gtest/gtest.h>

namespace {

using namespace msprojectwiz;
using com::LateBound;

// The fixture opens a schedule of four rows, the second one blank, and links each of the three
// real tasks to a proxy of its own, traced from the first sample requirement. Every test starts
// from this consistent state, breaks it in one place and checks what the synchronisation makes of
// it.
class VlMSProjectWizSync : public enginetesting::EngineProjectTest {
protected:
    void SetUp() override {
        enginetesting::EngineProjectTest::SetUp();
        // The code under test takes the schedule application from the shared wizard state, so it
        // has to stand there before any helper is used.
        wizardState().msProject = schedule.app;
        path = schedule.open({{QStringLiteral("REQ12: Design the parser"), {}}, {{}, {}},
                              {QStringLiteral("Build"), {}}, {QStringLiteral(":Test"), {}}});
        clsAttrMapper setup;
        setup.Load();
        ASSERT_TRUE(setup.SetupMapping(project));
        const LateBound requirement = project.object(
            "GetRequirement", model.main().requirements.value(model.main().requirements.keys().first()), 1);
        // Row 2 is the blank one and has no task to link. The proxies are pushed in row order, so
        // proxies[0], [1] and [2] belong to rows 1, 3 and 4.
        for (int32_t row : {1, 3, 4}) {
            const LateBound task = schedule.task(row);
            // This local helper hides the member of the same name; the member gets its mapping
            // after the loop.
            clsWizardUtil util;
            util.m_attrMapper.Load();
            util.m_attrMapper.SetupMapping(project);
            const LateBound proxy = util.CreateProxyReq(project, task.get("Name").toString());
            ASSERT_FALSE(proxy.isNothing());
            util.SetupTraceToRelation(requirement, proxy, false);
            QString none;
            util.m_attrMapper.UpdateAttrFromMSP(proxy, task, false, none);
            // Proxy key, project key and project path together make the link of a task. The real
            // run empties all three when it drops a link.
            task.call("SetField", taskfield::kProxyKey, proxy.get("Key").toLong());
            task.call("SetField", taskfield::kProjectKey, project.get("Key").toLong());
            task.call("SetField", taskfield::kProjectPath, window.txtLocation());
            proxies.push_back(proxy.get("Key").toLong());
        }
        // Saving here gives the tests a clean starting point, so a later change to the schedule
        // shows in its Saved flag and in the file's bytes.
        schedule.app.call("FileSave");
        util.m_attrMapper.Load();
        util.m_attrMapper.SetupMapping(project);
    }
    void TearDown() override {
        // The shared state outlives the fixture's schedule, so its reference to the application is
        // dropped before the base class tears down.
        wizardState().msProject = {};
        enginetesting::EngineProjectTest::TearDown();
    }

    // A Nothing result and a thrown error both count as gone, so a test can ask for a deleted key
    // without handling the error itself.
    bool exists(int32_t key) {
        try {
            return !project.object("GetRequirement", key, 1).isNothing();
        } catch (const com::Error&) {
            return false;
        }
    }
    QString field(int32_t row, int32_t number) { return schedule.task(row).get("GetField", number).toString(); }

    enginetesting::StandInSchedule schedule;
    QString path;
    // Keys of the proxies in the order of rows 1, 3 and 4, not indexed by row number.
    std::vector<int32_t> proxies;
    clsWizardUtil util;
};

// With nothing out of line the report is the header text and an empty line. The progress maximum
// is 4, not 3, because the blank row is counted as well.
TEST_P(VlMSProjectWizSync, InLineGivesTheHeaderAlone) {
    util.BuildTaskProxies();
    EXPECT_EQ(util.SYNCHRONIZE(true, true), resourceText(9955) + QStringLiteral("\r\n\r\n"));
    EXPECT_EQ(window.progressMaximum, 4);
    // The streamed message is evaluated only when the check fails, that is, when there is a first
    // box to read.
    EXPECT_TRUE(window.boxes.isEmpty()) << window.boxes.first().text.toStdString();
}

TEST_P(VlMSProjectWizSync, GoneProxyAndGoneTaskReportedThenMended) {
    // The proxy of "Build" goes in the repository; the task ":Test" goes from the schedule.
    project.object("GetRequirement", proxies[1], 1).call("Delete");
    // The proxies are collected while row 4 still has its task and after the proxy of row 3 has
    // gone, so both halves of the mismatch lie on different sides of this call.
    util.BuildTaskProxies();
    schedule.task(4).call("Delete");
    // The deletion itself is saved, so that any unsaved change or altered byte found after the
    // report must come from the report step.
    schedule.app.call("FileSave");
    const QByteArray savedFile = testing_env::readFile(path);

    // The second argument chooses between the two passes: true reports and leaves everything
    // alone, false carries the changes out.
    const QString report = util.SYNCHRONIZE(true, true);
    EXPECT_TRUE(report.contains(resourceText(9944) + QStringLiteral("Build\r\n\t") + resourceText(8036)))
        << report.toStdString();
    // SetUp created the proxy under its task's name, so the entry can still say ":Test" after the
    // task has gone.
    EXPECT_TRUE(report.contains(QStringLiteral(":Test") + resourceText(9941) + QStringLiteral("\r\n\t") +
                                resourceText(9940)))
        << report.toStdString();
    // Row 1 is in line on both sides and must not appear in the report.
    EXPECT_FALSE(report.contains(QStringLiteral("REQ12")));
    // The report step changed nothing.
    EXPECT_TRUE(schedule.app.object("ActiveProject").get("Saved").toBool());
    EXPECT_EQ(testing_env::readFile(path), savedFile);
    EXPECT_TRUE(exists(proxies[2]));
    EXPECT_EQ(field(3, taskfield::kProxyKey), QString::number(proxies[1]));

    // The real run mends each side differently: row 3 keeps its task but loses its link fields,
    // while the proxy of the deleted row 4 is itself deleted. The intact pair of row 1 is left
    // standing.
    util.SYNCHRONIZE(true, false);
    EXPECT_EQ(field(3, taskfield::kProxyKey), QString());
    EXPECT_EQ(field(3, taskfield::kProjectKey), QString());
    EXPECT_EQ(field(3, taskfield::kProjectPath), QString());
    EXPECT_FALSE(exists(proxies[2]));
    EXPECT_TRUE(exists(proxies[0]));
    EXPECT_TRUE(window.boxes.isEmpty()) << window.boxes.first().text.toStdString();
}

// An error while looking up a task is not proof that the task has gone. Were the two confused, a
// passing fault in the schedule application would delete proxies whose tasks still exist.
TEST_P(VlMSProjectWizSync, FailingLookupDeletesNothing) {
    util.BuildTaskProxies();
    schedule.control.call("Fault", QStringLiteral("Tasks"), QStringLiteral("UniqueID"), int32_t(5), int32_t(-1));
    const QString report = util.SYNCHRONIZE(true, false);
    schedule.control.call("ClearFaults");
    for (int32_t key : proxies)
        EXPECT_TRUE(exists(key)) << key;
    // Text 9941 follows the name of a proxy whose task is gone, so its absence shows that no task
    // was taken for gone.
    EXPECT_FALSE(report.contains(resourceText(9941)));
}

// Three troubles at once: row 3 has lost its proxy, row 4 its task, and row 1 holds a key that is
// no number. The readable rows are still worked through, but deletions are held back.
TEST_P(VlMSProjectWizSync, JunkLinkFieldIsListedTheRestDoneNothingDeleted) {
    util.BuildTaskProxies();
    project.object("GetRequirement", proxies[1], 1).call("Delete");
    schedule.task(4).call("Delete");
    schedule.task(1).call("SetField", taskfield::kProxyKey, QStringLiteral("12a"));
    const QString report = util.SYNCHRONIZE(true, true);
    ASSERT_EQ(util.failures().size(), 1);
    // A failure entry is the row number, the task name up to its colon, a tab and the reason:
    // "REQ12: Design the parser" in row 1 gives "1 REQ12" and the tab.
    EXPECT_TRUE(util.failures()[0].startsWith(QStringLiteral("1 REQ12\t"))) << util.failures()[0].toStdString();
    EXPECT_TRUE(report.contains(resourceText(9938) + QStringLiteral("\r\n") + util.failures()[0]));
    EXPECT_TRUE(report.contains(resourceText(8036)));
    // While one link cannot be read, a proxy that seems to have no task might belong to that very
    // row, so the report announces no deletion.
    EXPECT_FALSE(report.contains(resourceText(9940)));

    util.SYNCHRONIZE(true, false);
    // Row 1 still fails in the second run, yet the count stays 1, because each run starts its list
    // of failures afresh.
    EXPECT_EQ(util.failures().size(), 1);
    EXPECT_EQ(field(3, taskfield::kProxyKey), QString());  // the task after the junk one was done
    // The task of this proxy really has gone; it survives because row 1 could not be read.
    EXPECT_TRUE(exists(proxies[2]));
}

// The report step leaves its helper object in keptWizardUtil for the refresh that follows. The
// refresh answers 31 when it is done and 32 when it is refused or has failures.
TEST_P(VlMSProjectWizSync, ReportStepThenRefreshOnTheKeptObject) {
    project.object("GetRequirement", proxies[1], 1).call("Delete");
    wizardState().action = WizardAction::Refresh;
    modReqMSPrj::PrepForSyncReportStep();
    EXPECT_EQ(window.stepCaptions.value(9), resourceText(9968));
    EXPECT_TRUE(window.report().contains(resourceText(8036))) << window.report().toStdString();
    ASSERT_TRUE(wizardState().keptWizardUtil);
    // After the report step the stale key is still in row 3; the refresh below is what clears it.
    EXPECT_EQ(field(3, taskfield::kProxyKey), QString::number(proxies[1]));
    EXPECT_EQ(modReqMSPrj::ExecuteSyncAction(true), 31);
    EXPECT_EQ(field(3, taskfield::kProxyKey), QString());

    // Another project's schedule: 8002, and 32 from the refresh.
    schedule.task(1).call("SetField", taskfield::kProjectPath, QStringLiteral("/elsewhere/Other.vls"));
    EXPECT_EQ(modReqMSPrj::ExecuteSyncAction(true), 32);
    ASSERT_EQ(window.boxes.size(), 1);
    EXPECT_EQ(window.boxes[0].text, resourceText(8002));
    // The kept object and the chosen action live in the shared state, so they are put back before
    // the next test can meet them.
    wizardState().keptWizardUtil.reset();
    wizardState().action = WizardAction::None;
}

TEST_P(VlMSProjectWizSync, UntracedProxyGoesWithTheRealRunNotTheReport) {
    // This proxy is created without a trace from any requirement and without a task, unlike those
    // of SetUp.
    const LateBound untraced = util.CreateProxyReq(project, QStringLiteral("Nobody traces me"));
    const int32_t key = untraced.get("Key").toLong();
    wizardState().action = WizardAction::Refresh;
    modReqMSPrj::PrepForSyncReportStep();
    EXPECT_TRUE(exists(key));
    EXPECT_EQ(modReqMSPrj::ExecuteSyncAction(true), 31);
    EXPECT_FALSE(exists(key));
    // The cleanup must tell untraced proxies from traced ones: those linked in SetUp stay.
    for (int32_t linked : proxies)
        EXPECT_TRUE(exists(linked)) << linked;
    wizardState().keptWizardUtil.reset();
    wizardState().action = WizardAction::None;
}

TEST_P(VlMSProjectWizSync, FailedRefreshIsReportedAndNotDone) {
    wizardState().action = WizardAction::Refresh;
    modReqMSPrj::PrepForSyncReportStep();
    // The field is spoilt after the report step, so the refresh has to find the fault itself and
    // cannot rely on what the report saw.
    schedule.task(3).call("SetField", taskfield::kProxyKey, QStringLiteral("12a"));
    // One unreadable task is enough to turn the result of the whole refresh into 32.
    EXPECT_EQ(modReqMSPrj::ExecuteSyncAction(true), 32);
    ASSERT_EQ(window.boxes.size(), 1);
    EXPECT_TRUE(window.boxes[0].text.startsWith(resourceText(9938) + QStringLiteral("\r\n3 Build\t")))
        << window.boxes[0].text.toStdString();
    for (int32_t key : proxies)
        EXPECT_TRUE(exists(key)) << key;
    wizardState().keptWizardUtil.reset();
    wizardState().action = WizardAction::None;
}

// Once the project is closed, every lookup of a proxy fails. The run must treat that as a failure
// and not as proxies that have gone, or it would empty the link fields of sound tasks.
TEST_P(VlMSProjectWizSync, ProjectClosedPartWayKeepsEveryLinkAndFails) {
    wizardState().action = WizardAction::Refresh;
    modReqMSPrj::PrepForSyncReportStep();
    // The project closed under the wizard once the first task is done.
    const LateBound application(model.application());
    // The window calls this at each progress position, which lets the test step in at a fixed
    // point of the running refresh.
    window.onPosition = [&](int32_t position) {
        if (position == 2)
            application.call("CloseProject", project.variant(), 5);
    };
    EXPECT_EQ(modReqMSPrj::ExecuteSyncAction(true), 32);
    // The callback refers to locals of this test, so it is taken off before they end.
    window.onPosition = nullptr;
    for (int32_t row : {1, 3, 4})
        EXPECT_FALSE(field(row, taskfield::kProxyKey).isEmpty()) << row;
    EXPECT_FALSE(field(3, taskfield::kProjectPath).isEmpty());
    ASSERT_EQ(window.boxes.size(), 1);
    const QString text = window.boxes[0].text;
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("These tasks could not be brought in line; no task requirement was deleted:\r\n3 Build\t")))
        << text.toStdString();
    // Row 4 is named ":Test". Nothing stands before its colon, so its entry has an empty name: "4
    // ", then the tab.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n4 \t"))) << text.toStdString();
    // The message must also say that the schedule is unsaved, since tasks handled before the
    // failure may carry changes.
    EXPECT_TRUE(text.endsWith(QStringLiteral(
        "\r\n\r\nThe schedule has not been saved: save it in the scheduling tool to keep the changes made to its tasks.")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("no longer exists")));
    wizardState().keptWizardUtil.reset();
    wizardState().action = WizardAction::None;
}

// The schedule application dies while the project is locked. The refresh must end the program by
// ProgramEnd, and ShutDown must then release the lock and close the project only if the program
// opened it itself.
TEST_P(VlMSProjectWizSync, ServerKilledMidRefreshEndsWithTheLockReleased) {
    ScheduleWizardState& state = wizardState();
    const LateBound application(model.application());
    wizardState().action = WizardAction::Refresh;
    modReqMSPrj::PrepForSyncReportStep();
    // The program's own project, or one borrowed from the desktop client (left open).
    for (const bool borrowed : {true, false}) {
        // Set anew in each pass, because the pass before ended in ShutDown. The borrowed pass has
        // to come first: the other one leaves the project closed.
        state.repositoryApp = application;
        state.project = project;
        state.projectBorrowed = borrowed;
        state.lockId = application.get("LockProject", project.variant(), 5).toString();
        // The lock must be held at this point, or finding it released at the end would prove
        // nothing.
        ASSERT_TRUE(application.get("AreProjectsLocked").toBool());
        window.boxes.clear();
        if (borrowed) {
            // Killed while the refresh walks the tasks.
            window.onPosition = [&](int32_t position) {
                // The check on the process number matters, because kill() given 0 signals the
                // caller's own process group. In the second pass the server is already dead and
                // nothing has to be killed.
                if (position == 2 && schedule.pid() > 0) {
                    ::kill(pid_t(schedule.pid()), SIGKILL);
                    // Waiting for the exit makes the next call meet a dead server for certain,
                    // with no race against a process still dying.
                    EXPECT_TRUE(testing_env::waitForExit(pid_t(schedule.pid()), std::chrono::seconds(10)));
                    schedule.forgetProcess();
                }
            };
        }
        EXPECT_THROW(modReqMSPrj::ExecuteSyncAction(true), ProgramEnd) << borrowed;
        window.onPosition = nullptr;
        ASSERT_FALSE(window.boxes.isEmpty()) << borrowed;
        EXPECT_EQ(window.boxes.last().text, resourceText(8071)) << borrowed;
        modReqMSPrj::ShutDown();  // what the top of the program runs on ProgramEnd
        EXPECT_FALSE(application.get("AreProjectsLocked").toBool()) << borrowed;
        // A call on the project shows which of the two happened: a borrowed one still answers, the
        // program's own has been closed and throws.
        if (borrowed)
            EXPECT_NO_THROW(project.call("Refresh", 0));
        else
            EXPECT_ANY_THROW(project.call("Refresh", 0));
    }
    state.keptWizardUtil.reset();
    state.action = WizardAction::None;
}

// The real run's saves reach the database for other connections, in a run that ends well and
// in one that ends with the schedule application gone (what was saved before stays).
TEST_P(VlMSProjectWizSync, RealRunSavesAreCommittedHoweverTheRunEnds) {
    // The version is read by SQL and not through the project object, so a save that was never
    // committed would not show here.
    const auto version = [&](int32_t key) {
        return model.mainDatabase().scalar(QStringLiteral("SELECT VERSIONNUMBER FROM VLREQUIREMENTS WHERE ID = ?"), {key}).toString();
    };
    wizardState().action = WizardAction::Refresh;
    std::vector<QString> before;
    for (int32_t key : proxies)
        before.push_back(version(key));
    modReqMSPrj::PrepForSyncReportStep();
    EXPECT_EQ(modReqMSPrj::ExecuteSyncAction(true), 31);
    // All proxies were in line already, yet the real run saves each of them, so every version
    // number must have moved.
    for (size_t i = 0; i < proxies.size(); ++i)
        EXPECT_NE(version(proxies[i]), before[i]) << proxies[i];
    // Nothing holds the database: another connection writes at once.
    EXPECT_NO_THROW(model.mainDatabase().run(QStringLiteral("UPDATE VLREQUIREMENTS SET FLAGS = FLAGS WHERE ID = ?"),
                                             {proxies[0]}));

    // The schedule application killed once the first task is done.
    const QString first = version(proxies[0]);
    // New starting values, taken after the successful run: the first proxy will be saved before
    // the kill, the last one is not reached.
    const QString last = version(proxies[2]);
    modReqMSPrj::PrepForSyncReportStep();
    window.onPosition = [&](int32_t position) {
        if (position == 2 && schedule.pid() > 0) {
            ::kill(pid_t(schedule.pid()), SIGKILL);
            EXPECT_TRUE(testing_env::waitForExit(pid_t(schedule.pid()), std::chrono::seconds(10)));
            schedule.forgetProcess();
        }
    };
    EXPECT_THROW(modReqMSPrj::ExecuteSyncAction(true), ProgramEnd);
    window.onPosition = nullptr;
    // The version of row 1's proxy has moved although the run broke off, so its save was committed
    // on its own and not rolled back with the rest.
    EXPECT_NE(version(proxies[0]), first);
    EXPECT_EQ(version(proxies[2]), last);
    wizardState().keptWizardUtil.reset();
    wizardState().action = WizardAction::None;
}

// Every test runs once for each database engine. The empty first argument leaves the test names
// without a prefix, and engineName supplies the ending that tells the runs apart.
INSTANTIATE_TEST_SUITE_P(, VlMSProjectWizSync,
                         ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL),
                         enginetesting::engineName);

}  // namespace
