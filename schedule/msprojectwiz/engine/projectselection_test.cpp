// Choosing the repository project: no desktop client ends the program (10024); the chosen file
// opened and locked, with a logon when it is secured; every end closes this program's own
// project and leaves a borrowed one open.

#include "clsregistry.h"
#include "engineprojecttest.h"
#include "programend.h"
#include "projectselection.h"
#include "standinschedule.h"
#include "usersettings.h"

#include "com/activation.h"
#include "com/dispatch.h"
#include "repository/model/testing/testcallback.h"
#include "testing/processexit.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <chrono>
#include <csignal>

#include <gtest/gtest.h>

namespace {

using namespace msprojectwiz;
using com::LateBound;

// Starts each test with the model's application but no chosen project, so that choosing one is
// left to the test. TearDown runs ShutDown before the base class takes its model down, so a
// project or lock left by a test that stopped early is released first. After a test that shut down
// itself, that call returns at once.
class VlMSProjectWizProjectStep : public enginetesting::EngineProjectTest {
protected:
    void SetUp() override {
        enginetesting::EngineProjectTest::SetUp();
        ScheduleWizardState& state = wizardState();
        state.project = {};
        state.projectBorrowed = false;
        state.repositoryApp = LateBound(model.application());
    }
    void TearDown() override {
        modReqMSPrj::ShutDown();
        enginetesting::EngineProjectTest::TearDown();
    }
};

// No client is started here, so the running-object lookup finds nothing. The single box shows that
// the message comes before the exception.
TEST_P(VlMSProjectWizProjectStep, NoDesktopClientEndsTheProgram) {
    EXPECT_THROW(modReqMSPrj::ProcessSelectProject(), ProgramEnd);
    ASSERT_EQ(window.boxes.size(), 1);
    EXPECT_EQ(window.boxes[0].text, QStringLiteral("The Veltra desktop application is not running. Start the desktop "
                                                   "application first, then start this wizard again."));
    EXPECT_FALSE(wizardState().projectReady);
}

TEST_P(VlMSProjectWizProjectStep, OpensAndLocksTheChosenFileAndShutDownClosesIt) {
    ScheduleWizardState& state = wizardState();
    // Not secured: the last user name as it is, no dialog.
    ASSERT_EQ(win::writeString(win::HKEY_CURRENT_USER, modReqMSPrj::settingskey::kApplication,
                               QStringLiteral("LastLoginID"), QStringLiteral("admin")),
              win::ERROR_SUCCESS);
    ASSERT_TRUE(modReqMSPrj::OpenSelectProject()) << (window.boxes.isEmpty() ? std::string() : window.boxes[0].text.toStdString());
    EXPECT_TRUE(state.projectReady);
    EXPECT_FALSE(state.lockId.isEmpty());
    EXPECT_EQ(window.loginsShown, 0);  // not secured: no dialog
    EXPECT_EQ(state.project.get("VLSFilepath").toString(), model.mainPath());
    // Kept because ShutDown empties state.project; the call through this reference then shows that
    // the project itself was closed, not merely let go.
    const LateBound own = state.project;
    modReqMSPrj::ShutDown();
    EXPECT_TRUE(state.project.isNothing());
    EXPECT_TRUE(state.lockId.isEmpty());
    EXPECT_ANY_THROW(own.call("Refresh", 0));  // closed
    EXPECT_TRUE(window.boxes.isEmpty()) << window.boxes.first().text.toStdString();
}

// Both outcomes of the logon in one test. With no login set the window answers as Cancel, and with
// no last name stored the box is prefilled with the default user. The refused attempt leaves
// state.project empty, so the second one starts without anything to close.
TEST_P(VlMSProjectWizProjectStep, SecuredProjectAsksForTheLogon) {
    model.secureMainProject();
    wizardState().registry.reset();
    EXPECT_FALSE(modReqMSPrj::OpenSelectProject());  // Cancel
    EXPECT_EQ(window.loginsShown, 1);
    EXPECT_EQ(window.loginPrefill, QStringLiteral("MSProjectIntegration"));
    EXPECT_FALSE(wizardState().projectReady);

    window.login = std::pair{QStringLiteral("admin"), QStringLiteral("admin-pw")};
    EXPECT_TRUE(modReqMSPrj::OpenSelectProject());
    EXPECT_EQ(clsRegistry::shared().LastUserName(), QStringLiteral("admin"));
    EXPECT_TRUE(wizardState().projectReady);
}

TEST_P(VlMSProjectWizProjectStep, CatalogueListedWithTheLastProjectSelected) {
    // Opening the sample's projects put them in the personal catalogue.
    model.openPartner();
    // The path is found in two steps: the preferences name a key, and the subkey of that name
    // under kProjects holds the path, so key 261 leads to subkey 261. An ASSERT in here leaves
    // only the lambda, not the test.
    const auto setLastProject = [](const QString& key, const QString& path) {
        ASSERT_EQ(win::writeString(win::HKEY_CURRENT_USER, modReqMSPrj::settingskey::kPreferences,
                                   QStringLiteral("LastProjectKey"), key),
                  win::ERROR_SUCCESS);
        ASSERT_EQ(win::writeString(win::HKEY_CURRENT_USER, modReqMSPrj::settingskey::kProjects + QLatin1Char('\\') + key,
                                   QStringLiteral("Path"), path),
                  win::ERROR_SUCCESS);
    };
    window.setLocation(QStringLiteral("/stale/choice.vls"));
    // Key 999 has no path stored under kProjects, so there is no last path and no entry may be
    // selected.
    ASSERT_EQ(win::writeString(win::HKEY_CURRENT_USER, modReqMSPrj::settingskey::kPreferences,
                               QStringLiteral("LastProjectKey"), QStringLiteral("999")),
              win::ERROR_SUCCESS);
    modReqMSPrj::PrepForSelectProjectStep();  // a last project without a path, no schedule application
    EXPECT_GE(window.catalog.size(), 2);
    EXPECT_TRUE(window.selectedCatalogEntry.isEmpty());
    EXPECT_TRUE(window.locationPath().isEmpty());

    // The last project's path in other letter case still picks its entry; the path kept is the
    // catalogue's own.
    setLastProject(QStringLiteral("261"), model.mainPath().toLower());
    window.boxes.clear();
    modReqMSPrj::UpDateCatalogList();
    EXPECT_EQ(window.locationPath().toUpper(), model.mainPath().toUpper());
    EXPECT_EQ(window.txtLocation(), model.mainPath().toUpper());
    EXPECT_FALSE(window.selectedCatalogEntry.isEmpty());
    // The selected name has to be one of the listed entries, with a key above 0; a name set
    // without a listed entry would fail.
    bool listed = false;
    for (const auto& [name, key] : window.catalog)
        listed |= name == window.selectedCatalogEntry && key > 0;
    EXPECT_TRUE(listed);
    EXPECT_TRUE(window.boxes.isEmpty()) << window.boxes.first().text.toStdString();
}

// vldesktop started through its factory, registered in the running-object table; ended with
// the test.
class DesktopClient {
public:
    // The registration run has to finish before the first createObject, which relies on the class
    // being registered. Without a control object pid stays 0. Failures are only recorded here, so
    // the tests check desktop before they use it.
    DesktopClient() {
        QProcess registration;
        registration.start(QStringLiteral(VL_DESKTOP_PATH), {QStringLiteral("-RegServer")});
        EXPECT_TRUE(registration.waitForFinished(30000));
        desktop = com::createObject(u"Veltra40.GUIApp");
        control = com::createObject(u"VlDesktop.Control");
        if (control)
            pid = pid_t(com::getProperty(*control, "ProcessId").toLong());
    }
    // Asks for a normal end first and turns to signals only when that fails: SIGTERM when Quit
    // raises an error, SIGKILL when the process is still there after ten seconds.
    ~DesktopClient() {
        try {
            com::callMethod(*control, "Quit");
        } catch (const com::Error&) {
            ::kill(pid, SIGTERM);
        }
        // Let go before the wait, so that this side holds no reference to the process while it
        // ends.
        control = {};
        desktop = {};
        if (pid && !testing_env::waitForExit(pid, std::chrono::seconds(10)))
            ::kill(pid, SIGKILL);
    }
    DesktopClient(const DesktopClient&) = delete;
    DesktopClient& operator=(const DesktopClient&) = delete;

