// The refresh configuration window offscreen, both engines: the start-up logon
// (the tracker's dialog and DVLogon answered by the harness), enabling and
// disabling the sample project, the log file, Save read back from
// DVIRefresh.xml and the KAProject records, leaving the window; pictures.
#include "refresh/config/configtexts.h"
#include "refresh/config/frmproject.h"
#include "refresh/config/logondialog.h"

#include "dovrel/dovrelentity.h"
#include "dovrel/testing/screenshotpath.h"
#include "dovrel/testing/trackerfixture.h"
#include "dovrel/testing/trackertest.h"
#include "dovrel/trackerschema.h"
#include "repository/model/servicecalls.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/testing/testdatabases.h"
#include "testing/keyinstallation.h"
#include "testing/regsvr.h"
#include "testing/testmodule.h"
#include "ui/commandbutton.h"
#include "ui/listview.h"
#include "ui/helpservice.h"
#include "ui/twips.h"
#include "ui/testing/harness.h"
#include "ui/testing/nodisplayrun.h"
#include "ui/textbox.h"
#include "xml/document.h"

#include <QApplication>
#include <QScopeGuard>
#include <QFile>
#include <QTemporaryDir>

namespace refresh::config {
namespace {

using dovrel::testing::TrackerFixture;
using repository::Engine;

// Message box results in the Windows numbering, given to the harness as the user's answers.
constexpr int kOk = 1;
constexpr int kYes = 6;
constexpr int kNo = 7;
// An inch has 1440 twips, and 1440 / 96 = 15. It serves as the tolerance where a size is rounded
// to whole pixels.
constexpr double kOnePixel = 15;  // twips at 96 dots an inch

// A file that cannot be opened reads as empty. The before and after comparisons therefore also
// hold when no settings file exists at either moment, and fail once one with content is written.
QByteArray readFile(const QString& path) {
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// The focus may sit in an inner widget of the control, so a focused descendant counts as well.
bool hasFocus(const QWidget& control) {
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == &control || control.isAncestorOf(focus));
}

// Runs the real form against a tracker and a sample project of the engine under test. Dialogs open
// while a call or click is still running, so each test queues its answers on the harness first and
// then starts the action.
class FrmProjectTest : public dovrel::testing::TrackerTest<::testing::TestWithParam<Engine>> {
protected:
    static void SetUpTestSuite() {
        // With this set, a text comes back as its id and values, such as R10011[path], so
        // expectations can be written without the shipped wording.
        qputenv("VL_RESOURCE_ECHO", "1");
        common::testing::registerComponents();
        ASSERT_EQ(testing_env::regsvr({QString::fromLocal8Bit(VL_DOVREL_LIBRARY)}), 0);
    }

