// PlexorUpgrade on the sample project, the tracker stand-in and the real integration engine,
// both engines: old links turned into proxy records and stored links (both sides read back,
// a second run changing nothing), the logon dialog's Cancel and close box, a GUID held twice,
// and bad administration project and project files; the help of the real program.
#include "compliance.h"
#include "program.h"
#include "upgrade.h"
#include "upgradefixture_test.h"
#include "upgrademodule.h"

#include "dovrel/admin/heskrepository.h"
#include "dovrel/dovrelapplication.h"
#include "dovrel/dovrelentity.h"
#include "dovrel/dovrelsession.h"
#include "dovrel/logonwindow.h"
#include "repository/model/attrvalue.h"
#include "dovrel/testing/screenshotpath.h"
#include "dovrel/trackerschema.h"
#include "repository/database/database.h"
#include "testing/runscript.h"
#include "testing/scopedenvironment.h"
#include "testing/testenvironment.h"
#include "repository/model/application.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "ui/form.h"
#include "win/process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace plexorupgrade::testing {
namespace {

using plexorintegration::testing::kAdminName;
using repository::Engine;
namespace trackerschema = dovrel::trackerschema;

const QString kList = QStringLiteral("Requirements_List");
const QString kGuid = QStringLiteral("Req_GUID");

// Adds to the base fixture's change requests three situations: a defect with two old records that
// lead to a requirement and one that does not, a defect of a project the tracker has no record of,
// and a defect of a project the tracker knows but the administration file does not list.
class UpgradeRun : public UpgradeOnTheSample {
protected:
    void SetUp() override {
        UpgradeOnTheSample::SetUp();
        old1 = oldRecordOf("FEAT1");
        // No requirement of the sample has this key, so the upgrade can find nothing for the
        // record. It stands between the two good entries, which shows that dropping it keeps the
        // order of its neighbours.
        gone = oldRecord(999999);
        old2 = oldRecordOf("FEAT2");
        setOldList(trackerschema::kDefect, ids[0], {old1, gone, old2});
        unknownOld = oldRecord(999998);
        // No "repoproject" record of this name is made, unlike for the next defect, whose project
        // has one but is never opened.
        unknownProject = changeRequest(trackerschema::kDefect, QStringLiteral("Unknown Project"), {unknownOld});
        dovrel::testing::commitRecord(*session, QStringLiteral("repoproject"),
                                      {{"Name", QStringLiteral("Unopened Project")}, {"QK_Repo", QStringLiteral("U")}});
        unopenedOld = oldRecord(999997);
        unopenedProject = changeRequest(trackerschema::kDefect, QStringLiteral("Unopened Project"), {unopenedOld});
    }
    // The link list of a requirement as a fresh project object reads it.
    QString linkList(const char* tag) {
        // Opening the project anew makes the text come from the database and not from an object
        // that an earlier call has already filled.
        const auto fresh = sample.open();
        return com::getProperty(*fresh->getRequirement(keyOf(tag), 1)->attrValue(QStringLiteral("Defect"), 4), u"Text").toString();
    }
    // What a run may change, read from other sessions.
    QStringList state() {
        // The values are gathered in a fixed order, so two states can be compared as whole lists.
        // A deleted record does not break this: it reads as a text that starts with "<" and is
        // compared like any other value.
        QStringList values;
        for (const QString& id : {ids[0], unknownProject, unopenedProject})
            values << recordText(trackerschema::kDefect, id, kList);
        for (const QString& old : {old1, gone, old2, unknownOld, unopenedOld})
            values << recordText(trackerschema::kRequirement, old, kGuid);
        values << linkList("FEAT1") << linkList("FEAT2");
        return values;
    }

