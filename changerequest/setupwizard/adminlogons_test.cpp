// The administration interface's logons on the sample project and the tracker stand-in, both
// engines: a refused repository logon with the dialog and a retry; the change-request dialog
// with the tracker's database sets, the code-page message, a user the session refuses,
// another database and another database set; the stored web URLs.
#include "adminfixture_test.h"
#include "frmlogin.h"
#include "plexorsetupinfo.h"
#include "wizardmodule.h"

#include "dovrel/databasesets.h"
#include "dovrel/dovrelentity.h"
#include "dovrel/dovrelstore.h"
#include "dovrel/trackerschema.h"
#include "repository/model/passwordform.h"
#include "ui/combobox.h"
#include "ui/label.h"
#include "ui/testing/scriptedmessageboxes.h"
#include "win/codepage.h"

namespace setupwizard {
namespace {

using dovrel::testing::TrackerFixture;
using repository::Engine;

const QString kCrLf = QStringLiteral("\r\n");

// Offers each test one logon dialog and one setup information object to hand to the interface's
// logons, with message boxes answered by the harness.
class AdminLogons : public testing::AdminFixture {
protected:
    void TearDown() override {
        // No message holds a password.
        for (const auto& shown : harness.messageBoxes().shown())
            for (const QString& secret : {TrackerFixture::kPassword, QStringLiteral("admin-pw")})
                EXPECT_FALSE(shown.request.prompt.contains(secret)) << shown.request.prompt.toStdString();
        // Shut down while the tracker and the sample project, both members of the fixture, still
        // exist.
        admin.shutDown();
        AdminFixture::TearDown();
    }
    void expectMessage(const QString& prompt) { harness.answerNextMessageBox(kOK, prompt); }
    // Gives empty text when no box was shown, so a missing message fails as a difference and not
    // by reading an empty list.
    QString lastPrompt() { return harness.messageBoxes().shown().isEmpty() ? QString() : harness.messageBoxes().shown().last().request.prompt; }
    // The session's database and set.
    std::pair<QString, QString> sessionDatabase() const {
        // Asks the session itself and not the interface's settings, so the tests compare the
        // database that is really in use.
        const auto database = com::callMethod(*admin.dovrelOleSession(), u"GetSessionDatabase").toObject();
        return {com::callMethod(*database, u"GetDatabaseName").toString(), com::callMethod(*database, u"GetDatabaseSetName").toString()};
    }

