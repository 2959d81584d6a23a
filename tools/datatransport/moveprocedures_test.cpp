// The move's procedures the copier stands on: error reports, data sources and project files,
// text limits and cuts, and the source's overflow lookups.
#include "modprojectmove.h"
#include "repository/project/movejournal.h"

#include "repository/database/database.h"
#include "repository/dataservices/datarecordset.h"
#include "repository/dataservices/dataservices.h"
#include "repository/project/projectfile.h"
#include "repository/testing/printers.h"
#include "repository/testing/testdatabases.h"

#include "com/error.h"
#include "win/localesettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace datatransport {
namespace {

using repository::Database;
using repository::Engine;
namespace move = modProjectMove;

// The cast turns the unsigned constant into the negative number that reports carry, here
// -2147217887.
constexpr int32_t kMultipleStepError = int32_t(0x80040E21);

// Two failures in a row on one context: each is shown as a message of its own, while errorText
// keeps the later one.
TEST(VlDataTransportWizReports, EachReportReplacesTheErrorTextAndIsShownOnce) {
    MoveContext context;
    QStringList shown;
    // Title and text are joined with a bar so that one string comparison covers both.
    context.showMessage = [&](const QString& title, const QString& text, int) { shown << title + u'|' + text; };
    // As a signed 32-bit number 0x80004005 is -2147467259, the decimal form expected in the
    // message below.
    move::ReportError(context, QStringLiteral("First"), com::Error(int32_t(0x80004005), QStringLiteral("src"), QStringLiteral("one")));
    move::ReportError(context, QStringLiteral("Second"), com::Error(0, QString(), QString()));
    EXPECT_TRUE(context.moveFailed);
    ASSERT_EQ(shown.size(), 2);
    // The message opens with text 5045, then names the procedure, the description, the number and
    // the source in that order. errorText itself starts at the procedure line (5051), as the check
    // after this one shows.
    EXPECT_EQ(shown[0], move::ResourceText(106) + u'|' + move::ResourceText(5045) + QStringLiteral("\r\n\r\n") +
                            move::ResourceText(5051, {QStringLiteral("First")}) + QStringLiteral("\r\n\r\n") +
                            move::ResourceText(5047, {QStringLiteral("one")}) + QStringLiteral("\r\n") +
                            move::ResourceText(5048, {QStringLiteral("-2147467259")}) + QStringLiteral("\r\n") +
                            move::ResourceText(5049, {QStringLiteral("src")}));
    // The closing report shows the last failure only; number 0 still marks the move failed.
    EXPECT_TRUE(context.errorText.startsWith(move::ResourceText(5051, {QStringLiteral("Second")})));
    // The number line is written for 0 too, not left out as if there were no number.
    EXPECT_TRUE(context.errorText.contains(move::ResourceText(5048, {QStringLiteral("0")})));
}

// ReportDataServiceErrors prefers the error recorded on the destination's connection to the one it
// is handed, and falls back to the latter when the connection has none.
TEST(VlDataTransportWizReports, DataServiceErrorsShowTheFirstProviderErrorOfTheDestination) {
    repository::testing::TestDatabases databases;
    const std::shared_ptr<Database> destination = databases.newDatabase(Engine::SQLite);
    const com::Error automation(440, QStringLiteral("VlDataServices"), QStringLiteral("Automation error"));
    struct Case {
        int32_t providerNumber;  // 0: the connection holds no error
        bool endsWithSeveralSteps;
    };
    // The case without a provider error runs first, while nothing has been recorded on the
    // destination that all three cases share. The context is new for each case, so the single
    // report counted below belongs to that case.
    for (const Case& c : {Case{0, false}, Case{kMultipleStepError, true}, Case{int32_t(0x80040E2F), false}}) {
        SCOPED_TRACE(c.providerNumber);
        MoveContext context;
        context.destData = com::makeObject<repository::DataServices>(destination);
        if (c.providerNumber != 0)
            destination->recordError(c.providerNumber, QStringLiteral("provider says no"));
        // The detail holds a marked table name followed by an empty marked name. The report must
        // read VLUSERS alone, so both the markers and the empty name have to vanish from it.
        const QString detail = move::markedTable(QStringLiteral("VLUSERS")) + move::markedTable(QString());
        move::ReportDataServiceErrors(context, QStringLiteral("ExchangeTableValues"), detail, automation);
        EXPECT_TRUE(context.moveFailed);
        ASSERT_EQ(context.reports.size(), 1);
        // With no provider error the text must equal what ReportError makes of the same automation
        // error. The checks after the continue look for a provider number and do not apply to this
        // case.
        if (c.providerNumber == 0) {
            MoveContext plain;
            move::ReportError(plain, QStringLiteral("ExchangeTableValues"), automation);
            EXPECT_EQ(context.errorText, plain.errorText);
            continue;
        }
        // Text 5046 takes the procedure and the table, where the plain report uses 5051 with the
        // procedure alone.
        EXPECT_TRUE(context.errorText.startsWith(move::ResourceText(5046, {QStringLiteral("ExchangeTableValues"), QStringLiteral("VLUSERS")})))
            << context.errorText.toStdString();
        // The first character of the marker stands for the whole marker: if it is absent, no
        // marked name was left in the text.
        EXPECT_FALSE(context.errorText.contains(move::marker().at(0)));
        EXPECT_TRUE(context.errorText.contains(move::ResourceText(5048, {QString::number(c.providerNumber)})));
        // Text 5050 closes the report for kMultipleStepError and for no other number tried here,
        // so the comparison checks its absence as well.
        EXPECT_EQ(context.errorText.endsWith(QStringLiteral("\r\n\r\n") + move::ResourceText(5050)), c.endsWithSeveralSteps);
    }
}

// The steps build on each other: the folder starts empty, then gets a .usr entry, then the project
// files, then a lock. Each check depends on what the earlier ones left on disk.
TEST(VlDataTransportWizFiles, ProjectFilesLocksAndNames) {
    MoveContext context;
    QStringList shown;
    context.showMessage = [&](const QString&, const QString& text, int) { shown << text; };
    // The name is cut at its last dot, so a.b.c gives a.b. A name without a dot gives an empty
    // text and not the name itself, and .vls has nothing in front of its dot.
    for (const auto& [name, expected] : std::vector<std::pair<QString, QString>>{
             {QStringLiteral("a.b.c"), QStringLiteral("a.b")}, {QStringLiteral("abc"), QString()}, {QStringLiteral(".vls"), QString()}})
        EXPECT_EQ(move::RemoveFileExtension(context, com::Variant(name)), expected) << name.toStdString();
    EXPECT_TRUE(move::IsProjectMSAccess(context, {}));

    QTemporaryDir temporary;
    const QDir folder(temporary.path());
    const QString projectFile = folder.filePath(QStringLiteral("x.vls"));
    EXPECT_FALSE(move::OtherUsersPresentInProject(context, projectFile));
    // The entry made here is a directory, yet it counts as a present user.
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("someone.usr")));
    EXPECT_TRUE(move::OtherUsersPresentInProject(context, projectFile));

    // Neither file exists so far; both getters answer with an empty pointer and do not fail.
    EXPECT_FALSE(move::GetVLS(projectFile));
    EXPECT_FALSE(move::GetVLL(projectFile));
    repository::testing::TestDatabases databases;
    repository::ProjectFileInfo info;
    info.path = projectFile;
    info.name = QStringLiteral("x");
    info.database = databases.newSettings(Engine::SQLite);
    // One call writes both files, which is why GetVLS and GetVLL succeed together afterwards.
    repository::writeProjectFiles(info);
    ASSERT_TRUE(move::GetVLS(projectFile));
    ASSERT_TRUE(move::GetVLL(projectFile));
    // The tools' lock: a second one on the same file is refused and the user told.
    const com::Ptr<repository::ProjectFile> lock = move::LockProject(context, projectFile);
    // The first lock must stay alive until the second attempt; were the pointer dropped at once,
    // nothing would be left to refuse it.
    ASSERT_TRUE(lock);
    EXPECT_FALSE(move::LockProject(context, projectFile));
    // One message in total also proves that the lookups and the first lock showed nothing.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], move::ResourceText(5000) + QStringLiteral("\r\n") + move::ResourceText(5006));
    // A refused lock is told to the user but does not mark the move as failed; the caller learns
    // of it from the empty pointer.
    EXPECT_FALSE(context.moveFailed);

    // The wizard's end releases the data sources, the files and every key map.
    context.destData = com::makeObject<repository::DataServices>(databases.newDatabase(Engine::SQLite));
    context.destProjectFile = move::GetVLS(projectFile);
    // The entry maps old key 1 to new key 2 and is filed under the text 1. It is there so that the
    // count of 0 below means something was cleared.
    context.keyMaps.PackageKeyMap.add(1, 2, QStringLiteral("1"));
    move::UnloadObjects(context);
    EXPECT_FALSE(context.destData);
    EXPECT_FALSE(context.destProjectFile);
    EXPECT_EQ(context.keyMaps.PackageKeyMap.count(), 0);
    EXPECT_FALSE(context.moveFailed);
}

