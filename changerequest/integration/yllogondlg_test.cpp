// The repository logon dialog offscreen over the sample project, both engines: answered by
// the harness as a user would, credentials checked by the repository.
#include "integrationmodule.h"
#include "yllogon.h"
#include "yllogondlg.h"

#include "testing/testmodule.h"

#include "com/dispatch.h"
#include "dovrel/testing/screenshotpath.h"
#include "repository/model/servicecalls.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/testing/testdatabases.h"
#include "ui/commandbutton.h"
#include "ui/testing/harness.h"
#include "ui/textbox.h"

#include <QFileInfo>
#include <QApplication>

#include <gtest/gtest.h>

namespace plexorintegration {
namespace {

using repository::Engine;

// Reads the same resource the dialog uses, so expectations do not depend on the wording of the
// texts.
QString text(int32_t id) { return common::resourceText(IntegrationModule::resource(), id); }

bool hasFocus(const QWidget* control) {
    // The focus may sit on an inner widget of the control, so descendants count as well; with no
    // focus widget at all the answer is false.
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == control || control->isAncestorOf(focus));
}

class YLLogonDlgTest : public ::testing::TestWithParam<Engine> {
protected:
    // The fixture's dialog creates the repository application in its constructor, so the
    // components must be registered before the first fixture is built.
    static void SetUpTestSuite() { common::testing::registerComponents(); }

    // ShowDialog for the main project with the optional user name and password.
    void show(const QString& user = QString(), const QString& password = QString(), bool withTexts = true) {
        // showDialog takes its arguments by reference, hence the named variables. Without texts
        // the arguments are missing, which differs from passing empty strings.
        QString path = sample.mainPath();
        com::Variant userId = withTexts ? com::Variant(user) : com::Variant::missing();
        com::Variant pw = withTexts ? com::Variant(password) : com::Variant::missing();
        EXPECT_TRUE(dialog->showDialog(path, userId, pw).isEmpty());
    }
    // The project opens exclusively: the dialog left it closed.
    void expectProjectClosed() {
        EXPECT_TRUE(sample.open(QStringLiteral("ann"), secured ? QStringLiteral("ann-pw") : QString(), 2));
    }
    void secure() {
        // The flag changes together with the project, because expectProjectClosed uses it to
        // choose the password.
        sample.secureMainProject();
        secured = true;
    }