    QString old1, gone, old2, unknownOld, unknownProject, unopenedOld, unopenedProject;
};

// Follows one run from both sides and then repeats it. The defect's list goes from old1, gone,
// old2 to old1, old2: the old records keep their dbid and become the proxies by receiving the
// GUID, while the one without a requirement is deleted.
TEST_P(UpgradeRun, OldLinksBecomeProxiesAndStoredLinksAndASecondRunChangesNothing) {
    // A list of the current form already: a proxy without "Req_ID".
    const QString current = dovrel::testing::fieldText(
        *dovrel::testing::commitRecord(*session, trackerschema::kRequirement, {{"Req_GUID", requirement("FEAT3")->guid()}}),
        QStringLiteral("dbid"));
    // The upgrade has nothing to rewrite in this list, but the link is still missing on the
    // requirement side and has to be stored there.
    setOldList(trackerschema::kDefect, ids[2], {current});
    // The windows open inside runUpgrade, so the answers are set up before it, and again before
    // the second run.
    answerLogons();
    ASSERT_EQ(runUpgrade({adminFile}), 0) << console.toStdString();
    // Each upgraded record is announced on a line of its own with its id, and the closing text
    // comes last.
    EXPECT_TRUE(console.contains(text(22106) + ids[0] + QStringLiteral("\r\n"))) << console.toStdString();
    EXPECT_TRUE(console.endsWith(text(22104)));
    // The change-request side: the found entries' records are the proxies, the other is gone.
    EXPECT_EQ(recordText(trackerschema::kDefect, ids[0], kList), old1 + u'\n' + old2);
    EXPECT_EQ(recordText(trackerschema::kRequirement, old1, kGuid), requirement("FEAT1")->guid());
    EXPECT_EQ(recordText(trackerschema::kRequirement, old2, kGuid), requirement("FEAT2")->guid());
    // The deleted record is recognised by the "<" at the start of what is read in place of its
    // dbid.
    EXPECT_TRUE(recordText(trackerschema::kRequirement, gone, QStringLiteral("dbid")).startsWith(u'<'));
    // The records of an unknown and of an unopened project, and their old records, stay.
    EXPECT_EQ(recordText(trackerschema::kDefect, unknownProject, kList), unknownOld);
    EXPECT_EQ(recordText(trackerschema::kDefect, unopenedProject, kList), unopenedOld);
    EXPECT_EQ(recordText(trackerschema::kRequirement, unknownOld, QStringLiteral("dbid")), unknownOld);
    EXPECT_EQ(recordText(trackerschema::kRequirement, unopenedOld, QStringLiteral("dbid")), unopenedOld);
    // The requirement side.
    EXPECT_EQ(linkList("FEAT1"), ids[0]);
    EXPECT_EQ(linkList("FEAT2"), ids[0]);
    EXPECT_EQ(recordText(trackerschema::kDefect, ids[2], kList), current);
    // The list is split at the commas because a plain text search would also accept an id that is
    // only the beginning of a longer one.
    EXPECT_TRUE(linkList("FEAT3").split(u',').contains(ids[2])) << linkList("FEAT3").toStdString();  // beside the sample's own

    // Taken after the first run, so the comparison covers proxies, lists and stored links at once.
    // A second run that added a link again or dropped an entry would show up here.
    const QStringList after = state();
    answerLogons();
    ASSERT_EQ(runUpgrade({adminFile}), 0) << console.toStdString();
    EXPECT_EQ(state(), after);
}

// When ids[0] is upgraded, old1 receives the GUID of FEAT1. The record made here can then no
// longer take it, so the list of ids[1] changes from this record to old1, the record itself is
// deleted, and FEAT1 ends with both defects in its link list.
TEST_P(UpgradeRun, TwoOldRecordsOfOneRequirementShareItsProxy) {
    const QString again = oldRecordOf("FEAT1");  // the same Req_ID as old1
    setOldList(trackerschema::kDefect, ids[1], {again});
    answerLogons();
    ASSERT_EQ(runUpgrade({adminFile}), 0) << console.toStdString();
    EXPECT_EQ(recordText(trackerschema::kDefect, ids[0], kList), old1 + u'\n' + old2);
    EXPECT_EQ(recordText(trackerschema::kDefect, ids[1], kList), old1);  // the tracker kept the GUID unique
    EXPECT_TRUE(recordText(trackerschema::kRequirement, again, QStringLiteral("dbid")).startsWith(u'<'));
    EXPECT_EQ(linkList("FEAT1"), ids[0] + u',' + ids[1]);
}

TEST_P(UpgradeRun, CancelOrTheCloseBoxEndsWith22009BeforeAnyRecordChanges) {
    // One state serves both rounds, since neither may change anything.
    const QStringList before = state();
    for (const bool closeBox : {false, true}) {
        // The tracker logon succeeds in both rounds; it is the second window, the one of the
        // requirement project, that is refused.
        answerTrackerLogon();
        harness.whenShown(QStringLiteral("YLLogon"), [this, closeBox](ui::Form& form) {
            EXPECT_EQ(form.caption(), text(22201) + kAdminName);
            // A user name is typed before Cancel, so the round also shows that a filled form is
            // not taken as a logon.
            if (!closeBox) {
                EXPECT_TRUE(ui::testing::Harness::screenshot(form, dovrel::testing::screenshotPath(QStringLiteral("upgrade-logon.png"))));
                harness.type(form, QStringLiteral("txtUserName"), QStringLiteral("admin"));
                harness.click(form, QStringLiteral("cmdCancel"));
            } else {
                form.close();
            }
        });
        // Set up before the run, because the box appears inside runUpgrade and would otherwise
        // find no answer. The expected text is only part of the box, which begins with the error
        // number.
        harness.answerNextMessageBox(1, text(22009));
        EXPECT_EQ(runUpgrade({adminFile}), 1);
        EXPECT_EQ(state(), before);
    }
}

// Checks the lookup twice: by calling dvGetRequirementProxy directly, where the error can be
// examined, and through a whole run, where the engine meets the double GUID before that method
// does.
TEST_P(UpgradeRun, AGuidHeldByTwoRecordsStopsWith22016) {
    // Two old records of one requirement that both carry its GUID already (a database from
    // before "Req_GUID" was unique: the stand-in refuses a second one, so its key goes).
    const QString guid = requirement("FEAT3")->guid();
    const QString first = oldRecord(keyOf("FEAT3"), guid);
    // This has to happen between the two records: the first one enters the GUID among the unique
    // values, and only without that row can the second one be stored with it.
    tracker.store().database().run(QStringLiteral("DELETE FROM DV_UNIQUE WHERE VAL = ?"), {guid});
    const QString second = oldRecord(keyOf("FEAT3"), guid);
    Upgrade upgrade({[](const QString&) { return true; }, [] {}, [](const QString&) {}});
    com::Ptr<com::Dispatchable> proxy;
    QString dbId;
    try {
        upgrade.dvGetRequirementProxy(com::Ptr<com::Dispatchable>(session), guid, proxy, dbId);
        // Reached only if the call returns normally, so a lookup that accepts two holders fails
        // the test.
        ADD_FAILURE() << "no error";
    } catch (const com::Error& error) {
        // The error number carries the object error base in its upper half, so the plain 22016 is
        // combined with it before comparing.
        EXPECT_EQ(error.number(), 22016 | com::kObjectErrorBase);
        EXPECT_TRUE(error.source().startsWith(QStringLiteral("PlexorUpgrade.Setup.DVGetRequirementProxy")));
    }
    // In a run the engine finds the two proxies first: its message, and the record stays.
    setOldList(trackerschema::kDefect, ids[1], {first, second});
    answerLogons();
    harness.answerNextMessageBox(1);
    EXPECT_EQ(runUpgrade({adminFile}), 0);
    EXPECT_EQ(recordText(trackerschema::kDefect, ids[1], kList), first + u'\n' + second);
}

TEST_P(UpgradeRun, BadFilesAreNamedAndNothingIsWritten) {
    // Gives back the path only, so each bad file is described by its name and bytes. A short write
    // would leave a different bad file than intended and is therefore checked.
    const auto file = [this](const char* name, const QByteArray& content) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly) && out.write(content) == content.size());
        return path;
    };
    const QString empty = file("empty file.adm", {});
    // The section header is never closed, and a control character follows the key.
    const QString malformed = file("malformed.adm", "[Project\nName\x01\n");
    const QStringList before = state();
    // showError puts the full error number, with the short one in brackets, before the
    // description. The full number is the object error base plus the short one: -2147221504 +
    // 22009 = -2147199495.
    const QString box22009 = QStringLiteral("-2147199495 (22009): ") + text(22009);
    // A missing file is named as missing before anything is opened.
    const QString missing = folder.filePath(QStringLiteral("missing.adm"));
    dovrel::admin::HeskFaults::instance().clear();  // what earlier tests of the process opened
    harness.answerNextMessageBox(
        1, QStringLiteral("-2147199486 (22018): The administration project file does not exist; nothing was changed.\r\n") + missing);
    EXPECT_EQ(runUpgrade({missing}), 1);
    EXPECT_TRUE(dovrel::admin::HeskFaults::instance().accessFlags().empty());
    EXPECT_EQ(state(), before);
    for (const QString& path : {empty, malformed}) {
        // The recorded flags belong to one object for the whole process, so they are cleared in
        // each round to leave just the openings of this path.
        dovrel::admin::HeskFaults::instance().clear();
        harness.answerNextMessageBox(1, box22009 + QStringLiteral("\r\n") + path);
        EXPECT_EQ(runUpgrade({path}), 1) << path.toStdString();
        EXPECT_EQ(dovrel::admin::HeskFaults::instance().accessFlags(), (std::vector<int32_t>{1, 0}));  // opened twice
        EXPECT_EQ(state(), before);
    }
    // The administration repository refusing the project (0x80040210) is a failed logon too.
    dovrel::admin::HeskFaults::instance().setOpenProjectAnswer(dovrel::admin::HeskFaults::kRefused);
    // Here no path is expected after the message, unlike for the unreadable files above.
    harness.answerNextMessageBox(1, box22009);
    EXPECT_EQ(runUpgrade({adminFile}), 1);
    // The refusal would stay in force for the cases below, which need the administration file to
    // open normally.
    dovrel::admin::HeskFaults::instance().clear();
    EXPECT_EQ(state(), before);
    const QString emptyVls = file("empty project.vls", {});
    const QString malformedVls = file("malformed.vls", "not a project file");
    for (const QString& path : {folder.filePath(QStringLiteral("missing.vls")), emptyVls, malformedVls}) {
        // From here the administration file itself is good and points to a bad project file, so
        // the run gets further: the logons are answered and the failure comes when the project is
        // opened. The box has to name the project file.
        dovrel::admin::HeskProject::writeRepositoryProjects(adminFile, {{kAdminName, path}});
        answerLogons(1);
        harness.answerNextMessageBox(1, QFileInfo(path).fileName());
        EXPECT_EQ(runUpgrade({adminFile}), 1) << path.toStdString();
        EXPECT_EQ(state(), before);
    }
}