    // A KAProject record linking `vlsPath`, its administration file made in the test folder.
    void link(const QString& name, const QString& vlsPath, const QString& user = QString(),
              const QString& storedPassword = QString()) {
        // Opening the file for writing is enough to create it, and it stays empty. A stored
        // password is passed in its encrypted form and goes into the record as given.
        const QString admin = m_dir.filePath(name + QStringLiteral(".kap"));
        QFile file(admin);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        dovrel::testing::commitRecord(*tracker.logon(), dovrel::trackerschema::kRepositoryProject,
                                      {{"Name", name},
                                       {"YLProjectPath", vlsPath},
                                       {"KA_Project_Path", admin},
                                       {"is_active", QStringLiteral("1")},
                                       {"YLUsername", user},
                                       {"YLPassword", storedPassword}});
    }
    // Reads through the tracker and not through the window, so it shows what a save has written
    // and not what the form holds in memory.
    QString recordField(const QString& name, const QString& field) const {
        return dovrel::testing::fieldText(
            *tracker.logon()->getEntity(dovrel::trackerschema::kRepositoryProject, name), field);
    }
    // The tracker's own dialog, then DVLogon with `passwords` in turn (a wrong one is answered).
    void answerLogon(const QStringList& passwords = {TrackerFixture::kPassword}) {
        harness.whenShown(QStringLiteral("frmDovrelLogon"), [&](ui::Form& form) {
            harness.type(form, QStringLiteral("txtUser"), QStringLiteral("alice"));
            harness.type(form, QStringLiteral("txtPassword"), TrackerFixture::kPassword);
            harness.click(form, QStringLiteral("cmdOK"));
        });
        // For {"wrong", right password} the dialog is answered twice, with one message box in
        // between. An empty list answers only the tracker's dialog and leaves DVLogon to the test.
        for (const QString& password : passwords) {
            if (password != TrackerFixture::kPassword)
                harness.answerNextMessageBox(kOk, text(kMsgDVPasswordFailed));
            // The password is captured by value because the dialog opens after this loop and this
            // function have ended.
            harness.whenShown(QStringLiteral("DVLogon"), [this, password](ui::Form& form) {
                harness.type(form, QStringLiteral("txtPassword"), password);
                harness.click(form, QStringLiteral("cmdOK"));
            });
        }
    }
    void open() {
        // The test folder is also the configuration folder, so settingsFile() names the file this
        // window reads and writes.
        window = std::make_unique<FrmProject>(m_dir.path());
        ASSERT_TRUE(window->start());
    }
    // Enable through YLLogon with the user and each password in turn (a wrong one is answered).
    void enable(const QString& user, const QStringList& passwords) {
        for (const QString& password : passwords) {
            // The prefix decides whether a refusal is expected. A password meant to fail has to
            // begin with "wrong", or its message box would have no answer waiting.
            if (password.startsWith(QLatin1String("wrong")))
                harness.answerNextMessageBox(kOk, text(kMsgProjectLogonFailed));
            harness.whenShown(QStringLiteral("YLLogon"), [this, user, password](ui::Form& form) {
                harness.type(form, QStringLiteral("txtUserName"), user);
                harness.type(form, QStringLiteral("txtPassword"), password);
                harness.click(form, QStringLiteral("cmdOK"));
            });
        }
        // The click comes last, since the dialogs run inside it and need their answers queued by
        // then.
        click("cmdLogin");
    }
    template <class T = QWidget>
    T& find(const char* name) {
        auto* control = window->control<T>(QString::fromUtf8(name));
        EXPECT_TRUE(control) << name;
        return *control;
    }
    ui::ListView& list() { return find<ui::ListView>("lvwProjectList"); }
    void click(const char* name) { harness.click(*window, QString::fromUtf8(name)); }
    void type(const char* name, const QString& value) { harness.type(*window, QString::fromUtf8(name), value); }
    QString settingsFile() const { return m_dir.filePath(QStringLiteral("DVIRefresh.xml")); }
    bool screenshot(QWidget& form, const QString& name) {
        return ui::testing::Harness::screenshot(form, dovrel::testing::screenshotPath(name));
    }