    // Members are built in this order and destroyed in reverse, so the harness and the sample
    // outlive the dialog.
    ui::testing::Harness harness;
    repository::testing::SampleModel sample{GetParam()};
    com::Ptr<YLLogonDlg> dialog = com::makeObject<YLLogonDlg>();
    bool secured = false;
};

TEST_P(YLLogonDlgTest, CancelForgetsWhatTheBoxesHeld) {
    EXPECT_EQ(dialog->returnCode(), 0);
    // Registered before show(), because showDialog does not return until the window has been
    // answered.
    harness.whenShown(QStringLiteral("YLLogon"), [&](ui::Form& form) {
        EXPECT_EQ(form.caption(), text(22201) + QStringLiteral(" - ") + QFileInfo(sample.mainPath()).fileName());
        EXPECT_TRUE(harness.find<ui::CommandButton>(form, QStringLiteral("cmdOK"))->isEnabled());
        EXPECT_EQ(harness.find<ui::TextBox>(form, QStringLiteral("txtUserName"))->text(), QStringLiteral("ann"));
        EXPECT_EQ(dialog->returnCode(), 1);  // while the window is up
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    show(QStringLiteral("ann"), QStringLiteral("typed"));
    EXPECT_EQ(dialog->returnCode(), 1);
    // Both boxes were filled, with ann and typed, so empty results show that Cancel cleared the
    // values.
    EXPECT_EQ(dialog->username(), QString());
    EXPECT_EQ(dialog->password(), QString());
}

// Runs three attempts in one window: a wrong password, an inactive user and a good logon. The
// first two must leave it open.
TEST_P(YLLogonDlgTest, ARefusedOkKeepsTheWindowAndAGoodOneLogsOn) {
    secure();
    harness.whenShown(QStringLiteral("YLLogon"), [&](ui::Form& form) {
        harness.type(form, QStringLiteral("txtPassword"), QStringLiteral("wrong"));
        // The answer is queued before the click, because the message box opens and waits inside
        // the click.
        harness.answerNextMessageBox(1, text(22207));
        harness.click(form, QStringLiteral("cmdOK"));
        EXPECT_EQ(harness.messageBoxes().last().request.style, 48);
        EXPECT_EQ(harness.messageBoxes().last().request.title, text(22201));
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(hasFocus(harness.find<QWidget>(form, QStringLiteral("txtPassword"))));
        // A refused attempt leaves the code at the cancelled value set before the loop.
        EXPECT_EQ(dialog->returnCode(), 1);

        harness.type(form, QStringLiteral("txtUserName"), QStringLiteral("erin"));  // inactive: another error
        harness.type(form, QStringLiteral("txtPassword"), QStringLiteral("erin-pw"));
        harness.answerNextMessageBox(1);
        harness.click(form, QStringLiteral("cmdOK"));
        const QString shown = harness.messageBoxes().last().request.prompt;
        // The inactive user's failure is not one of the refusal numbers, so its own description is
        // shown instead of the general text.
        EXPECT_NE(shown, text(22207));
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_TRUE(form.isVisible());

        harness.type(form, QStringLiteral("txtUserName"), QStringLiteral("ann"));
        harness.type(form, QStringLiteral("txtPassword"), QStringLiteral("ann-pw"));
        harness.click(form, QStringLiteral("cmdOK"));
    });
    show(QStringLiteral("ann"));
    EXPECT_EQ(dialog->returnCode(), 2);
    EXPECT_EQ(dialog->username(), QStringLiteral("ann"));
    EXPECT_EQ(dialog->password(), QStringLiteral("ann-pw"));
    expectProjectClosed();
}

TEST_P(YLLogonDlgTest, AnEndedApplicationIsRenewedForTheNextAttempt) {
    secure();
    // Keeping this reference holds the old object alive, so the later comparison cannot be fooled
    // by a reused address.
    const com::Ptr<com::Dispatchable> before = dialog->application();
    harness.whenShown(QStringLiteral("YLLogon"), [&](ui::Form& form) {
        // Ended only once the window is up: showDialog has already used the application for its
        // security check, which would otherwise fail before the window appeared.
        com::callMethod(*before, u"CloseServer");
        harness.type(form, QStringLiteral("txtPassword"), QStringLiteral("ann-pw"));
        harness.answerNextMessageBox(1, text(22207));
        harness.click(form, QStringLiteral("cmdOK"));
        // The replacement has taken place by the time the refused click returns.
        EXPECT_NE(dialog->application(), before);
        harness.click(form, QStringLiteral("cmdOK"));  // the same credentials, through the new application
    });
    show(QStringLiteral("ann"));
    EXPECT_EQ(dialog->returnCode(), 2);
    expectProjectClosed();
}

TEST_P(YLLogonDlgTest, AnUnsecuredProjectTakesAnyPasswordASecuredOneOnlyTheRightOne) {
    QString path = sample.mainPath();
    com::Variant error;
    // The project has no security yet, so a password that is wrong for ann is accepted.
    EXPECT_TRUE(dialog->testYLLogonSilent(path, QStringLiteral("ann"), QStringLiteral("anything"), error));
    // Security is read anew on each call, so the same dialog object notices the change.
    secure();
    EXPECT_FALSE(dialog->testYLLogonSilent(path, QStringLiteral("ann"), QStringLiteral("anything"), error));
    EXPECT_EQ(error.toString(), text(22207));
    // An empty password is not treated as a missing one; it is tried and refused.
    EXPECT_FALSE(dialog->testYLLogonSilent(path, QStringLiteral("ann"), QString(), error));
    EXPECT_TRUE(dialog->testYLLogonSilent(path, QStringLiteral("ann"), QStringLiteral("ann-pw"), error));
    expectProjectClosed();
}

TEST_P(YLLogonDlgTest, TheSilentTestShowsNothing) {
    secure();
    com::Variant error;
    const QString path = sample.mainPath();
    // An inactive user with the right password gives a reason other than the general refusal.
    EXPECT_FALSE(dialog->testYLLogonSilent(path, QStringLiteral("erin"), QStringLiteral("erin-pw"), error));
    EXPECT_FALSE(error.toString().isEmpty());
    EXPECT_NE(error.toString(), text(22207));
    const QString missing = sample.folder() + QStringLiteral("/missing.vls");
    // This fails in the security check, before any attempt to open the project, and must still
    // come back as False with a reason.
    EXPECT_FALSE(dialog->testYLLogonSilent(missing, QStringLiteral("ann"), QStringLiteral("ann-pw"), error));
    EXPECT_FALSE(error.toString().isEmpty());
    // The silent test clears the global error after a failure, so nothing remains after the two
    // above.
    EXPECT_EQ(vb::err().number(), 0);
    EXPECT_TRUE(harness.messageBoxes().shown().isEmpty());  // and no window: the harness fails a form left waiting
}

TEST_P(YLLogonDlgTest, WithoutAUserNameOkWaitsForOneAndHelpShowsTheTopic) {
    // Emptied first, so the help topic found at the end comes from this test's click.
    repository::clearServiceCalls();
    harness.whenShown(QStringLiteral("YLLogon"), [&](ui::Form& form) {
        auto* ok = harness.find<ui::CommandButton>(form, QStringLiteral("cmdOK"));
        // The arguments were missing, so the user name box starts empty and OK is disabled from
        // loading on.
        EXPECT_FALSE(ok->isEnabled());
        EXPECT_TRUE(ui::testing::Harness::screenshot(form, dovrel::testing::screenshotPath(QStringLiteral("yllogon-fresh.png"))));
        harness.type(form, QStringLiteral("txtUserName"), QStringLiteral("ann"));
        harness.type(form, QStringLiteral("txtPassword"), QStringLiteral("secret"));
        EXPECT_TRUE(ok->isEnabled());
        EXPECT_TRUE(ui::testing::Harness::screenshot(form, dovrel::testing::screenshotPath(QStringLiteral("yllogon-filled.png"))));
        harness.click(form, QStringLiteral("cmdHelp"));
        harness.click(form, QStringLiteral("cmdOK"));  // unsecured: any password
    });
    show(QString(), QString(), false);
    EXPECT_EQ(dialog->returnCode(), 2);
    EXPECT_EQ(dialog->password(), QStringLiteral("secret"));
    const QStringList calls = repository::serviceCalls();
    // Stops here when nothing was recorded; the check below then works on a list known to have
    // entries.
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_TRUE(calls.join(QLatin1Char('\n')).contains(QString::fromLatin1(YLLogon::kHelpTopic)));
}

TEST_P(YLLogonDlgTest, AFailureBeforeTheWindowIsRaisedWithTheTrace) {
    QString missing = sample.folder() + QStringLiteral("/missing.vls");
    com::Variant none = com::Variant::missing();
    try {
        dialog->showDialog(missing, none, none);
        ADD_FAILURE() << "nothing raised";
    } catch (const com::Error& e) {
        // The trace is appended to the source, so only its end is compared and whatever precedes
        // it may vary.
        EXPECT_TRUE(e.source().endsWith(QStringLiteral("\r\n (from) PlexorIntegration.YLLogonDlg.ShowDialog"))) << e.source().toStdString();
    }
    // The security check raised before the code was set to 1, so it still has its initial value.
    EXPECT_EQ(dialog->returnCode(), 0);

    // The failed dialog released its window, so this call makes a new one and the test drives it
    // without a dialog.
    YLLogon& window = YLLogon::window();
    window.setProjectPath(QString());  // an empty path: the resource text alone
    window.load();
    EXPECT_EQ(window.caption(), text(22201));
    window.passwordBox().setText(QStringLiteral("typed"));
    window.unload();
    // Reading the box is still valid here, since unloading empties the window but only release()
    // destroys it.
    EXPECT_EQ(window.passwordBox().text(), QString());  // emptied on unload
    // The window is held per process, so it is dropped here to keep it from reaching the next
    // test.
    YLLogon::release();
}

// Runs each test once per engine, with the engine's label as the name suffix.
INSTANTIATE_TEST_SUITE_P(, YLLogonDlgTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace plexorintegration