TEST_P(UpgradeRun, Arguments) {
    const QString box22007 = QStringLiteral("-2147199497 (22007): ") + text(22007);
    // No argument, two arguments, and two of which the first is empty: each fails the test for
    // exactly one argument.
    for (const QStringList& arguments : {QStringList{}, QStringList{adminFile, adminFile}, QStringList{QString(), adminFile}}) {
        harness.answerNextMessageBox(1, box22007);
        EXPECT_EQ(runUpgrade(arguments), 1);
    }
    // Help is recognised in any case of letters and before the arguments are counted, so a file
    // name after it does no harm.
    for (const QStringList& arguments : {QStringList{QStringLiteral("HELP"), adminFile}, QStringList{QStringLiteral("/?")}}) {
        EXPECT_EQ(runUpgrade(arguments), 0);
        EXPECT_EQ(console, helpText());
    }
    // The real program: the help on standard output, no wait on a pipe.
    const win::ProcessResult result = win::runProcess(QStringLiteral(VL_PLEXORUPGRADE_PATH), {QStringLiteral("help")});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(QString::fromLatin1(result.standardOutput), helpText());

    // Without a display: the help still runs; the upgrade, whose logons are windows, says so.
    testing_env::ScopedEnvironment session;
    // Applies to the processes started from here on, which take over this environment; the one
    // above still ran with the display.
    session.withoutDisplay();
    const win::ProcessResult help = win::runProcess(QStringLiteral(VL_PLEXORUPGRADE_PATH), {QStringLiteral("help")});
    EXPECT_EQ(help.exitCode, 0) << help.standardError.constData();
    EXPECT_EQ(QString::fromLatin1(help.standardOutput), helpText());
    const QStringList before = state();
    // The file exists, so the check for it passes and the missing display is what stops the run.
    const win::ProcessResult upgrade = win::runProcess(QStringLiteral(VL_PLEXORUPGRADE_PATH), {adminFile});
    EXPECT_EQ(upgrade.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(upgrade.standardError),
              QStringLiteral("-2147199487 (22017): ") + text(22017) + u'\n');
    EXPECT_EQ(state(), before);
    // The file is checked before the display, so even without a display the missing file is the
    // error reported.
    const QString missing = folder.filePath(QStringLiteral("no such file.adm"));
    const win::ProcessResult absent = win::runProcess(QStringLiteral(VL_PLEXORUPGRADE_PATH), {missing});
    EXPECT_EQ(absent.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(absent.standardError),
              QStringLiteral("-2147199486 (22018): The administration project file does not exist; nothing was changed.\r\n") + missing
                  + u'\n');
}

