// The real VlReqRefreshProcessor program on the tracker stand-in and the sample project, both
// engines: the refresh of the usable linked project through the real engine, the order of the
// log records, the command lines, and bad input (exit codes, nothing written).
#include "refresh/reader/application.h"

#include "featuresetup_testing.h"

#include "com/activation.h"
#include "dovrel/dovrelentity.h"
#include "dovrel/testing/trackerfixture.h"
#include "notification/shared/programfolders.h"
#include "testing/scopedenvironment.h"
#include "dovrel/testing/trackertest.h"
#include "dovrel/trackerschema.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/testing/testdatabases.h"
#include "testing/keyinstallation.h"
#include "testing/regsvr.h"
#include "testing/testmodule.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>

namespace refresh::processor {
namespace {

using dovrel::testing::TrackerFixture;
using repository::Engine;

// A file that can't be opened reads as empty, so a search for text in a missing log fails as an
// expectation and needs no check of its own.
QByteArray readFile(const QString& path) {
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Runs the built program as a child process against a tracker and a sample project on the engine
// given by the parameter. The tests talk to it through the environment, the settings file and the
// tracker records, and judge it by exit code, standard error and logs.
class ProcessorRun : public dovrel::testing::TrackerTest<::testing::TestWithParam<Engine>> {
protected:
    // Registration is needed once for the whole suite. The test that unregisters the integration
    // library must therefore register it again itself.
    static void SetUpTestSuite() {
        // The engine reads the tracker schema's names from its texts: no echo here.
        qunsetenv("VL_RESOURCE_ECHO");
        common::testing::registerComponents();
        for (const char* library : {VL_DOVREL_LIBRARY, VL_PLEXORINTEGRATION_LIBRARY, VL_PLEXORLINKSTORAGE_LIBRARY,
                                    VL_KADMINSERVER_LIBRARY})
            ASSERT_EQ(testing_env::regsvr({QString::fromUtf8(library)}), 0) << library;
    }
    void SetUp() override {
        TrackerTest::SetUp();
        // The default log goes to the user's state folder: one of this test's own.
        state.set("XDG_STATE_HOME", m_dir.filePath(QStringLiteral("state")).toUtf8());
        // DVIRefresh.xml in a settings folder of this test's own.
        state.set("VL_SETTINGS_DIR", m_dir.path().toUtf8());
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString program() const { return QStringLiteral(VL_PROCESSOR_PATH); }
    QString settingsFile() const { return path(QStringLiteral("DVIRefresh.xml")); }
    // Worked out from this process's environment, which the child inherits, so both arrive at the
    // same file. It is valid just after SetUp has set the state folder.
    QString defaultLog() const {
        return notification::stateFolder(QStringLiteral("VlReqRefreshProcessor")) + QStringLiteral("/_refreshprocessor.log");
    }

    // Commits an active project record to the tracker. An empty `user` gives a project the
    // processor passes over, and a `vlsPath` that doesn't exist gives one it reports as invalid.
    void link(const QString& name, const QString& vlsPath, const QString& user) {
        const QString admin = path(name + QStringLiteral(".kap"));
        // An empty file is enough here: the record needs an administration path that exists.
        QFile(admin).open(QIODevice::WriteOnly);
        dovrel::testing::commitRecord(*tracker.logon(), dovrel::trackerschema::kRepositoryProject,
                                      {{"Name", name},
                                       {"YLProjectPath", vlsPath},
                                       {"KA_Project_Path", admin},
                                       {"is_active", QStringLiteral("1")},
                                       {"YLUsername", user}});
    }
    // DVIRefresh.xml with the tracker database's logon, as the configuration tool saves it.
    void storeSettings(const QString& password = TrackerFixture::kPassword, const QString& db = TrackerFixture::kDatabase) {
        // The logon always uses the fixture's valid data; the password and database name asked for
        // are put in afterwards. This way an entry can be stored that the tracker will refuse when
        // the program uses it.
        reader::DVDatabase entry;
        QString d = TrackerFixture::kDatabase, s = TrackerFixture::kSet, u = QStringLiteral("alice"),
                p = TrackerFixture::kPassword;
        ASSERT_TRUE(entry.logonToDB(d, s, u, p, true));
        entry.setPassword(password);
        entry.setDbName(db);
        // With a log of its own in the entry, reports written after the lookup can be told from
        // those in the default log.
        entry.schedule().storeLogFile(log);
        com::makeObject<reader::DVDatabases>(m_dir.path())->saveDVDatabase(entry);
    }
    // Gives the program's exit code, or -1 if it crashed or was killed, which can't be confused
    // with a code of its own. Standard error is kept for the test to look at.
    int run(const QStringList& arguments) {
        QProcess process;
        process.start(program(), arguments);
        EXPECT_TRUE(process.waitForFinished(120000));
        standardError = QString::fromUtf8(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    common::testing::KeyInstallation keys;
    QTemporaryDir m_dir;
    testing_env::ScopedEnvironment state;
    QString standardError;
    TrackerFixture tracker{GetParam()};
    repository::testing::SampleModel sample{GetParam()};
    // Initialised from m_dir, so it must stay declared after it.
    const QString log = m_dir.filePath(QStringLiteral("refresh.log"));
};

TEST_P(ProcessorRun, RefreshesTheUsableProjectAndLogsInOrder) {
    // One project of each kind the loop tells apart: usable, without a user name, and with a
    // project file that doesn't exist.
    link(QStringLiteral("Enabled"), sample.mainPath(), QStringLiteral("admin"));
    link(QStringLiteral("NoUser"), sample.partnerPath(), QString());
    const QString gone = path(QStringLiteral("gone/Gone.vls"));
    link(QStringLiteral("Gone"), gone, QStringLiteral("admin"));
    storeSettings();
    // Kept to show below that the run leaves the settings file as it was, byte for byte.
    const QByteArray settings = readFile(settingsFile());

    // Extra blanks and other letter case find the entry.
    ASSERT_EQ(run({QStringLiteral("  testset "), QStringLiteral(" cq ")}), 0);
    const QString written = QString::fromUtf8(readFile(log));
    // A text that isn't found gives -1, so the first expectation together with the two strict
    // comparisons proves that all three records are there and in this order.
    const qsizetype start = written.indexOf(QStringLiteral("The refresh of the database CQ (schema repository TestSet) starts."));
    const qsizetype refreshed = written.indexOf(QStringLiteral("The project Enabled (") + sample.mainPath() + QStringLiteral(") was refreshed."));
    // The line break in front shows that the project's name begins a line of the record on invalid
    // projects.
    const qsizetype invalid = written.indexOf(QStringLiteral("\r\nGone: The project file ") + gone + QStringLiteral(" does not exist."));
    EXPECT_GE(start, 0) << written.toStdString();
    EXPECT_GT(refreshed, start);
    EXPECT_GT(invalid, refreshed);
    // The project without a user name leaves no trace, neither as refreshed nor as invalid.
    EXPECT_FALSE(written.contains(QStringLiteral("NoUser")));
    EXPECT_FALSE(written.contains(QStringLiteral("failed")));
    // The processor's own records in the short form: quote, CR LF, the date, CR LF, the text.
    for (const qsizetype at : {start, refreshed}) {
        // Going back from the text to the nearest quote finds the start of its record. What lies
        // between must be a line break, one line and a line break; a longer heading would have
        // further lines and fail the pattern.
        const qsizetype quote = written.lastIndexOf(u'"', at);
        ASSERT_GE(quote, 0);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\"\\r\\n[^\\r\\n]+\\r\\n$"))
                        .match(written.mid(quote, at - quote)).hasMatch())
            << written.mid(quote, at - quote + 40).toStdString();
    }
    EXPECT_EQ(readFile(settingsFile()), settings);
    // The entry was found and names its own log, so nothing was left for the default one.
    EXPECT_FALSE(QFile::exists(defaultLog()));
}

// Ctrl-C after the first project: the run ends before the next one, naming it, and fails.
TEST_P(ProcessorRun, AnInterruptedRunEndsBeforeTheNextProject) {
    // Both projects are usable, so nothing but the interruption can keep the second from being
    // refreshed.
    link(QStringLiteral("First"), sample.mainPath(), QStringLiteral("admin"));
    link(QStringLiteral("Second"), sample.partnerPath(), QStringLiteral("admin"));
    storeSettings();
    // The program signals itself after its first project, so the test doesn't depend on timing.
    state.set("VL_REFRESH_INTERRUPT_AFTER_PROJECTS", "1");
    EXPECT_EQ(run({QStringLiteral("TestSet"), QStringLiteral("CQ")}), 128 + SIGINT) << standardError.toStdString();
    const QString written = QString::fromUtf8(readFile(log));
    EXPECT_TRUE(written.contains(QStringLiteral("The project First (") + sample.mainPath() + QStringLiteral(") was refreshed.")))
        << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("The refresh of the database CQ (schema repository TestSet) was interrupted (signal 2) "
                                                "before the project Second (") +
                                 sample.partnerPath() + QStringLiteral("); the next run refreshes every project again.")))
        << written.toStdString();
    // The search respects letter case: the interruption record says "the project Second (" with a
    // small t, while a record of a refresh would begin with "The".
    EXPECT_FALSE(written.contains(QStringLiteral("The project Second (")));
}

// The sample tied to the tracker's administration project with the feature setup: a defect
// linked to FEAT1 in the tracker after the repository last saw the proxy reaches FEAT1's link
// list through the processor's run of the refresh tool.
TEST_P(ProcessorRun, AChangedTrackerRecordReachesItsRequirement) {
    const auto session = tracker.logon();
    plexorintegration::testing::associateSample(sample, tracker, *session, path(QStringLiteral("Sample.adm")),
                                                {{"is_active", QStringLiteral("1")}, {"YLUsername", QStringLiteral("admin")}});
    const auto project = sample.open();
    // Fetches the requirement from the project anew at each call, so that the checks below don't
    // read from an object obtained before the change.
    const auto feature = [&] {
        return project->getRequirement(sample.main().requirements.value(QStringLiteral("FEAT1")), 1);
    };
    QString error;
    ASSERT_TRUE(plexorintegration::testing::saveFeatureSetup(session, project, feature(), sample.mainPath(), error))
        << error.toStdString();
    // Two defects of the same administration project, D0 and D1. Their ids are the texts that
    // appear in the link lists on both sides.
    QStringList ids;
    for (int i = 0; i < 2; ++i)
        ids << dovrel::testing::fieldText(*dovrel::testing::commitRecord(*session, dovrel::trackerschema::kDefect,
                                                                          {{"Headline", QStringLiteral("D%1").arg(i)},
                                                                           {"RepoProject", plexorintegration::testing::kAdminName}}),
                                          QStringLiteral("id"));
    // FEAT1 linked to the first defect from the repository side: the proxy and the list agree.
    const auto feature1 = feature();
    const auto linkValue = feature1->attrValue(QStringLiteral("Defect"), 4);
    linkValue->setText(ids[0]);
    feature1->save();
    // Filled by the call below through the reference, hence declared empty here.
    com::Variant proxy;
    const com::Ptr<com::Dispatchable> storage = com::createObject(u"PlexorLinkStorage.DVLinkStorage");
    com::callMethod(*storage, u"CreateFromVeltra", com::Variant(session), com::Variant(linkValue), com::Variant::byRef(proxy),
                    QString());
    ASSERT_TRUE(proxy.toObject());
    // The key by which the session opens the same record again, this time from the tracker's side.
    const QString proxyKey = dovrel::testing::fieldText(*proxy.toObject(), QStringLiteral("dbid"));
    // The tracker then links the second defect to the proxy.
    const auto entity = session->getEntity(dovrel::trackerschema::kRequirement, proxyKey);
    // The record must be opened for change before a field is set, and validated before it is
    // committed. Both setFieldValue and validate answer with an empty text when there is no error.
    session->editEntity(entity, QStringLiteral("Modify"));
    // The tracker separates the ids by line breaks; the requirement's attribute, checked at the
    // end, separates them by commas.
    ASSERT_EQ(entity->setFieldValue(QStringLiteral("Defects_List"), com::Variant(ids[0] + QLatin1Char('\n') + ids[1])), QString());
    ASSERT_EQ(entity->validate(), QString());
    entity->commit();
    // The starting point: the repository still knows the first defect alone. Without this check,
    // the final one could pass without the run having done anything.
    ASSERT_EQ(feature()->attrValue(QStringLiteral("Defect"), 4)->text(), ids[0]);

    storeSettings();
    ASSERT_EQ(run({QStringLiteral("TestSet"), QStringLiteral("CQ")}), 0) << readFile(log).toStdString();
    // Both ids in the tracker's order, read back through a new fetch of the requirement.
    EXPECT_EQ(feature()->attrValue(QStringLiteral("Defect"), 4)->text(), ids[0] + QLatin1Char(',') + ids[1])
        << readFile(log).toStdString();
}

TEST_P(ProcessorRun, AFailedRunLogsItsReasonBesideTheFailure) {
    link(QStringLiteral("Enabled"), sample.mainPath(), QStringLiteral("admin"));
    const QString integration = QString::fromUtf8(VL_PLEXORINTEGRATION_LIBRARY);
    struct Case {
        const char* what;
        QString password;
        bool integrationRegistered;
        const char* reason;
    };
    // The two cases fail at different steps. A missing engine ends the run before the tracker
    // logon, so the valid password is never tried; a wrong password is met after the tool was
    // obtained.
    const Case cases[] = {
        {"logon refused", QStringLiteral("wrong"), true, "The user name or password is not valid."},
        {"no integration engine", TrackerFixture::kPassword, false, "The change-request integration engine is not available."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Records add up in the log, so the one of the previous case is removed; otherwise its
        // texts could satisfy the checks of this one.
        QFile::remove(log);
        storeSettings(c.password);
        if (!c.integrationRegistered) {
            ASSERT_EQ(testing_env::regsvr({QStringLiteral("-u"), integration}), 0);
        }
        const int exitCode = run({QStringLiteral("TestSet"), QStringLiteral("CQ")});
        // Registered again right after the run and ahead of the expectations, so that the tests
        // that follow find the engine.
        if (!c.integrationRegistered) {
            ASSERT_EQ(testing_env::regsvr({integration}), 0);
        }
        EXPECT_EQ(exitCode, 1);
        const QString written = QString::fromUtf8(readFile(log));
        EXPECT_TRUE(written.contains(QStringLiteral("The refresh of the database CQ (schema repository TestSet) starts.")));
        // The closing quote ends the record, so the reason must be the last thing in the log, on
        // the same line as the failure.
        EXPECT_TRUE(written.trimmed().endsWith(
            QStringLiteral("The refresh of the database CQ (schema repository TestSet) failed. %1\"").arg(QLatin1String(c.reason))))
            << written.toStdString();
        EXPECT_FALSE(written.contains(QStringLiteral("was refreshed")));
    }
}

TEST_P(ProcessorRun, ANameWithBlanksFindsItsEntry) {
    // The settings are saved under a name the tracker doesn't have. Exit code 1 then shows that
    // the entry was found, since an unknown name would end with 2, and that the two last arguments
    // were put together to "My Database".
    storeSettings(TrackerFixture::kPassword, QStringLiteral("My Database"));
    // The tracker has no such database: the run fails, after finding the entry.
    EXPECT_EQ(run({QStringLiteral("TestSet"), QStringLiteral("My"), QStringLiteral("Database")}), 1);
    EXPECT_TRUE(readFile(log).contains("The refresh of the database My Database (schema repository TestSet) starts."));
}

TEST_P(ProcessorRun, BadInputNamesTheFileOrDatabaseAndWritesNothing) {
    // No settings file: named, not created.
    EXPECT_EQ(run({QStringLiteral("TestSet"), QStringLiteral("CQ")}), 2);
    EXPECT_FALSE(QFile::exists(settingsFile()));
    EXPECT_TRUE(readFile(defaultLog()).contains(("The refresh settings file " + settingsFile() + " does not exist").toUtf8()));

    // A file without content and one that breaks off inside a tag. Both exist, so they pass the
    // check for a missing file and fail when they are read.
    const QByteArray damaged[] = {"", "<DVDatabases><DVDatabase"};
    for (const QByteArray& content : damaged) {
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        EXPECT_EQ(run({QStringLiteral("TestSet"), QStringLiteral("CQ")}), 2);
        // An unreadable file is left exactly as found; the run neither repairs nor replaces it.
        EXPECT_EQ(readFile(settingsFile()), content);
        EXPECT_TRUE(readFile(defaultLog()).contains(("The refresh settings file " + settingsFile() + " could not be read: ").toUtf8()));
    }

    // The damaged file goes first, so that the entry is saved into a new file.
    QFile::remove(settingsFile());
    storeSettings();
    const QByteArray settings = readFile(settingsFile());
    EXPECT_EQ(run({QStringLiteral("TestSet"), QStringLiteral("Other")}), 2);
    EXPECT_TRUE(readFile(defaultLog()).contains("No refresh settings are stored for the database Other of the schema repository TestSet."));
    // Compared as a whole: main's line is all there is on standard error, as the record itself
    // reached the log. It names the default log because no entry was found to supply another.
    EXPECT_EQ(standardError, QStringLiteral("VlReqRefreshProcessor: the refresh of \"TestSet Other\" failed (exit code 2); the reason is in ")
                                 + defaultLog() + u'\n');
    // Without arguments the command line is empty, which gives the usage text and, as no entry
    // matches two empty names, the same exit code.
    EXPECT_EQ(run({}), 2);
    EXPECT_TRUE(readFile(defaultLog()).contains("Usage: VlReqRefreshProcessor <schema_repository_name> <db_name>"));
    EXPECT_EQ(readFile(settingsFile()), settings);
    // None of these runs got as far as an entry, so the log named in the settings was never begun.
    EXPECT_FALSE(QFile::exists(log));
}

// The tests run once on each engine, and the engine's label tells the two runs apart in the test
// names.
INSTANTIATE_TEST_SUITE_P(, ProcessorRun, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace refresh::processor
