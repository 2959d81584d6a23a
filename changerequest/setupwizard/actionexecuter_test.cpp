// The real console setup tool run for the wizard's actions on the sample project and the
// tracker stand-in, both engines, read back through the link storage's SetupStorage: a create,
// a modify whose create the tool refuses, a remove; the password only on standard input.
#include "actionexecuter.h"
#include "adminfixture_test.h"
#include "logfilewait.h"
#include "testclock_test.h"
#include "dviaction.h"
#include "sampleassociation_test.h"
#include "seftonadminterface.h"
#include "wizardmodule.h"

#include "setup.h"
#include "setupstorage.h"
#include "storedsetups_testing.h"
#include "ylsetup.h"

#include "dovrel/trackerschema.h"
#include "vb/collection.h"
#include "win/codepage.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace setupwizard {
namespace {

namespace ls = plexorlinkstorage;
using dovrel::testing::TrackerFixture;
using repository::Engine;

using Stored = plexorlinkstorage::testing::StoredEntry;

// Runs the real tool against a fresh sample project and tracker for each test, then compares the
// run's report with the log file and with the associations found in storage.
class ToolRuns : public testing::AdminFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        useSampleAndTracker();
    }
    // The tests vary ylHelp to tell creates apart: 20 marks the first association and 30 a
    // modified one, so the stored value shows which create wrote it.
    std::unique_ptr<DVIAction> create(int16_t ylHelp = 20) const {
        auto action = testing::defectAssociation(admin);
        action->setActionType(DVIAction::Create);
        action->setDVDialogTitle(QStringLiteral("Link requirements"));
        action->setHelpFile(QStringLiteral("dvi.hlp"));
        action->setYLHelpContext(ylHelp);
        return action;
    }
    std::vector<Stored> stored() const {
        // Reads through a session of bob, not the one the wizard's interface holds, so the entries
        // come from what the tool stored.
        return plexorlinkstorage::testing::storedEntries(tracker->logon(QStringLiteral("bob")));
    }
    QString logText() const {
        QFile file(logFile);
        // A log that cannot be opened reads as empty text, which lets the assertions print it
        // without a check.
        return file.open(QIODevice::ReadOnly) ? win::fromAnsi(file.readAll()) : QString();
    }

    // The folder belongs to the base class and is built before this member, so its path is ready
    // here.
    QString logFile = folder.filePath(QStringLiteral("Sample.261219.143005.dvisetup.log"));
};

TEST_P(ToolRuns, CreateStoresTheAssociationAndKeepsThePasswordOffTheCommandLine) {
    const auto action = create();
    const QStringList arguments = toolArguments(*action, admin);
    // A create has twenty values; index 18, between the database set and the repository user, is
    // the password's empty place.
    ASSERT_EQ(arguments.size(), 20);
    EXPECT_EQ(arguments.at(18), QString());
    const ActionRun run = executeAction(*action, logFile, admin);
    EXPECT_TRUE(run.exitedWithZero) << logText().toStdString();
    EXPECT_EQ(run.failure, QString());
    // The title is quoted because it holds a blank. The 0 at the end is the change-request help
    // context, which create() leaves alone.
    EXPECT_TRUE(run.parameterText.startsWith(QStringLiteral(" -c -f alice CQ Defect Requirements_List Defects_List KAProject Modify "
                                                            "\"Link requirements\" dvi.hlp 0 ")))
        << run.parameterText.toStdString();
    // The project name and path lie between the two pieces compared. The password's place shows as
    // "".
    EXPECT_TRUE(run.parameterText.endsWith(QStringLiteral(" FEAT Defect 20 TestSet \"\" admin -o ") + logFile)) << run.parameterText.toStdString();
    const std::vector<Stored> entries = stored();
    ASSERT_EQ(entries.size(), 1u);
    // The tool was given the prefix FEAT and the label Defect, while storage keeps GUIDs: equal
    // values show that it resolved both to the wizard's own type and attribute.
    EXPECT_EQ(entries[0].typeGuid, com::getProperty(*action->ylReqType(), u"GUID").toString());
    EXPECT_EQ(entries[0].attrGuid, com::getProperty(*action->ylAttr(), u"GUID").toString());
    EXPECT_EQ(entries[0].ylHelp, 20);
    // The tool's records are in the log file; the password is in neither the log, the
    // arguments nor the shown parameters.
    EXPECT_FALSE(logText().isEmpty());
    for (const QString& text : {logText(), arguments.join(u' '), run.parameterText})
        EXPECT_FALSE(text.contains(TrackerFixture::kPassword));
}