// A journal a killed move left that cannot be settled refuses the run, says why, where, which
// journal and what to do, and stays; one whose destination file is gone is dropped with a line.
TEST(VlDataTransportWizJournal, AJournalThatCannotBeSettledRefusesTheRunAndStays) {
    // Each case writes a journal beside the same project and lets SettleMoveJournal decide. The
    // first two are refused and keep their journal, the third is dropped.
    repository::testing::TestDatabases databases;
    QTemporaryDir folder;
    repository::ProjectFileInfo info;
    info.path = QDir(folder.path()).filePath(QStringLiteral("x.vls"));
    info.name = QStringLiteral("x");
    info.database = databases.newSettings(Engine::SQLite);
    repository::writeProjectFiles(info);
    const QString journal = MoveJournal::pathFor(info.path);
    // The subfolder gone is never created, so this database file cannot exist.
    const QString gone = QStringLiteral("DRIVER=QSQLITE;DATABASE={%1/gone/db.vldb};").arg(folder.path());
    const QString notADatabase = QDir(folder.path()).filePath(QStringLiteral("text.vldb"));
    {
        // 4096 bytes of x do not begin with the header SQLite requires, so the file exists but
        // does not open as a database. That sets this case apart from the missing file.
        QFile text(notADatabase);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write(QByteArray(4096, 'x'));
    }
    const QString unreadable = QStringLiteral("DRIVER=QSQLITE;DATABASE={%1};").arg(notADatabase);
    // The place and the journal each occur twice in the text. Passing both to one arg call fills
    // them in a single pass, so a percent sign inside a path is not taken for a placeholder.
    const auto advice = [&](const QString& where) {
        return QStringLiteral(" An earlier move of this project that did not end is left in %1; its journal %2 is settled before the project "
                              "moves again. Make %1 reachable and move the project again, or remove what that move copied there and then "
                              "the journal %2.")
            .arg(where, journal);
    };
    struct Case {
        QByteArray text;
        QString description;  // "" when the journal is dropped
        QString shown;
    };
    // A journal is lines of a name and its values, parted by tabs. The third line of the first
    // case has no tab and is reported by its number, 3, and the advice then names the journal as
    // the place. In the other two the journal reads well and the destination decides: one that
    // does not open refuses the run, one that is gone lets it go on.
    const std::vector<Case> cases = {
        {"destination\tx\nguid\tg\nnonsense\n", QStringLiteral("The move journal %1 has a line it cannot read (3).").arg(journal) + advice(journal), {}},
        {"destination\t" + unreadable.toUtf8() + "\nsource\t\nguid\tg\nsourcekey\t1\nkey\tRequirement\t7\n",
         QStringLiteral("The database %1 does not open.").arg(unreadable) + advice(unreadable), {}},
        {"destination\t" + gone.toUtf8() + "\nsource\t\nguid\tg\nsourcekey\t1\nkey\tRequirement\t7\n", {},
         QStringLiteral("The destination %1 of an earlier move of this project that did not end is gone; its journal %2 is dropped.").arg(gone, journal)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QFile file(journal);
        // Opening for writing alone empties the file, so a journal kept by the case before is
        // replaced, not extended.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.text);
        // Closed before the call, so the whole text is on disk when the journal is read.
        file.close();
        // The variable has the same name as the namespace alias. move::SettleMoveJournal still
        // compiles because a name before :: is looked up among namespaces and types, not
        // variables.
        MoveContext move;
        QStringList shown;
        move.showMessage = [&](const QString&, const QString& text, int) { shown << text; };
        if (c.description.isEmpty()) {
            EXPECT_TRUE(move::SettleMoveJournal(move, info.path));
            EXPECT_FALSE(move.moveFailed);
            // Comparing the whole list checks that the line about the dropped journal is the one
            // message shown.
            EXPECT_EQ(shown, QStringList{c.shown});
            EXPECT_FALSE(QFile::exists(journal));
            continue;
        }
        EXPECT_FALSE(move::SettleMoveJournal(move, info.path));
        EXPECT_TRUE(move.moveFailed);
        ASSERT_EQ(move.reports.size(), 1);
        EXPECT_TRUE(move.reports[0].contains(QStringLiteral("The error occurred in SettleMoveJournal.")));
        EXPECT_TRUE(move.reports[0].contains(QStringLiteral("Description: ") + c.description)) << move.reports[0].toStdString();
        // The journal has to survive a refusal, as the advice tells the user to move again or to
        // remove it by hand.
        EXPECT_TRUE(QFile::exists(journal));
    }
}

// Runs its tests once per engine, with source and destination on the same one. The tests change
// the databases directly and call the move through context, whose data services stand on those
// same databases, so each change is seen by the next call. No message callback is set; failures
// are read from moveFailed and reports.
class VlDataTransportWizTexts : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        source = databases.newDatabase(GetParam());
        destination = databases.newDatabase(GetParam());
        context.sourceData = com::makeObject<repository::DataServices>(source);
        context.destData = com::makeObject<repository::DataServices>(destination);
    }
    // Declared first and so destroyed last, after the databases and the context made from it.
    repository::testing::TestDatabases databases;
    std::shared_ptr<Database> source, destination;
    MoveContext context;
};

