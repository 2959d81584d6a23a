// DVDatabase on the tracker stand-in, both engines: logon refusals and their
// reports, the session variable, the KAProject records, saving the stored
// logons, the schema check.
#include "refresh/reader/dovrelutil.h"
#include "refresh/reader/readertesting.h"

#include "dovrel/dovrelentity.h"
#include "dovrel/dovrelfaults.h"
#include "dovrel/trackerschema.h"
#include "repository/testing/testdatabases.h"
#include "ui/testing/harness.h"

#include "com/error.h"

namespace refresh::reader {
namespace {

using common::testing::raised;
using dovrel::DovrelFaults;
using dovrel::testing::TrackerFixture;
using repository::Engine;

constexpr int32_t kBase = com::kObjectErrorBase;

class DVDatabaseOnTheTracker : public testing::ReaderTest<::testing::TestWithParam<Engine>> {
protected:
    // A KAProject record; `adminFile` names a file made in the test folder ("" none).
    void addProject(const QString& name, const QString& vlsPath, const QString& adminFile, const QString& active,
                    const QString& storedPassword = QString()) {
        const QString adminPath = adminFile.isEmpty() ? QString() : path(adminFile);
        if (adminFile.startsWith(QLatin1String("exists")))
            testing::writeFile(adminPath, "admin project");
        dovrel::testing::commitRecord(*tracker.logon(), dovrel::trackerschema::kRepositoryProject,
                                      {{"Name", name},
                                       {"YLProjectPath", vlsPath},
                                       {"KA_Project_Path", adminPath},
                                       {"is_active", active},
                                       {"YLUsername", QStringLiteral("stored-user")},
                                       {"YLPassword", storedPassword}});
    }
    QString recordField(const QString& name, const QString& field) const {
        const auto record = tracker.logon()->getEntity(dovrel::trackerschema::kRepositoryProject, name);
        return dovrel::testing::fieldText(*record, field);
    }
    void setPackages(std::initializer_list<dovrel::Package> packages) {
        tracker.store().database().run(QStringLiteral("DELETE FROM DV_PACKAGE"));
        for (const dovrel::Package& package : packages)
            tracker.store().addPackage(package);
    }
    // Logs `entry` on without a dialog, writing its reports to `log`.
    bool logon(DVDatabase& entry, const QString& password = TrackerFixture::kPassword, bool noGui = true) {
        QString db = TrackerFixture::kDatabase, set = TrackerFixture::kSet, user = QStringLiteral("alice"), p = password;
        return entry.logonToDB(db, set, user, p, noGui);
    }