    FrmLogin login;
    PlexorSetupInfo info;
};

TEST_P(AdminLogons, ARefusedRepositoryLogonShowsTheDialogAndRetries) {
    // The project needs a password of its own first, so that the wrong one below is refused.
    sample.secureMainProject();
    useAdminProject();
    admin.setYLPWD(QStringLiteral("wrong"));
    expectMessage(text(10011) + kCrLf);
    // The handler runs while the logon waits in its modal dialog, so it has to be registered
    // before ylLogon is called.
    harness.whenShown(QStringLiteral("frmLogin"), [&](ui::Form& shown) {
        EXPECT_EQ(shown.caption(), text(20010));
        EXPECT_EQ(login.uid(), QStringLiteral("admin"));
        // The same form serves both logons; the database set belongs to the change-request logon
        // and is hidden here.
        EXPECT_FALSE(login.dbSetNames().isVisible());
        EXPECT_FALSE(login.dbSetLabel().isVisible());
        harness.type(shown, QStringLiteral("txtPassword"), QStringLiteral("admin-pw"));
        harness.click(shown, QStringLiteral("cmdOK"));
    });
    ASSERT_TRUE(admin.ylLogon(login));
    // A single message means that the retry with the typed password was accepted.
    EXPECT_EQ(harness.messageBoxes().shown().size(), 1);
    // The typed password replaces the refused one in the interface.
    EXPECT_EQ(admin.ylPWD(), QStringLiteral("admin-pw"));
    ASSERT_TRUE(admin.veltraProject());
    EXPECT_EQ(admin.vlProjName(), com::getProperty(*admin.veltraProject(), u"Name").toString());
    EXPECT_FALSE(admin.vlProjName().isEmpty());

    // Refused again and cancelled: no project.
    admin.setYLPWD(QStringLiteral("still wrong"));
    expectMessage(text(10011));
    harness.whenShown(QStringLiteral("frmLogin"), [&](ui::Form& shown) { harness.click(shown, QStringLiteral("cmdCancel")); });
    EXPECT_FALSE(admin.ylLogon(login));
    // The failed logon also drops the project that the first logon had opened.
    EXPECT_FALSE(admin.veltraProject());

    // Held exclusively elsewhere (0x80040484): the message once, no dialog.
    admin.setYLPWD(QStringLiteral("admin-pw"));
    // The password is right this time, so the refusal comes from the exclusive hold alone, which
    // lasts until CloseProject below.
    const auto exclusive = sample.open(QStringLiteral("admin"), QStringLiteral("admin-pw"), 2);
    // Forgets the earlier messages, so the count below covers this logon only.
    harness.messageBoxes().clear();
    expectMessage(text(10011));
    EXPECT_FALSE(admin.ylLogon(login));
    EXPECT_EQ(harness.messageBoxes().shown().size(), 1);
    com::callMethod(*exclusive, u"CloseProject");
}

TEST_P(AdminLogons, ARefusedChangeRequestLogonOffersTheTrackersDatabaseSets) {
    tracker.emplace(GetParam());
    useAdminProject();
    admin.setDVUID(QStringLiteral("alice"));
    // The user is valid and only the password is wrong, so correcting it in the dialog is enough.
    admin.setDVPWD(QStringLiteral("wrong"));
    expectMessage(text(10013));
    harness.whenShown(QStringLiteral("frmLogin"), [&](ui::Form& shown) {
        EXPECT_EQ(shown.caption(), text(20020));
        EXPECT_TRUE(login.dbSetNames().isVisible());
        QStringList offered;
        for (int i = 0; i < login.dbSetNames().listCount(); ++i)
            offered << login.dbSetNames().list(i);
        // Compared as lists, so the order of the offered sets matters too.
        EXPECT_EQ(offered, dovrel::databasesets::setNames());
        // The set named by the administration project is already chosen when the dialog opens.
        EXPECT_EQ(login.dbSetNames().text(), TrackerFixture::kSet);
        harness.type(shown, QStringLiteral("txtPassword"), TrackerFixture::kPassword);
        harness.click(shown, QStringLiteral("cmdOK"));
    });
    ASSERT_TRUE(admin.dvLogon(login, info));
    EXPECT_EQ(lastPrompt(), text(10013));
    ASSERT_TRUE(admin.dovrelOleSession());
    EXPECT_EQ(sessionDatabase(), std::make_pair(TrackerFixture::kDatabase, TrackerFixture::kSet));
    EXPECT_EQ(admin.dvPWD(), TrackerFixture::kPassword);
    EXPECT_TRUE(admin.showURLPage());  // the out-of-box schema carries the newer package
}

// Each case ends without a session after exactly one message; they differ in the message and in
// whether the dialog follows it.
TEST_P(AdminLogons, ChangeRequestLogonsThatEndWithoutASession) {
    // Her stored password matches the one used below, so the refusal concerns the user and not the
    // password.
    const auto carol = [](dovrel::DovrelStore& store) {
        store.addUser({QStringLiteral("carol"), repository::makeStoredPassword(TrackerFixture::kPassword), false, false});
    };
    // 932 is the code page given to the tracker, the other number that of the machine running the
    // test. The case needs a machine whose ANSI code page is not 932.
    const QString codePageMessage = QStringList{text(12120), QStringLiteral("\t"), text(12130) + QStringLiteral("932"),
                                                text(12140) + QString::number(win::ansiCodePage()), QStringLiteral("\t"),
                                                text(12150) + text(12151) + text(12152), QStringLiteral("\t"), text(12160)}
                                        .join(kCrLf);
    // `dialog` says whether the logon dialog opens after the message; `adminDatabase` is the name
    // written to the administration project, not the tracker's own.
    const struct {
        const char* what;
        int32_t codePage;
        QString adminDatabase;
        QString user;
        QString message;
        bool dialog;
    } cases[] = {
        {"the code pages differ", 932, TrackerFixture::kDatabase, QStringLiteral("alice"), codePageMessage, false},
        {"the session refuses the user", dovrel::DovrelStore::kDefaultCodePage, TrackerFixture::kDatabase, QStringLiteral("carol"),
         text(10013) + kCrLf + text(10014), false},
        {"another database", dovrel::DovrelStore::kDefaultCodePage, QStringLiteral("cq"), QStringLiteral("alice"),
         text(10013) + kCrLf + text(10016), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The interface is shut down before its tracker goes. Each case then gets a new tracker,
        // since the code page is given when it is built.
        admin.shutDown();
        tracker.reset();
        tracker.emplace(GetParam(), c.codePage);
        carol(tracker->store());
        useAdminProject(c.adminDatabase);
        admin.setDVUID(c.user);
        admin.setDVPWD(TrackerFixture::kPassword);
        harness.messageBoxes().clear();
        expectMessage(c.message);
        // The handler is registered only where a dialog is due; it cancels, so the logon ends
        // without a second try.
        if (c.dialog)
            harness.whenShown(QStringLiteral("frmLogin"), [&](ui::Form& shown) { harness.click(shown, QStringLiteral("cmdCancel")); });
        EXPECT_FALSE(admin.dvLogon(login, info));
        // The whole text is compared, including the second line that names the reason.
        EXPECT_EQ(lastPrompt(), c.message);
        EXPECT_EQ(harness.messageBoxes().shown().size(), 1);
        EXPECT_FALSE(admin.dovrelOleSession());
    }
}

TEST_P(AdminLogons, AnotherDatabaseSetChosenInTheDialog) {
    tracker.emplace(GetParam());
    // User, password and database are right, so the unknown set is the only cause of the refusal.
    useAdminProject(TrackerFixture::kDatabase, QStringLiteral("NoSuchSet"));
    admin.setDVUID(QStringLiteral("alice"));
    admin.setDVPWD(TrackerFixture::kPassword);
    expectMessage(text(10013));
    harness.whenShown(QStringLiteral("frmLogin"), [&](ui::Form& shown) {
        harness.choose(shown, QStringLiteral("cboDBSetNames"), TrackerFixture::kSet);
        harness.click(shown, QStringLiteral("cmdOK"));
    });
    ASSERT_TRUE(admin.dvLogon(login, info));
    // The interface takes over the chosen set, in place of the one from the administration
    // project.
    EXPECT_EQ(admin.dvDBSetName(), TrackerFixture::kSet);
    EXPECT_EQ(sessionDatabase().second, TrackerFixture::kSet);
}

TEST_P(AdminLogons, TheWebUrlsAreStoredAndReadBack) {
    tracker.emplace(GetParam());
    useAdminProject();
    admin.setDVUID(QStringLiteral("alice"));
    admin.setDVPWD(TrackerFixture::kPassword);
    project = sample.open();
    admin.setVeltraProject(project);

    // Without the URL step nothing is stored.
    info.setDVWebURL(QStringLiteral("http://web.example/"));
    EXPECT_TRUE(admin.addWebUrls(info));
    // The URL in info is not stored, yet it does not count as a change until dvLogon has turned
    // the URL page on.
    EXPECT_FALSE(admin.urlsChanged(info));
    EXPECT_EQ(admin.getDVWebURL(), QString());

    // The logon reads the stored URLs into the setup information.
    ASSERT_TRUE(admin.dvLogon(login, info));
    ASSERT_TRUE(admin.showURLPage());
    // The logon replaced the URL set above with the stored value, which is still empty.
    EXPECT_EQ(info.dvWebURL(), QString());
    // No KAProject record yet: only the project file gets its URL.
    info.setDVWebURL(QStringLiteral("http://web.example/"));
    info.setDunmoreURL(QStringLiteral("http://portal.example/"));
    EXPECT_TRUE(admin.urlsChanged(info));
    EXPECT_TRUE(admin.addWebUrls(info));
    // The URL is stored completed: the host with its closing slash gets "dvweb" appended, without
    // a second slash.
    EXPECT_EQ(admin.getDVWebURL(), QStringLiteral("http://web.example/dvweb"));
    // The other URL is kept in the tracker's record, so addWebUrls succeeds although it has no
    // place for it yet.
    EXPECT_EQ(admin.getDunmoreURL(), QString());

    const auto session = tracker->logon();
    // The record carries the administration project's name, by which it is also fetched below.
    dovrel::testing::commitRecord(*session, dovrel::trackerschema::kRepositoryProject, {{"Name", kAdminName}});
    EXPECT_TRUE(admin.addWebUrls(info));
    EXPECT_EQ(admin.getDunmoreURL(), QStringLiteral("http://portal.example/Dunmore"));
    // A new session reads the record, so the values come from the tracker and not from the session
    // that committed it.
    const auto record = com::callMethod(*tracker->logon(), u"GetEntity", dovrel::trackerschema::kRepositoryProject, kAdminName).toObject();
    // Storing the URLs also filled in the record's project path.
    EXPECT_EQ(dovrel::testing::fieldText(*record, QStringLiteral("YLProjectPath")), admin.vlProjPath());
    EXPECT_FALSE(admin.urlsChanged(info));
    // Differs from the stored URL in upper and lower case only, which does not count as a change.
    info.setDunmoreURL(QStringLiteral("http://PORTAL.example/dunmore"));
    EXPECT_FALSE(admin.urlsChanged(info));
    info.setDVWebURL(QStringLiteral("http://other.example"));
    EXPECT_TRUE(admin.urlsChanged(info));

    // A value the tracker refuses is shown and the record reverted.
    info.setDunmoreURL(QString(600, u'x'));
    expectMessage(QString());
    EXPECT_FALSE(admin.addWebUrls(info));
    EXPECT_EQ(admin.getDunmoreURL(), QStringLiteral("http://portal.example/Dunmore"));
}

INSTANTIATE_TEST_SUITE_P(, AdminLogons, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace setupwizard