TEST_P(ToolRuns, AModifyWhoseCreateIsRefusedKeepsTheStoredAssociationAndARemoveDeletesIt) {
    ASSERT_TRUE(executeAction(*create(), logFile, admin).exitedWithZero) << logText().toStdString();
    const int32_t dbId = stored().at(0).dbId;

    // Type and database id are all that toolArguments takes from a remove action; the other values
    // come from the interface.
    DVIAction remove(admin);
    remove.setActionType(DVIAction::Remove);
    remove.setDBID(dbId);
    const auto changed = create(30);
    changed->setDVAction(QStringLiteral("NoSuchAction"));  // the tool refuses the create
    const auto [created, removed] = executeModify(remove, *changed, logFile, admin);
    EXPECT_FALSE(created.exitedWithZero);
    EXPECT_EQ(removed.parameterText, QString());  // never run
    std::vector<Stored> entries = stored();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].dbId, dbId);
    // Still 20 and not the 30 of the refused create.
    EXPECT_EQ(entries[0].ylHelp, 20);

    // The same remove succeeds when run directly, so above it was held back and not merely
    // ineffective.
    const ActionRun run = executeAction(remove, logFile, admin);
    EXPECT_TRUE(run.exitedWithZero) << logText().toStdString();
    // The id is filled in before the log file is appended, so a percent sign in the path cannot be
    // taken for a place marker.
    EXPECT_EQ(run.parameterText, QStringLiteral(" -r -f alice CQ %1 TestSet \"\" admin -o ").arg(dbId) + logFile);
    EXPECT_TRUE(stored().empty());
}

TEST_P(ToolRuns, AModifyOfTheSameAssociationKeepsItsRecordWithTheNewValues) {
    ASSERT_TRUE(executeAction(*create(), logFile, admin).exitedWithZero) << logText().toStdString();
    const int32_t dbId = stored().at(0).dbId;
    // Built from the same association as the create, so requirement type, record type and list
    // field agree; this is the condition under which executeModify leaves the remove out.
    const auto remove = create();
    remove->setActionType(DVIAction::Remove);
    remove->setDBID(dbId);
    const auto [created, removed] = executeModify(*remove, *create(30), logFile, admin);
    EXPECT_TRUE(created.exitedWithZero) << logText().toStdString();
    EXPECT_EQ(removed.parameterText, QString());  // the create rewrote the record: nothing to remove
    const std::vector<Stored> entries = stored();
    ASSERT_EQ(entries.size(), 1u);
    // The same id with the new help context shows that the record was changed in place and not
    // replaced.
    EXPECT_EQ(entries[0].dbId, dbId);
    EXPECT_EQ(entries[0].ylHelp, 30);
}