    // Members are destroyed in reverse order, so the window goes before the sample project, the
    // tracker, the harness and the folder it works with.
    common::testing::KeyInstallation keys;
    QTemporaryDir m_dir;
    ui::testing::Harness harness;
    TrackerFixture tracker{GetParam()};
    repository::testing::SampleModel sample{GetParam()};
    std::unique_ptr<FrmProject> window;
    reader::DVDatabase cipher;
};

TEST_P(FrmProjectTest, StartUpLogsOnAndListsTheUsableProjects) {
    link(QStringLiteral("Main"), sample.mainPath(), QStringLiteral("admin"), cipher.encryptPassword(QStringLiteral("Kept-1")));
    // Neither the file nor its folder exists, so this project cannot be opened and is expected in
    // the start-up message instead of the list.
    const QString gone = m_dir.filePath(QStringLiteral("gone/Gone.vls"));
    link(QStringLiteral("Gone"), gone, QStringLiteral("old"), cipher.encryptPassword(QStringLiteral("Gone-1")));
    // The first password is refused and the second accepted, which shows that DVLogon comes back
    // after a failure.
    answerLogon({QStringLiteral("wrong"), TrackerFixture::kPassword});
    harness.answerNextMessageBox(kOk, QStringLiteral("\r\nGone: R10011[") + gone + QStringLiteral("]"));
    open();

    // This has to hold before the checks on row 0 below, so it stops the test when it fails.
    ASSERT_EQ(list().itemCount(), 1);
    // The row's key is the project path, the same value that getProject takes further down.
    EXPECT_EQ(list().itemKey(0), sample.mainPath());
    EXPECT_EQ(list().itemText(0), text(kTextEnabled));
    EXPECT_EQ(list().subItem(0, 1), QStringLiteral("Main"));
    EXPECT_EQ(list().subItem(0, 2), sample.mainPath());
    EXPECT_EQ(find<ui::TextBox>("txtConnName").text(), TrackerFixture::kSet);
    EXPECT_EQ(find<ui::TextBox>("txtDBName").text(), TrackerFixture::kDatabase);
    EXPECT_TRUE(find("cmdLogin").isEnabled());
    EXPECT_FALSE(window->isDirty());
    const auto& entry = window->module().entry();
    EXPECT_EQ(entry->userName(), QStringLiteral("alice"));
    EXPECT_EQ(entry->password(), TrackerFixture::kPassword);
    // The record holds this password encrypted. The entry gives it back in clear, so the stored
    // logon was taken over at start-up.
    EXPECT_EQ(entry->getProject(sample.mainPath())->password(), QStringLiteral("Kept-1"));
    EXPECT_FALSE(find("cmbPollingType").isVisible());
}

TEST_P(FrmProjectTest, ACancelledLogonShowsNoWindow) {
    // The three ways to stop: Cancel in the tracker's dialog, Cancel in DVLogon after a good first
    // logon, and the close box of DVLogon.
    const std::function<void(ui::testing::Harness&)> endings[] = {
        [](ui::testing::Harness& h) {
            h.whenShown(QStringLiteral("frmDovrelLogon"), [&](ui::Form& form) { h.click(form, QStringLiteral("cmdCancel")); });
        },
        [this](ui::testing::Harness& h) {
            // Passing an empty list is not the same as leaving the argument out, which would also
            // answer DVLogon with the right password.
            answerLogon({});
            h.whenShown(QStringLiteral("DVLogon"), [&](ui::Form& form) { h.click(form, QStringLiteral("cmdCancel")); });
        },
        [this](ui::testing::Harness& h) {
            answerLogon({});
            h.whenShown(QStringLiteral("DVLogon"), [](ui::Form& form) { form.close(); });  // the close box
        },
    };
    for (const auto& ending : endings) {
        ending(harness);
        // Each ending gets a new form, so nothing left by an earlier attempt can affect the
        // result.
        FrmProject form(m_dir.path());
        EXPECT_FALSE(form.start());
        EXPECT_FALSE(form.isVisible());
    }
}

TEST_P(FrmProjectTest, EnableRefusedThenAcceptedDisableAndASaveReadBack) {
    sample.secureMainProject();
    // Linked without a user, so the project starts as Disabled and has to be enabled through the
    // dialog.
    link(QStringLiteral("Main"), sample.mainPath());
    const QString gone = m_dir.filePath(QStringLiteral("Gone.vls"));
    const QString goneStored = cipher.encryptPassword(QStringLiteral("Gone-1"));
    link(QStringLiteral("Gone"), gone, QStringLiteral("old"), goneStored);
    // The stored schedule of this database, which Save keeps.
    QFile file(settingsFile());
    // The entry carries another user and an empty password. After the save those are expected to
    // be replaced while the time (type 2, value 700000) stays.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DVDatabases><DVDatabase dbname=\"CQ\" connectionname=\"TestSet\">"
               "<user>x</user><password encryption=\"2\"/><time type=\"2\"><value>700000</value></time></DVDatabase>"
               "</DVDatabases>");
    // Closing writes the buffered text out before the window reads the file.
    file.close();
    answerLogon();
    // The start-up message about the project Gone. Its text is checked in the first test, so here
    // it is only answered.
    harness.answerNextMessageBox(kOk);
    open();
    EXPECT_EQ(list().itemText(0), text(kTextDisabled));