    // The desktop opens the project as a person would; true when it reported success.
    bool openProject(const QString& path) {
        com::callMethod(*control, "Script", QStringLiteral("OpenProject"), true, int32_t(1), QString(), QString());
        const com::Ptr<repository::testing::TestCallback> callback = com::makeObject<repository::testing::TestCallback>();
        // The arguments refer to these elements by reference, so the vector must keep its size and
        // outlive the invoke call.
        std::vector<com::Variant> values{com::Variant(path), com::Variant(int32_t(1)), com::Variant(QStringLiteral("admin")),
                                         com::Variant(QString()), com::Variant(int32_t(0)),
                                         com::Variant(com::Ptr<com::Dispatchable>(callback))};
        std::vector<com::Variant> arguments;
        for (com::Variant& v : values)
            arguments.push_back(com::Variant::byRef(v));
        // A true result does not yet tell the outcome, which arrives through the callback.
        if (!desktop->invoke(com::MemberName("OpenProject"), com::InvokeKind::Method, arguments).toBool())
            return false;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Ends on the callback or after 30 seconds. The thread keeps serving calls and events,
        // since a plain sleep could hold the callback back.
        while (!callback->isDone() && std::chrono::steady_clock::now() < end) {
            com::getProperty(*desktop, "Name");  // the desktop's calls are served meanwhile
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        return callback->isDone() && callback->hasSuccess();
    }

    com::Ptr<com::Dispatchable> desktop;
    com::Ptr<com::Dispatchable> control;
    pid_t pid = 0;
};

// The client has no CurrentProject, so ProcessSelectProject goes through OpenSelectProject and the
// project is this program's own. Its lock shows on the model's application, not the desktop's.
TEST_P(VlMSProjectWizProjectStep, DesktopClientWithoutAProjectLetsTheChosenFileOpen) {
    DesktopClient client;
    ASSERT_TRUE(client.desktop);
    ScheduleWizardState& state = wizardState();
    ASSERT_EQ(win::writeString(win::HKEY_CURRENT_USER, modReqMSPrj::settingskey::kApplication,
                               QStringLiteral("LastLoginID"), QStringLiteral("admin")),
              win::ERROR_SUCCESS);
    modReqMSPrj::ProcessSelectProject();  // found in the running-object table, no project of its own
    EXPECT_TRUE(state.projectReady);
    EXPECT_FALSE(state.projectBorrowed);
    EXPECT_TRUE(LateBound(model.application()).get("AreProjectsLocked").toBool());
    EXPECT_TRUE(window.boxes.isEmpty()) << window.boxes.first().text.toStdString();
    const LateBound own = state.project;
    modReqMSPrj::ShutDown();
    EXPECT_TRUE(state.lockId.isEmpty());
    EXPECT_ANY_THROW(own.call("Refresh", 0));  // this program's own: closed
}

// Both sides of borrowing: the project and application come from the client, and ShutDown gives
// back the lock but closes neither.
TEST_P(VlMSProjectWizProjectStep, DesktopClientsProjectTakenOverAndLeftOpen) {
    DesktopClient client;
    ASSERT_TRUE(client.desktop);
    ASSERT_TRUE(client.openProject(model.mainPath()));
    // The chosen path in other letter case names the same file.
    window.setLocation(model.mainPath().toLower());
    ScheduleWizardState& state = wizardState();
    modReqMSPrj::ProcessSelectProject();
    EXPECT_TRUE(state.projectReady);
    EXPECT_TRUE(state.projectBorrowed);
    EXPECT_FALSE(state.lockId.isEmpty());
    EXPECT_EQ(state.project.get("VLSFilepath").toString(), model.mainPath());
    EXPECT_TRUE(window.boxes.isEmpty()) << window.boxes.first().text.toStdString();
    // Fetched from the client directly, because ShutDown empties state.repositoryApp and the lock
    // has to be read again afterwards.
    const LateBound desktopApplication = LateBound(client.desktop).object("CurrentProject").object("Application");
    EXPECT_TRUE(desktopApplication.get("AreProjectsLocked").toBool());
    modReqMSPrj::ShutDown();
    EXPECT_FALSE(state.projectBorrowed);
    // Only this program's lock went: the desktop's project is still open there.
    EXPECT_FALSE(desktopApplication.get("AreProjectsLocked").toBool());
    EXPECT_EQ(com::getProperty(*client.control, "CurrentProjectPath").toString(), model.mainPath());
    EXPECT_NO_THROW(LateBound(client.desktop).object("CurrentProject").call("Refresh", false));
}

// Three visits to the step: nothing open, a saved schedule, a changed one. The name is shown in
// both of the later cases; only the caret depends on Saved.
TEST_P(VlMSProjectWizProjectStep, ScheduleBoxShowsTheActiveSchedule) {
    enginetesting::StandInSchedule schedule;
    wizardState().msProject = schedule.app;
    window.setProjectName(QStringLiteral("stale.xml"));
    modReqMSPrj::PrepForSelectProjectStep();  // nothing open
    EXPECT_EQ(window.txtProjectName(), QString());
    schedule.open({{QStringLiteral("Plan"), {}}});
    modReqMSPrj::PrepForSelectProjectStep();  // saved: the caret goes to the end
    const QString fullName = schedule.app.object("ActiveProject").get("FullName").toString();
    EXPECT_EQ(window.txtProjectName(), fullName);
    EXPECT_TRUE(window.projectNameCaretAtEnd);
    // Reset by hand; otherwise the true left by the saved visit would pass for a new caret move.
    window.projectNameCaretAtEnd = false;
    schedule.task(1).let("Name", QStringLiteral("Changed"));
    modReqMSPrj::PrepForSelectProjectStep();  // not saved: the caret stays
    EXPECT_EQ(window.txtProjectName(), fullName);
    EXPECT_FALSE(window.projectNameCaretAtEnd);
    EXPECT_TRUE(window.boxes.isEmpty()) << window.boxes.first().text.toStdString();
    wizardState().msProject = {};
}

// Sets the borrowed state by hand, with no client process. The lock is taken with 5, the value
// ShutDown unlocks with. Refresh still working through project shows that ShutDown skipped
// CloseProject.
TEST_P(VlMSProjectWizProjectStep, BorrowedProjectStaysOpen) {
    ScheduleWizardState& state = wizardState();
    state.project = project;  // the desktop client's
    state.projectBorrowed = true;
    state.lockId = state.repositoryApp.get("LockProject", project.variant(), 5).toString();
    modReqMSPrj::ShutDown();
    EXPECT_NO_THROW(project.call("Refresh", 0));
    EXPECT_FALSE(state.projectBorrowed);
}

// Each of the eight tests runs once per engine, sixteen runs in all; the empty first argument
// leaves their names without a prefix.
INSTANTIATE_TEST_SUITE_P(, VlMSProjectWizProjectStep,
                         ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL),
                         enginetesting::engineName);

}  // namespace