    TrackerFixture tracker{GetParam()};
    const QString log = path("refresh.log");
};

TEST_P(DVDatabaseOnTheTracker, LogonRefusalsAndWhatTheyReport) {
    ui::testing::Harness harness;
    DVDatabase entry;
    entry.schedule().storeLogFile(log);

    // A wrong password: false, nothing logged, shown or raised.
    EXPECT_FALSE(logon(entry, QStringLiteral("wrong")));
    EXPECT_FALSE(QFile::exists(log));

    // The client cannot be started: 22031 logged and raised; the box only with a user interface.
    DovrelFaults::instance().setCreationFailure(int32_t(0x80070002));
    com::Error e = raised([&] { logon(entry); });
    EXPECT_EQ(e.number(), kBase | 22031);
    EXPECT_EQ(e.source(), QStringLiteral("VlReqRefreshReader.DVDatabase.LogonToDB"));
    EXPECT_TRUE(testing::readFile(log).contains("R22031\""));
    EXPECT_TRUE(harness.messageBoxes().shown().isEmpty());
    harness.answerNextMessageBox(1);
    EXPECT_EQ(raised([&] { logon(entry, TrackerFixture::kPassword, false); }).number(), kBase | 22031);
    EXPECT_EQ(harness.messageBoxes().last().request.prompt, QStringLiteral("R22031"));
    EXPECT_EQ(harness.messageBoxes().last().request.style, 16);
    EXPECT_EQ(harness.messageBoxes().last().request.title, QStringLiteral("R22001"));
    DovrelFaults::instance().setCreationFailure(std::nullopt);

    // A schema the integration cannot use: the exact log text, then 22018.
    QFile::remove(log);
    setPackages({{QStringLiteral("Repository"), QStringLiteral("1.0")}, {QStringLiteral("Veltra"), QStringLiteral("1.5")}});
    e = raised([&] { logon(entry); });
    EXPECT_EQ(e.number(), kBase | 22018);
    EXPECT_EQ(e.source(), QStringLiteral("VlReqRefreshReader.DVDatabase.LogonToDB"));
    EXPECT_EQ(e.description(), QStringLiteral("R22018"));
    EXPECT_TRUE(testing::readFile(log).contains("\r\n\r\nR22018[Schema|repository|=|TestSet|;|database|name|=||CQ]\"\r\n"))
        << testing::readFile(log).toStdString();
    EXPECT_FALSE(entry.loggedOn());
    EXPECT_EQ(harness.messageBoxes().shown().size(), 1);
}

TEST_P(DVDatabaseOnTheTracker, ACodePageRefusalBoxesOnlyWithAUserInterface) {
    ui::testing::Harness harness;
    const TrackerFixture japanese(GetParam(), 932, QStringLiteral("JP"));
    DVDatabase entry;
    entry.schedule().storeLogFile(log);
    QString db = QStringLiteral("JP"), set = TrackerFixture::kSet, user = QStringLiteral("alice"),
            password = TrackerFixture::kPassword;
    EXPECT_FALSE(entry.logonToDB(db, set, user, password, true));
    const QByteArray logged = testing::readFile(log);
    EXPECT_TRUE(logged.contains("R22034\r\n\t\r\nR22035932\r\nR220361252\r\n\t\r\nR22037R22038R22039\r\n\t\r\nR22040\""))
        << logged.toStdString();
    EXPECT_TRUE(harness.messageBoxes().shown().isEmpty());
    EXPECT_FALSE(entry.loggedOn());

    // With a user interface the box is shown instead; the tracker's dialog is not involved here.
    EXPECT_FALSE(dovrelutil::checkDVCodePage(japanese.logon(), false, QString()));
    harness.answerNextMessageBox(1);
    EXPECT_FALSE(dovrelutil::checkDVCodePage(japanese.logon(), true, QString()));
    EXPECT_EQ(harness.messageBoxes().last().request.style, 64);
    EXPECT_EQ(harness.messageBoxes().last().request.title, QStringLiteral("R22041"));
    EXPECT_EQ(testing::readFile(log), logged);
}

TEST_P(DVDatabaseOnTheTracker, TheSessionIsMarkedWhileTheEntryHoldsIt) {
    DVDatabase entry;
    ASSERT_TRUE(logon(entry));
    const auto session = entry.getOleSession().query<dovrel::DovrelSession>();
    ASSERT_TRUE(session);
    EXPECT_EQ(session->getSessionVariable(QStringLiteral("RefreshReader")).toString(), QStringLiteral("Running"));
    EXPECT_EQ(entry.dbName(), TrackerFixture::kDatabase);
    EXPECT_EQ(entry.password(), TrackerFixture::kPassword);

    // Logged on to the same database: no new logon (one would be refused now).
    // (The variable is cleared at logoff; a failing Logoff leaves the session to show it.)
    DovrelFaults::instance().setLogonRefused(true);
    QString db = QStringLiteral("cq"), set = TrackerFixture::kSet, user = QStringLiteral("bob"), password;
    EXPECT_TRUE(entry.logonToDB(db, set, user, password, true));
    EXPECT_EQ(entry.getOleSession(), com::Ptr<com::Dispatchable>(session));
    // Another database is a new logon.
    DovrelFaults::instance().raiseAt(QStringLiteral("Logoff"), 1, 5);
    db = QStringLiteral("Other");
    const com::Error e = raised([&] { entry.logonToDB(db, set, user, password, true); });
    EXPECT_EQ(e.source(), QStringLiteral("VlReqRefreshReader.DVDatabase.LogonToDB"));
    EXPECT_FALSE(entry.loggedOn());
    EXPECT_FALSE(entry.getOleSession());
    EXPECT_EQ(session->getSessionVariable(QStringLiteral("RefreshReader")).toString(), QString());
    EXPECT_FALSE(entry.logonToDB(db, set, user, password, true));
    DovrelFaults::instance().setLogonRefused(false);

    EXPECT_TRUE(DVDatabase::checkDVLogon(TrackerFixture::kDatabase, TrackerFixture::kSet, QStringLiteral("bob"),
                                         TrackerFixture::kPassword));
    EXPECT_FALSE(DVDatabase::checkDVLogon(TrackerFixture::kDatabase, TrackerFixture::kSet, QStringLiteral("bob"),
                                          QStringLiteral("wrong")));
}

TEST_P(DVDatabaseOnTheTracker, OnlyUsableKAProjectRecordsAreListed) {
    addProject(QStringLiteral("Listed"), QStringLiteral("/p/listed.vls"), QStringLiteral("exists-1.kap"),
               QStringLiteral("1"), QStringLiteral("stored-cipher"));
    addProject(QStringLiteral("Inactive"), QStringLiteral("/p/inactive.vls"), QStringLiteral("exists-2.kap"),
               QStringLiteral("0"));
    addProject(QStringLiteral("NoAdminFile"), QStringLiteral("/p/noadmin.vls"), QStringLiteral("gone.kap"),
               QStringLiteral("1"));
    addProject(QStringLiteral("NoPath"), QString(), QStringLiteral("exists-3.kap"), QStringLiteral("1"));
    DVDatabase entry;
    ASSERT_TRUE(logon(entry));
    for (int round = 0; round < 2; ++round) {  // a second read replaces the list
        EXPECT_TRUE(entry.getYLProjects());
        ASSERT_EQ(entry.projects().size(), 1u);
        const auto& project = entry.projects().front();
        EXPECT_EQ(project->vlsFilePath(), QStringLiteral("/p/listed.vls"));
        EXPECT_EQ(project->name(), QStringLiteral("Listed"));
        EXPECT_EQ(project->kaName(), QStringLiteral("Listed"));
        EXPECT_EQ(project->userName(), QStringLiteral("stored-user"));
        EXPECT_EQ(project->password(), QStringLiteral("stored-cipher"));
    }
    EXPECT_EQ(entry.getProject(QStringLiteral("/P/LISTED.vls")), entry.projects().front());
    EXPECT_EQ(raised([&] { entry.getProject(QStringLiteral("/p/other.vls")); }).number(), com::kErrInvalidProcedureCall);

    addProject(QStringLiteral("Twice"), QStringLiteral("/P/Listed.VLS"), QStringLiteral("exists-4.kap"), QStringLiteral("1"));
    const com::Error e = raised([&] { entry.getYLProjects(); });
    EXPECT_EQ(e.number(), kBase | com::kErrKeyAlreadyAssociated);
    EXPECT_EQ(e.source(), QStringLiteral("VlReqRefreshReader.DVDatabase.DVGetProjectData"));
    EXPECT_EQ(entry.projects().size(), 1u);

    // Validation names every linked project whose file is missing.
    EXPECT_FALSE(entry.isValid());
    EXPECT_TRUE(entry.schedule().status().endsWith(QStringLiteral("\r\nR10011[/p/listed.vls]")));
    EXPECT_EQ(DVDatabase::recordInvalidProjects(entry.projects()), QStringLiteral("\r\nListed: R10011[/p/listed.vls]"));
}

TEST_P(DVDatabaseOnTheTracker, SaveEnciphersEachClearPasswordOnce) {
    DVDatabase cipher;
    const QString stored = cipher.encryptPassword(QStringLiteral("Kept-Pass1"));
    addProject(QStringLiteral("Changed"), QStringLiteral("/p/changed.vls"), QStringLiteral("exists-1.kap"),
               QStringLiteral("1"), stored);
    addProject(QStringLiteral("Untouched"), QStringLiteral("/p/untouched.vls"), QStringLiteral("exists-2.kap"),
               QStringLiteral("1"), stored);
    DVDatabase entry;
    ASSERT_TRUE(logon(entry));
    entry.getYLProjects();
    entry.saveLoginInfo(QStringLiteral("/P/CHANGED.VLS"), QStringLiteral("batch"), QStringLiteral("New-Pass1"));
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(entry.save());
        EXPECT_EQ(recordField(QStringLiteral("Changed"), QStringLiteral("YLUsername")), QStringLiteral("batch"));
        EXPECT_EQ(cipher.decryptPassword(recordField(QStringLiteral("Changed"), QStringLiteral("YLPassword"))),
                  QStringLiteral("New-Pass1"));
        EXPECT_EQ(recordField(QStringLiteral("Untouched"), QStringLiteral("YLPassword")), stored);
    }
    entry.clearLoginInfo(QStringLiteral("/p/changed.vls"));
    EXPECT_TRUE(entry.save());
    EXPECT_EQ(recordField(QStringLiteral("Changed"), QStringLiteral("YLUsername")), QString());
    EXPECT_EQ(recordField(QStringLiteral("Changed"), QStringLiteral("YLPassword")), QString());
}

TEST_P(DVDatabaseOnTheTracker, SaveSortsTheTrackersErrors) {
    addProject(QStringLiteral("First"), QStringLiteral("/p/first.vls"), QStringLiteral("exists-1.kap"), QStringLiteral("1"));
    DVDatabase entry;
    EXPECT_EQ(raised([&] { entry.save(); }).number(), kBase);  // no session
    ASSERT_TRUE(logon(entry));
    entry.getYLProjects();
    entry.saveLoginInfo(QStringLiteral("/p/first.vls"), QStringLiteral("u1"), QStringLiteral("P-1"));
    const struct {
        int32_t trackerError;
        int32_t raisedNumber;  // 0: save answers, see `result`
        bool result;
    } cases[] = {
        {18028, 0, true},  // the record cannot be fetched: skipped
        {19002, 0, true},
        {14012, kBase | 22016, false},
        {22015, kBase | 22015, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trackerError);
        DovrelFaults::instance().clear();
        DovrelFaults::instance().raiseAt(c.trackerError >= 18000 ? QStringLiteral("GetEntity") : QStringLiteral("Commit"),
                                         1, c.trackerError);
        if (c.raisedNumber) {
            const com::Error e = raised([&] { entry.save(); });
            EXPECT_EQ(e.number(), c.raisedNumber);
            EXPECT_EQ(e.source(), QStringLiteral("VlReqRefreshReader.DVDatabase.save"));
        } else {
            EXPECT_EQ(entry.save(), c.result);
        }
        EXPECT_EQ(recordField(QStringLiteral("First"), QStringLiteral("YLUsername")), QStringLiteral("stored-user"));
    }
    // Changed by another session since it was read: the edit is abandoned, false.
    DovrelFaults::instance().clear();
    DovrelFaults::instance().setCommitRefused(true);
    EXPECT_FALSE(entry.save());
    DovrelFaults::instance().setCommitRefused(false);
    EXPECT_TRUE(entry.save());
    EXPECT_EQ(recordField(QStringLiteral("First"), QStringLiteral("YLUsername")), QStringLiteral("u1"));
}

TEST_P(DVDatabaseOnTheTracker, TheSchemaCheck) {
    const auto session = tracker.logon();
    const struct {
        const char* repository;  // nullptr: not installed
        const char* veltra;
        bool passes;
    } cases[] = {
        {"1.0", "1.6", true}, {"1.0", "1.5", false}, {"1.0", "2.0", true}, {"1.0", "1.10", true},
        {"0.9", "2.0", false}, {"1.0", "1.6 beta 2", true}, {nullptr, "0.6", true}, {nullptr, nullptr, true},
        {"1.0", "2", false},  // no point: 0.0, not the previous package's text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.repository ? c.repository : "-") + " " + (c.veltra ? c.veltra : "-"));
        tracker.store().database().run(QStringLiteral("DELETE FROM DV_PACKAGE"));
        if (c.repository)
            tracker.store().addPackage({QStringLiteral("Repository"), QString::fromLatin1(c.repository)});
        if (c.veltra)
            tracker.store().addPackage({QStringLiteral("Veltra"), QString::fromLatin1(c.veltra)});
        tracker.store().addPackage({QStringLiteral("veltra"), QStringLiteral("0.1")});  // other letter case: passed over
        EXPECT_EQ(dovrelutil::testDVDatabaseCompliance(session), c.passes);
    }
}

INSTANTIATE_TEST_SUITE_P(, DVDatabaseOnTheTracker, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace refresh::reader