TEST_P(UpgradeRun, ThePackageRevisionsTheUpgradeNeeds) {
    // A null repository stands for a database without any package rows, not for an empty revision.
    struct Case {
        const char* repository;
        const char* veltra;
        bool compliant;
    };
    // The limits lie between the neighbours: Repository 0.2 passes and 0.1 fails, Veltra 1.3
    // passes and 1.2 fails. A revision of three parts or one that is no number fails, even where
    // its beginning would do, and a database without packages passes.
    const Case cases[] = {{"2.1", "2.0", true},  {"0.2", "1.3", true},  {"0.1", "2.0", false}, {"2.1", "1.2", false},
                          {"2.1", "1.3.1", false}, {"2.1", "new", false}, {nullptr, nullptr, true}};
    repository::Database& db = tracker.store().database();
    for (const Case& c : cases) {
        // This case has to stay last, because the updates of the others change existing rows and
        // would find none after the deletion.
        if (!c.repository) {
            db.run(QStringLiteral("DELETE FROM DV_PACKAGE"));
        } else {
            db.run(QStringLiteral("UPDATE DV_PACKAGE SET REVISION = ? WHERE NAME = 'Repository'"), {QString::fromLatin1(c.repository)});
            db.run(QStringLiteral("UPDATE DV_PACKAGE SET REVISION = ? WHERE NAME = 'Veltra'"), {QString::fromLatin1(c.veltra)});
        }
        EXPECT_EQ(testDVDatabaseCompliance(com::Ptr<com::Dispatchable>(session)), c.compliant)
            << (c.repository ? c.repository : "none") << " " << (c.veltra ? c.veltra : "");
    }
    // A run on a database that fails it stops with 22008 before anything changes.
    db.run(QStringLiteral("INSERT INTO DV_PACKAGE (NAME, REVISION) VALUES ('Veltra', '1.2')"));
    const QStringList before = state();
    // Only the tracker logon is answered, as the run stops before a requirement project is opened.
    answerTrackerLogon();
    harness.answerNextMessageBox(1, text(22008));
    EXPECT_EQ(runUpgrade({adminFile}), 1);
    EXPECT_EQ(state(), before);
}

