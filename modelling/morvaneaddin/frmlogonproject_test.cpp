// The logon window and the logon loop against the secured sample project.
#include "addincontext.h"
#include "addinregistrycontroller.h"
#include "frmlogonproject.h"
#include "veltramediator.h"

#include "dialogstesting.h"
#include "modelling/shared/testing/filesearch.h"
#include "repository/model/testing/samplemodel.h"
#include "testing/testenvironment.h"
#include "ui/textbox.h"
#include "ui/testing/harness.h"
#include "win/identity.h"
#include "win/registry.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

namespace morvaneaddin {
namespace {

constexpr int kOk = 1;
const QString kForm = QStringLiteral("frmLogonProject");

// Gives each test a secured sample project, loaded resources and a known last logon name. Tests
// queue their answers to the windows first and then start the logon, which shows them.
class MorvaneAddinLogon : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dialogs::testing::registerComponents({dialogs::testing::Component::Veltra,
                                              dialogs::testing::Component::ResourceServices,
                                              dialogs::testing::Component::Utilities});
    }
    void SetUp() override {
        sample.secureMainProject();
        context.loadResources(testing_env::processFolder());
        context.activate();
        // A marker that no test types as a user name, so a check can tell whether a logon replaced
        // the stored name.
        win::writeString(win::HKEY_CURRENT_USER, QLatin1String(AddinRegistryController::kApplicationKey),
                         QLatin1String(AddinRegistryController::kLastLoginValue), QStringLiteral("previous"));
    }
    void TearDown() override {
        // After a cancelled logon there is no project to close.
        if (project)
            project.call("CloseProject");
    }
    // Only queues the input, so it must be called before login(). Several calls serve the
    // successive logon windows in turn. The handler runs after this method has returned, which is
    // why it copies the user and password.
    void attempt(const QString& user, const QString& password, bool refused) {
        harness.whenShown(kForm, [=, this](ui::Form& form) {
            harness.type(form, QStringLiteral("txtUserName"), user);
            harness.type(form, QStringLiteral("txtUserPassword"), password);
            harness.click(form, QStringLiteral("cmdOK"));
        });
        // A refused logon brings up a message box, which has to be answered before the logon
        // window can come back.
        if (refused)
            harness.answerNextMessageBox(kOk, QStringLiteral("not valid"));
    }
    // Starts with "admin" as the name and no password. The result is kept in the member so that
    // TearDown can close the project.
    com::LateBound login() {
        QString user = QStringLiteral("admin");
        QString password;
        project = registry.LoginProject(user, password, sample.mainPath());
        return project;
    }

    // The order of the members matters: `registry` is built from `context`, which must therefore
    // be declared before it. Destruction runs the other way round, with the harness last.
    ui::testing::Harness harness;
    repository::testing::SampleModel sample{repository::Engine::SQLite};
    AddinContext context;
    AddinRegistryController registry{context};
    com::LateBound project;
};