TEST_P(VlDataTransportWizTexts, LimitsAreReadFromBothDatabasesAndUnreadableOnesSwitchCuttingOff) {
    // The destination gives three limits and the source one. VERSIONREASONSIZE is set to 20 here
    // and to 7 in the source, so a value read from the wrong side would show.
    destination->run(QStringLiteral("UPDATE VLVELTRA SET REQUIREMENTTEXTSIZE = 30, VERSIONREASONSIZE = 20, FIELDVALUESIZE = -1"));
    source->run(QStringLiteral("UPDATE VLVELTRA SET VERSIONREASONSIZE = 7"));
    move::GetOverflowLimits(context);
    EXPECT_EQ(std::tuple(context.requirementTextLimit, context.versionReasonLimit, context.fieldValueLimit, context.sourceVersionReasonLimit),
              std::tuple(30, 20, -1, 7));
    EXPECT_FALSE(context.moveFailed);

    // Limits that cannot be read (a Null, an empty settings table) set all four to -1: no cut,
    // no report, the move goes on.
    for (const char* change : {"UPDATE VLVELTRA SET FIELDVALUESIZE = NULL", "DELETE FROM VLVELTRA"}) {
        SCOPED_TRACE(change);
        // Good limits are read first, so the four -1 afterwards must come from the failed read and
        // cannot be left over from an earlier one.
        move::GetOverflowLimits(context);
        EXPECT_EQ(std::tuple(context.requirementTextLimit, context.versionReasonLimit, context.fieldValueLimit,
                             context.sourceVersionReasonLimit),
                  std::tuple(30, 20, -1, 7));
        destination->run(QString::fromLatin1(change));
        move::GetOverflowLimits(context);
        EXPECT_EQ(std::tuple(context.requirementTextLimit, context.versionReasonLimit, context.fieldValueLimit,
                             context.sourceVersionReasonLimit),
                  std::tuple(-1, -1, -1, -1));
        EXPECT_FALSE(context.moveFailed);
        EXPECT_TRUE(context.reports.isEmpty());
        // The first change leaves a row with a Null, the second leaves no row. Deleting before
        // inserting brings both back to exactly one good row for the next round.
        destination->run(QStringLiteral("DELETE FROM VLVELTRA"));
        destination->run(QStringLiteral("INSERT INTO VLVELTRA (REQUIREMENTTEXTSIZE, VERSIONREASONSIZE, FIELDVALUESIZE) VALUES (30, 20, -1)"));
    }

    // No settings table at all: the error text is 5018, nothing is shown.
    MoveContext missing;
    // The data services are shared, but the context is new, so a failure found below was set by
    // this one call. The table is dropped last because nothing after this needs it.
    missing.sourceData = context.sourceData;
    missing.destData = context.destData;
    destination->run(QStringLiteral("DROP TABLE VLVELTRA"));
    move::GetOverflowLimits(missing);
    EXPECT_TRUE(missing.moveFailed);
    EXPECT_EQ(missing.errorText,
              QStringLiteral("The destination database has no product settings table; the project cannot be moved into it."));
    // Unlike ReportError, this failure fills errorText without adding a report.
    EXPECT_TRUE(missing.reports.isEmpty());
}