// Runs every test of the suite once per engine, with the engine's label in the test's name.
INSTANTIATE_TEST_SUITE_P(, UpgradeRun, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

// As a user runs it: the run script on a fresh sample with its tracker and old-form links, from
// the build's programs, the logon windows answered by the run's driver; the upgraded links read
// back from the sample project; then a missing administration project file named.
TEST(PlexorUpgradeProgram, TheRunUpgradesTheSampleLinksAndAMissingFileIsNamed) {
    const QString run = QDir(testing_env::processFolder()).filePath(QStringLiteral("plexorupgrade-run"));
    const win::ProcessResult script =
        testing_env::runScript(QStringLiteral(VL_SOURCE_DIR), QStringLiteral(VL_BUILD_DIR), QStringLiteral("PlexorUpgrade"), run);
    // Everything below reads what the script left behind, so a failed script ends the test here
    // with its output.
    ASSERT_EQ(script.exitCode, 0) << script.standardError.constData() << script.standardOutput.constData();
    QFile report(run + QStringLiteral("/PlexorUpgrade.txt"));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(report.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("The upgrade is complete."))) << text.toStdString();
    const qsizetype at = text.indexOf(QStringLiteral("Record "));
    ASSERT_GE(at, 0) << text.toStdString();
    // The id follows the seven characters of "Record " and ends at the carriage return: "Record
    // X12" and a line end give "X12".
    const QString firstDefect = text.mid(at + 7).section(u'\r', 0, 0);

    testing_env::ScopedEnvironment session;
    // Points this process to the registry and data folders of the run before anything is opened,
    // so the project and the tracker are found where the script put them.
    session.withoutDisplay()
        .set("VL_REGISTRY_DIR", (run + QStringLiteral("/registry")).toUtf8())
        .set("XDG_DATA_HOME", (run + QStringLiteral("/data")).toUtf8())
        .set("XDG_CONFIG_HOME", (run + QStringLiteral("/config")).toUtf8())
        .set("QT_QPA_PLATFORM", "offscreen");
    QStringList guids;
    {
        const auto application = com::makeObject<repository::Application>();
        const auto project = application->openProject(run + QStringLiteral("/sample/Sample.vls"), 1, QStringLiteral("admin"),
                                                      QString(), 1, 2);
        // The GUIDs are collected in this order because the tracker's list is compared with them
        // entry by entry.
        for (const char* tag : {"FEAT1", "FEAT2"}) {
            const auto requirement = project->getRequirement(QString::fromLatin1(tag), 2);  // by tag
            EXPECT_EQ(com::getProperty(*requirement->attrValue(QStringLiteral("Defect"), 4), u"Text").toString(), firstDefect) << tag;
            guids << requirement->guid();
        }
        project->closeProject();
    }
    // The tracker side: the defect's old records are the requirements' proxies now.
    auto logon = dovrel::DovrelApplication::tryLogon(QStringLiteral("SampleSet"),
                                                      {QStringLiteral("alice"), QStringLiteral("alice-tracker"), QStringLiteral("CQ")});
    // tryLogon gives either a session or something else, and std::get throws on the wrong one, so
    // the kind is asserted first.
    ASSERT_TRUE(std::holds_alternative<com::Ptr<dovrel::DovrelSession>>(logon));
    const auto tracker = std::get<com::Ptr<dovrel::DovrelSession>>(logon);
    QStringList proxies;
    // The list holds dbids, which are read as numbers to fetch the records. Equal lists then prove
    // that each proxy carries the right GUID and that the order survived.
    for (const QString& dbid : tracker->getEntity(trackerschema::kDefect, firstDefect)->values(QStringLiteral("Requirements_List")))
        proxies << dovrel::testing::fieldText(*tracker->getEntityByNumber(trackerschema::kRequirement, dbid.toInt()),
                                              QStringLiteral("Req_GUID"));
    EXPECT_EQ(proxies, guids);

    const QString missing = run + QStringLiteral("/sample/Missing.adm");
    win::ProcessOptions options;
    // The driver gets the tracker password on standard input, while the two user names are
    // arguments.
    options.standardInput = "alice-tracker\n";
    const win::ProcessResult absent = win::runProcess(QStringLiteral(VL_BUILD_DIR "/bin/plexorupgrade_run"),
                                                      {missing, QStringLiteral("alice"), QStringLiteral("admin")}, options);
    EXPECT_EQ(absent.exitCode, 1);
    // The driver prints the error on one line, with a space before the path where the message box
    // has a line break.
    EXPECT_TRUE(QString::fromUtf8(absent.standardError)
                    .contains(QStringLiteral("-2147199486 (22018): The administration project file does not exist; nothing was changed. ") +
                              missing))
        << absent.standardError.constData();
}

}  // namespace
}  // namespace plexorupgrade::testing