    // Cancel keeps the project as it was.
    harness.whenShown(QStringLiteral("YLLogon"), [&](ui::Form& form) {
        EXPECT_EQ(harness.find<ui::TextBox>(form, QStringLiteral("txtPassword"))->text(), QString());
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    click("cmdLogin");
    EXPECT_EQ(list().itemText(0), text(kTextDisabled));
    // A cancelled dialog must not mark the window as changed, or Exit would ask about nothing.
    EXPECT_FALSE(window->isDirty());

    // A wrong password: 10526 and the dialog again; then the right one.
    enable(QStringLiteral("ann"), {QStringLiteral("wrong-pw"), QStringLiteral("ann-pw")});
    EXPECT_EQ(list().itemText(0), text(kTextEnabled));
    EXPECT_TRUE(window->isDirty());
    EXPECT_TRUE(window->module().entry()->veltraProject);

    // Disable clears, asking nothing; enable again.
    click("cmdDisable");
    EXPECT_EQ(list().itemText(0), text(kTextDisabled));
    // Disabling takes the user name out of the entry in memory. The record is looked at only after
    // Save.
    EXPECT_EQ(window->module().entry()->getProject(sample.mainPath())->userName(), QString());
    // Enabling with a different user than before lets the checks below tell the last logon from
    // the earlier one.
    enable(QStringLiteral("bob"), {QStringLiteral("bob-pw")});

    const QString log = m_dir.filePath(QStringLiteral("refresh.log"));
    type("txtLogFile", log);
    click("cmdSave");
    EXPECT_FALSE(window->isDirty());

    EXPECT_EQ(recordField(QStringLiteral("Main"), QStringLiteral("YLUsername")), QStringLiteral("bob"));
    // The record keeps the password encrypted, so it is decrypted before comparing.
    EXPECT_EQ(cipher.decryptPassword(recordField(QStringLiteral("Main"), QStringLiteral("YLPassword"))),
              QStringLiteral("bob-pw"));
    // Gone never reached the list, and Save must leave its record alone: the password is compared
    // in its stored form.
    EXPECT_EQ(recordField(QStringLiteral("Gone"), QStringLiteral("YLPassword")), goneStored);
    // A second reader object loads the folder afresh, so the values checked below come from the
    // file and not from the window's own entry.
    const auto stored = com::makeObject<reader::DVDatabases>(m_dir.path());
    stored->buildDVDatabases();
    ASSERT_EQ(stored->collection()->count(), 1);
    // The collection counts from 1, so this is the first and only entry.
    const auto entry = stored->collection()->item(com::Variant(1)).toObject().query<reader::DVDatabase>();
    EXPECT_EQ(entry->userName(), QStringLiteral("alice"));
    EXPECT_EQ(entry->password(), TrackerFixture::kPassword);
    EXPECT_EQ(entry->schedule().logFile(), log);
    EXPECT_EQ(entry->schedule().triggerType(), 2);
    EXPECT_EQ(entry->schedule().timeOfDay(), 700000);
    // Looks at the raw bytes, because the reader above would return the password in clear even
    // from an encrypted file.
    EXPECT_FALSE(readFile(settingsFile()).contains(TrackerFixture::kPassword.toUtf8()));

    // Saved: Exit asks nothing.
    click("cmdExit");
    EXPECT_FALSE(window->isLoaded());
}

TEST_P(FrmProjectTest, TheLogFileIsCheckedAndLeavingAsksAboutChanges) {
    link(QStringLiteral("Main"), sample.mainPath(), QStringLiteral("admin"));
    answerLogon();
    open();
    const QByteArray before = readFile(settingsFile());

    type("txtLogFile", QString());
    // An empty log file is refused with R10022. The window then stays changed, the focus goes to
    // the box at fault and the settings file keeps its content.
    harness.answerNextMessageBox(kOk, text(kMsgNotSaved, {QStringLiteral("\r\n R10022")}));
    click("cmdSave");
    EXPECT_TRUE(window->isDirty());
    EXPECT_TRUE(hasFocus(find("txtLogFile")));
    EXPECT_EQ(readFile(settingsFile()), before);

    // Yes with a save the check refuses: the window stays (also through the close box).
    harness.answerNextMessageBox(kYes, text(kMsgSaveChanges));
    // Two boxes follow each other here, the question and then the refusal from the save it
    // started, so the answers are queued in that order.
    harness.answerNextMessageBox(kOk, text(kMsgNotSaved, {QStringLiteral("\r\n R10022")}));
    click("cmdExit");
    EXPECT_TRUE(window->isLoaded());
    harness.answerNextMessageBox(kYes, text(kMsgSaveChanges));
    harness.answerNextMessageBox(kOk, text(kMsgNotSaved, {QStringLiteral("\r\n R10022")}));
    // The close box reaches the same question through onQueryUnload, and a refused save must
    // cancel the close there as well.
    window->close();
    EXPECT_TRUE(window->isLoaded());
    EXPECT_EQ(readFile(settingsFile()), before);

    // No gives the changes up and closes.
    harness.answerNextMessageBox(kNo, text(kMsgSaveChanges));
    window->close();
    EXPECT_FALSE(window->isLoaded());
}

TEST_P(FrmProjectTest, ADatabaseWithoutLinkedProjectsSavesNothing) {
    answerLogon();
    open();
    EXPECT_EQ(list().itemCount(), 0);
    EXPECT_FALSE(find("cmdLogin").isEnabled());
    EXPECT_FALSE(find("cmdDisable").isEnabled());
    type("txtLogFile", m_dir.filePath(QStringLiteral("refresh.log")));
    // Compared with the content after the click, this shows that a save without linked projects
    // writes nothing, although a valid log file was typed.
    const QByteArray before = readFile(settingsFile());
    click("cmdSave");
    EXPECT_EQ(readFile(settingsFile()), before);
    // The save above left the window changed, so Exit still asks. Yes saves nothing here, but that
    // is not a refusal, so the window closes.
    harness.answerNextMessageBox(kYes, text(kMsgSaveChanges));
    click("cmdExit");
    EXPECT_FALSE(window->isLoaded());
}

TEST_P(FrmProjectTest, HelpEnterAndEscape) {
    link(QStringLiteral("Main"), sample.mainPath(), QStringLiteral("admin"));
    // Only the tracker's dialog is answered, because the handler below takes DVLogon itself.
    answerLogon({});
    // DVLogon: its size, its Help topic; Enter is OK.
    harness.whenShown(QStringLiteral("DVLogon"), [&](ui::Form& form) {
        // The inner area, as designed.
        EXPECT_NEAR(ui::Twips::fromPixelsX(form.width()), 3750, kOnePixel);
        // At 15 twips a pixel, 1515 twips are 101 pixels. One pixel either way is accepted.
        EXPECT_NEAR(ui::Twips::fromPixelsY(form.height()), 1515, kOnePixel);
        // Help must leave the dialog open, since the same handler goes on to type the password and
        // press Enter.
        harness.click(form, QStringLiteral("cmdHelp"));
        harness.type(form, QStringLiteral("txtPassword"), TrackerFixture::kPassword);
        harness.pressKey(form, Qt::Key_Return);
    });
    open();
    // A reference to the recorded list, so later help requests show up in it: one call now, three
    // after F1 and the Help button.
    const auto& calls = harness.services().help().calls();
    ASSERT_EQ(calls.size(), 1);
    // Only the end of the path is compared, as the part before it depends on where the test
    // installation lies.
    EXPECT_TRUE(calls[0].file.endsWith(QStringLiteral("/../help/veltra.hlp"))) << calls[0].file.toStdString();
    EXPECT_EQ(calls[0].command, ui::HelpService::HelpContext);
    EXPECT_EQ(calls[0].data, 7007);
    type("txtLogFile", m_dir.filePath(QStringLiteral("refresh.log")));  // the focus in a box: the window sees F1 first
    harness.pressKey(*window, Qt::Key_F1);
    click("cmdHelp");
    ASSERT_EQ(calls.size(), 3);
    // F1 and the Help button must ask for the same topic in the same file.
    for (const auto& call : {calls[1], calls[2]}) {
        EXPECT_TRUE(call.file.endsWith(QStringLiteral("/help/DVI.hlp >(w95sec)"))) << call.file.toStdString();
        EXPECT_EQ(call.command, ui::HelpService::HelpContext);
        EXPECT_EQ(call.data, 15);
    }
    // Esc acts as Exit: the changed log file is asked about.
    harness.answerNextMessageBox(kNo, text(kMsgSaveChanges));
    harness.pressKey(*window, Qt::Key_Escape);
    EXPECT_FALSE(window->isLoaded());
}

TEST_P(FrmProjectTest, Screenshots) {
    // The picture names do not contain the engine, so a second run would write over the first.
    if (GetParam() != Engine::SQLite)
        GTEST_SKIP() << "one set of pictures";
    // The pictures show the shipped texts.
    qunsetenv("VL_RESOURCE_ECHO");
    // The guard puts the setting back however the test ends, since later tests in this process
    // compare echoed texts.
    const auto echoAgain = qScopeGuard([] { qputenv("VL_RESOURCE_ECHO", "1"); });
    link(QStringLiteral("Flight Control"), sample.mainPath(), QStringLiteral("admin"));
    link(QStringLiteral("Ground Station"), sample.partnerPath());
    answerLogon({});
    harness.whenShown(QStringLiteral("DVLogon"), [&](ui::Form& form) {
        harness.type(form, QStringLiteral("txtPassword"), TrackerFixture::kPassword);
        EXPECT_TRUE(screenshot(form, QStringLiteral("refresh-config-dvlogon.png")));
        harness.click(form, QStringLiteral("cmdOK"));
    });
    open();
    // A fixed path keeps the picture the same from run to run. It is only shown, as nothing is
    // saved in this test.
    type("txtLogFile", QStringLiteral("/var/log/veltra/refresh.log"));
    EXPECT_TRUE(screenshot(*window, QStringLiteral("refresh-config-frmproject.png")));
    // Rows count from 0, so this selects the second project before the logon dialog is opened for
    // it.
    harness.choose(*window, QStringLiteral("lvwProjectList"), 1);
    harness.whenShown(QStringLiteral("YLLogon"), [&](ui::Form& form) {
        harness.type(form, QStringLiteral("txtUserName"), QStringLiteral("admin"));
        harness.type(form, QStringLiteral("txtPassword"), QStringLiteral("secret"));
        EXPECT_TRUE(screenshot(form, QStringLiteral("refresh-config-yllogon.png")));
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    click("cmdLogin");
    // Typing the log file marked the window as changed. No drops that change and lets the window
    // close.
    harness.answerNextMessageBox(kNo, text(kMsgSaveChanges));
    click("cmdExit");
}

// Each test is made once per engine and carries the engine's label in its name. GoogleTest needs
// these labels to be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(, FrmProjectTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

// A plain test without the fixture: it takes the path of the program itself, so no form, tracker
// or engine is set up here.
TEST(RefreshConfigurationWithoutADisplay, SaysSoAndEnds) {
    ui::testing::expectEndsSayingThereIsNoDisplay(QStringLiteral(VL_REFRESHCONFIG_PATH));
}

}  // namespace
}  // namespace refresh::config