// Whether a text is cut is decided by its bytes in the current code page; how much is kept is
// counted in characters. The cases pick texts where the two differ.
TEST_P(VlDataTransportWizTexts, ACutComparesAnsiBytesAndKeepsTheFirstLimitCharacters) {
    const QString wide = QStringLiteral("\u00e4\u00f6\u00fc\u00df");  // one byte each in 1252, two in UTF-8
    const QString hiragana(200, QChar(0x3042));                      // two bytes each in 932
    const QString face = QString::fromUtf16(u"\U0001F600");          // two units, one "?" byte in 1252
    struct Case {
        QString text;
        int32_t limit;
        int codePage;
        bool cut;
        QString stored;  // what the column holds afterwards ("<null>": untouched)
    };
    // Under 1252, abcde is 5 bytes against 4 and keeps abcd. The 200 hiragana make 400 bytes in
    // 932, over 255, but the first 255 characters are all of them; in 1252 each turns into one
    // replacement byte, 200 in all, which fits. abc, the face and ! make 3 + 1 + 1 = 5 bytes; four
    // units would end inside the pair, so abc remains.
    const std::vector<Case> cases = {
        {QStringLiteral("abcdef"), -1, 1252, false, QStringLiteral("<null>")},
        {QString(), -1, 1252, false, QStringLiteral("<null>")},
        {QStringLiteral("abcd"), 4, 1252, false, QStringLiteral("<null>")},
        {QStringLiteral("abcde"), 4, 1252, true, QStringLiteral("abcd")},
        {QStringLiteral("x"), 0, 1252, true, QString()},
        {wide, 4, 1252, false, QStringLiteral("<null>")},
        {wide + u'!', 4, 1252, true, wide},
        // 400 bytes under 255: kept whole in the row, but marked as cut.
        {hiragana, 255, 932, true, hiragana},
        {hiragana, 400, 932, false, QStringLiteral("<null>")},
        {hiragana, 255, 1252, false, QStringLiteral("<null>")},
        // Five units, four bytes: it fits; one more byte is cut without splitting the pair.
        {QStringLiteral("abc") + face, 4, 1252, false, QStringLiteral("<null>")},
        {QStringLiteral("abc") + face + u'!', 4, 1252, true, QStringLiteral("abc")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.text.size()) + " units / " + std::to_string(c.limit) + " / " + std::to_string(c.codePage));
        win::LocaleSettings locale;
        locale.codePage = c.codePage;
        // The code page must be in force before the call below, since that is where the bytes are
        // counted.
        const win::ScopedLocale scoped(locale);
        com::Variant status;
        // The condition 1=2 matches no row: the recordset brings the columns of VLREQUIREMENTS and
        // nothing else, and addNew supplies the row to fill.
        const auto row = context.destData->openRecordset(QStringLiteral("SELECT * FROM VLREQUIREMENTS WHERE 1=2"), 2, 3, 0, status, 0);
        row->addNew();
        EXPECT_EQ(move::TruncateToOverflowLimit(*row, c.text, QStringLiteral("REQUIREMENTTEXT"), c.limit), c.cut);
        const com::Variant stored = row->value(row->fieldIndex(com::Variant(QStringLiteral("REQUIREMENTTEXT"))));
        // A Null means the column was not written. That keeps an uncut text, which the caller
        // still has to store, apart from the empty text a limit of 0 stores.
        EXPECT_EQ(stored.isNull() ? QStringLiteral("<null>") : stored.toString(), c.stored);
        const com::Variant flag = row->value(row->fieldIndex(com::Variant(QStringLiteral("OVERFLOWIND"))));
        // OVERFLOWIND has to be 1 exactly when the text was cut; a Null counts as not cut.
        EXPECT_EQ(!flag.isNull() && flag.toLong() == 1, c.cut);
        // The row was never meant to be saved; dropping it keeps the table empty for the next
        // case.
        row->cancelUpdate();
    }
}