// Goes through three windows: two refused logons, then one that still shows the name typed before
// and is cancelled.
TEST_F(MorvaneAddinLogon, RefusalsComeBackToTheWindowAndCancelKeepsTheLastLogon) {
    attempt(QStringLiteral("admin"), QStringLiteral("wrong"), true);
    attempt(QStringLiteral("admin"), QString(), true);  // the repository refuses an empty password
    harness.whenShown(kForm, [&](ui::Form& form) {
        EXPECT_EQ(harness.find<ui::TextBox>(form, QStringLiteral("txtUserName"))->text(), QStringLiteral("admin"));
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    EXPECT_TRUE(login().isNothing());
    // One box for each of the two refusals; cancelling adds none.
    EXPECT_EQ(harness.messageBoxes().shown().size(), 2);
    EXPECT_EQ(harness.messageBoxes().shown().front().request.title, QStringLiteral("Logon to Veltra"));
    EXPECT_EQ(registry.GetRegProUser(), QStringLiteral("previous"));
}

// The first name is refused and the second opens the project, so the stored name must be that of
// the successful logon, not of the first attempt.
TEST_F(MorvaneAddinLogon, AnOpenedProjectRemembersTheNameAndNeverThePassword) {
    attempt(QStringLiteral("nobody"), QStringLiteral("nobody-pw"), true);
    attempt(QStringLiteral("admin"), QStringLiteral("admin-pw"), false);
    ASSERT_FALSE(login().isNothing());
    EXPECT_EQ(project.get("Name").toString(), QStringLiteral("Sample Project"));
    EXPECT_EQ(registry.GetRegProUser(), QStringLiteral("admin"));
    // The password is searched for in the files of both the registry folder and the process
    // folder.
    EXPECT_FALSE(modelling::testing::anyFileHolds(win::registryFolder(), QStringLiteral("admin-pw")));
    EXPECT_FALSE(modelling::testing::anyFileHolds(testing_env::processFolder(), QStringLiteral("admin-pw")));
}

TEST_F(MorvaneAddinLogon, UserProfileAsksOnlyWithoutAWindowsUserOrWhenTold) {
    QString user, password;
    win::setUserNameOverride(QStringLiteral("jdoe"));
    // Puts the real user name back even when the test ends early, so that the override does not
    // reach other tests.
    const auto restore = qScopeGuard([] { win::setUserNameOverride(std::nullopt); });
    EXPECT_EQ(registry.getUserProfile(user, password, false), 0);
    EXPECT_EQ(user, QStringLiteral("jdoe"));
    EXPECT_EQ(password, QString());
    // Queued only after the first call, which is expected to take the Windows user without showing
    // a window.
    harness.whenShown(kForm, [&](ui::Form& form) {
        EXPECT_EQ(harness.find<ui::TextBox>(form, QStringLiteral("txtUserName"))->text(), QStringLiteral("jdoe"));
        form.close();  // the close box is Cancel
    });
    // Asking was forced and the window closed, yet the result is still 0 and the name and password
    // are unchanged.
    EXPECT_EQ(registry.getUserProfile(user, password, true), 0);
    EXPECT_EQ(user, QStringLiteral("jdoe"));
    EXPECT_EQ(password, QString());
}

TEST_F(MorvaneAddinLogon, WindowTextsLimitsAndHelp) {
    qunsetenv("VL_RESOURCE_ECHO");
    frmLogonProject form(context);
    harness.runModal(form, [&](ui::Form& shown) {
        EXPECT_EQ(shown.caption(), QStringLiteral("Logon to Veltra"));
        // Thirty characters go into each box; 20 must remain of the name and 14 of the password.
        harness.type(shown, QStringLiteral("txtUserName"), QString(30, u'u'));
        harness.type(shown, QStringLiteral("txtUserPassword"), QString(30, u'p'));
        EXPECT_EQ(form.GetUserName().size(), frmLogonProject::kUserNameLength);
        EXPECT_EQ(form.GetPassword().size(), frmLogonProject::kPasswordLength);
        EXPECT_EQ(harness.find<ui::TextBox>(shown, QStringLiteral("txtUserPassword"))->passwordChar(), u'*');
        // Ctrl+F1 is tried first, while the list of help calls is still empty, to show that only
        // the plain key opens the topic.
        harness.pressKey(shown, Qt::Key_F1, Qt::ControlModifier);
        EXPECT_TRUE(harness.services().help().calls().isEmpty());
        harness.pressKey(shown, Qt::Key_F1);
        ASSERT_EQ(harness.services().help().calls().size(), 1);
        EXPECT_TRUE(harness.services().help().calls().front().topic.endsWith(QStringLiteral("/help/tembu/tembu_index.htm")));
        harness.type(shown, QStringLiteral("txtUserName"), QStringLiteral("admin"));
        harness.type(shown, QStringLiteral("txtUserPassword"), QStringLiteral("secret"));
        EXPECT_TRUE(ui::testing::Harness::screenshot(
            shown, dialogs::testing::screenshotPath(QStringLiteral("morvaneaddin-frmlogonproject.png"))));
        // Ends the modal run; the OK state is read after that.
        harness.click(shown, QStringLiteral("cmdOK"));
    });
    EXPECT_TRUE(form.getOKState());
}

}  // namespace
}  // namespace morvaneaddin