TEST_P(ToolRuns, ActionsThatCannotRunSayWhy) {
    // A new action is neither a create nor a remove, so it yields no arguments.
    DVIAction kept(admin);
    const ActionRun unchanged = executeAction(kept, logFile, admin);
    EXPECT_TRUE(unchanged.parameterText.startsWith(text(10051)));
    EXPECT_EQ(unchanged.failure, text(10050) + unchanged.parameterText);
    // No log file appears, because the tool was never started.
    EXPECT_FALSE(QFile::exists(logFile));

    const auto copy = copyActionForCreate(*create(25), admin);
    EXPECT_EQ(copy->actionType(), DVIAction::Create);
    EXPECT_EQ(copy->dbId(), -1);
    // 25 differs from the default 20, so equal vectors show that the help context was copied too.
    EXPECT_EQ(toolArguments(*copy, admin), toolArguments(*create(25), admin));

    // The action is complete and yields arguments, but this interface was not set up by the
    // fixture: the run fails at the start of the tool, with 10052 instead of 10050.
    SeftonAdmInterface noTool;
    const ActionRun missing = executeAction(*create(), logFile, noTool);
    EXPECT_FALSE(missing.exitedWithZero);
    EXPECT_TRUE(missing.failure.startsWith(text(10052))) << missing.failure.toStdString();
    EXPECT_TRUE(stored().empty());
}

TEST_P(ToolRuns, NonAsciiValuesAndQuotesReachTheToolAndComeBackFromItsLogWhole) {
    const QString user = QStringLiteral("j\u00FCrgen");
    // The password reaches the tool as ANSI bytes, the other values as arguments. The euro sign is
    // in Windows-1252 but not in Latin-1, so it tells these two encodings apart.
    const QString password = QStringLiteral("P\u00E4ssw\u00F6rd-\u20AC");
    // The tool logs on by itself with these credentials, so the user must exist in the tracker
    // before the run.
    dovrel::trackerschema::addUser(tracker->store(), user, password, true);
    admin.setDVUID(user);
    admin.setDVPWD(password);
    const auto action = create();
    // Holds quotes, blanks and an umlaut at once: it has to survive the quoting of the command
    // line and that of the log record.
    const QString helpFile = QStringLiteral("Hilfe \"DVI\" \u00DCbersicht.hlp");
    action->setHelpFile(helpFile);
    const QString logFolder = QStringLiteral("\u00DCbersicht");
    ASSERT_TRUE(QDir(folder.path()).mkpath(logFolder));
    logFile = folder.filePath(logFolder + QStringLiteral("/Sample.dvisetup.log"));
    const ActionRun run = executeAction(*action, logFile, admin);
    EXPECT_TRUE(run.exitedWithZero) << logText().toStdString();
    EXPECT_EQ(stored().size(), 1u);
    // The results box shows these fields: the message, then the setup with the help file whole.
    testing::TestClock clock;
    const std::optional<QStringList> fields = waitForLogFile(logFile, clock);
    ASSERT_TRUE(fields);
    // Quotes that were not doubled in the log would split the help file's name and change the
    // number of fields.
    ASSERT_EQ(fields->size(), 2) << fields->join(u'|').toStdString();
    EXPECT_TRUE(fields->at(1).contains(QStringLiteral("\r\nHelp file: ") + helpFile + QStringLiteral("\r\n"))) << fields->at(1).toStdString();
    EXPECT_FALSE(logText().contains(password));
}

TEST_P(ToolRuns, TheResultsFileIsOneQuotedRecord) {
    const QString results = QStringLiteral("first \"quoted\" \u00FCber\r\n\tsecond");
    // The longer text goes first: if the file were not truncated, its tail would remain behind the
    // second record.
    ASSERT_TRUE(writeResultsFile(QStringLiteral("old text that is longer"), logFile));
    ASSERT_TRUE(writeResultsFile(results, logFile));
    // Inner quotes are doubled, while the line break and the tab stay as they are within the
    // record.
    EXPECT_EQ(logText(), QStringLiteral("\"first \"\"quoted\"\" \u00FCber\r\n\tsecond\"\r\n"));
    testing::TestClock clock;
    // The reader undoes the doubling and gives the text back as a single field.
    EXPECT_EQ(waitForLogFile(logFile, clock), QStringList{results});
    // The folder "missing" was never created, so the file cannot be opened.
    EXPECT_FALSE(writeResultsFile(results, folder.filePath(QStringLiteral("missing/results.log"))));
}

INSTANTIATE_TEST_SUITE_P(, ToolRuns, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace setupwizard