TEST_P(VlDataTransportWizTexts, OverflowLookupsFindTheirRowsAndOnlyAMissingValueRowIsReported) {
    // Both rows share the key 7, so OVERFLOWTYPE has to tell them apart. The first version number
    // contains a quote and a statement of its own and must be matched as plain data; the count on
    // VLUSERS further down shows that the table still exists.
    source->run(QStringLiteral("INSERT INTO VLOVERFLOWHISTORY (OVERFLOWTYPE, OVERFLOWID, OVERFLOWVERSIONNUMBER, OVERFLOWVERSIONREASON) "
                               "VALUES (1, 7, '1.0''; DROP TABLE VLUSERS; --', 'quoted'), (2, 7, '1.0', 'document')"));
    // Line breaks and the control character 1A must come back unchanged. The space after \x1A ends
    // the escape; without it the e of end would be read as another hex digit.
    source->run(QStringLiteral("INSERT INTO VLOVERFLOWTEXT (OVERFLOWID, OVERFLOWTEXT) VALUES (7, ?)"), {QStringLiteral("line\r\nbreak\x1A end")});
    source->run(QStringLiteral("INSERT INTO VLOVERFLOWVALUES (OVERFLOWREQUIREMENTID, OVERFLOWFIELDID, OVERFLOWFIELDVALUE) VALUES (7, 3, 'value')"));
    EXPECT_EQ(move::GetFullHistoryText(context, 1, 7, QStringLiteral("1.0'; DROP TABLE VLUSERS; --")), QStringLiteral("quoted"));
    EXPECT_EQ(move::GetFullHistoryText(context, 2, 7, QStringLiteral("1.0")), QStringLiteral("document"));
    EXPECT_EQ(move::GetFullRequirementText(context, 7), QStringLiteral("line\r\nbreak\x1A end"));
    EXPECT_EQ(move::GetFullValueText(context, 7, 3), QStringLiteral("value"));
    // Missing history and text rows give an empty text silently.
    EXPECT_EQ(move::GetFullHistoryText(context, 1, 8, QStringLiteral("1.0")), QString());
    EXPECT_EQ(move::GetFullRequirementText(context, 8), QString());
    EXPECT_FALSE(context.moveFailed) << context.reports.join(u'\n').toStdString();
    // The query would fail if the table were gone.
    EXPECT_EQ(source->scalar(QStringLiteral("SELECT COUNT(*) FROM VLUSERS")).toInt(), 0);

    // A missing value row and a Null text are failures: reported under the reader, the move stops.
    source->run(QStringLiteral("INSERT INTO VLOVERFLOWTEXT (OVERFLOWID, OVERFLOWTEXT) VALUES (9, NULL)"));
    // The read is kept as a function so that it runs after the context has been reset, not while
    // the list is built.
    struct Case {
        std::function<QString()> read;
        QString procedure;
        QString description;
    };
    // Field 4 of requirement 7 has no row at all, whereas text 9 has a row whose text is Null. The
    // two give different descriptions.
    const std::vector<Case> cases = {
        {[&] { return move::GetFullValueText(context, 7, 4); }, QStringLiteral("GetFullValueText"),
         QStringLiteral("The overflow row is missing.")},
        {[&] { return move::GetFullRequirementText(context, 9); }, QStringLiteral("GetFullRequirementText"),
         QStringLiteral("Invalid use of Null")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure.toStdString());
        // All cases use the fixture's context, so the flag and the reports of the case before have
        // to be cleared for the count of one to hold.
        context.moveFailed = false;
        context.reports.clear();
        // A failed read returns an empty text just as a silently missing row does; moveFailed is
        // what tells them apart.
        EXPECT_EQ(c.read(), QString());
        EXPECT_TRUE(context.moveFailed);
        ASSERT_EQ(context.reports.size(), 1);
        EXPECT_TRUE(context.reports[0].contains(QStringLiteral("The error occurred in ") + c.procedure + u'.'))
            << context.reports[0].toStdString();
        EXPECT_TRUE(context.reports[0].contains(QStringLiteral("Description: ") + c.description)) << context.reports[0].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, VlDataTransportWizTexts, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace datatransport
