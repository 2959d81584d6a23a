// Excel.Application created by programmatic identifier and driven late-bound:
// the members' errors, the fault plan, Visible, DisplayAlerts and Quit.

#include "office/excelapplication.h"
#include "office/excelenvironment.h"
#include "office/excelerrors.h"
#include "office/excelsheetobject.h"
#include "office/namedarguments.h"
#include "office/xlsxreader.h"

#include "com/activation.h"
#include "com/callermistakes.h"
#include "com/dispatch.h"

#include "testing/errornumber.h"
#include "testing/regsvr.h"
#include "testing/testenvironment.h"
#include "ui/testing/scriptedservices.h"
#include "win/filelock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gmock/gmock.h>

#include <functional>

#include <signal.h>

namespace office {
namespace {

using com::Dispatchable;
using com::Ptr;
using com::Variant;
using testing_env::errorNumberOf;

// Drives the spreadsheet as a late-bound caller would, through com::getProperty, letProperty and
// callMethod, and then checks the outcome in three places: the values and error numbers that come
// back, the session model reached through excelEnvironment, and the files on disk. The environment
// is global, so the fixture resets it before a test creates its application, and a test that needs
// a fault or another sheet count sets it there before the call it should affect. The helpers below
// turn the returned Variants into objects so that calls can be chained.
Ptr<Dispatchable> object(const Variant& v) { return v.toObject(); }

// sheet.Cells(r, c) = value
void letCell(Dispatchable& sheet, int32_t r, int32_t c, Variant value) {
    // In a property let the index arguments come first and the new value last.
    Variant args[] = {Variant(r), Variant(c), std::move(value)};
    sheet.invoke(u"Cells", com::InvokeKind::PropertyLet, args);
}

// Registers the component once for the suite, so that createObject can find "Excel.Application" by
// name. Each test then gets a clean environment, a folder of its own, scripted desktop services
// and a fresh application with no workbook open.
class ExcelTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_EXCEL_COMPONENT_PATH)}), 0); }
    void SetUp() override {
        // Has to come before createObject: creation consults the fault plan and lists the new
        // session, so a later reset would lose what lastApplication returns.
        resetExcelEnvironment();
        // Named after the running test, so tests of one process do not see each other's files.
        folder = QDir(testing_env::processFolder())
                     .filePath(QStringLiteral("excel-") +
                               QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name()));
        QDir().mkpath(folder);
        // The scripted services record the files that would be shown instead of starting a
        // program. The previous ones are kept for TearDown, because the pointer installed here
        // refers to a member that dies with the fixture.
        previous = ui::Services::install(&services);
        excel = com::createObject(u"Excel.Application");
        ASSERT_TRUE(excel);
    }
    void TearDown() override { ui::Services::install(previous); }
    QString file(const QString& name) const { return QDir(folder).filePath(name); }
    Ptr<Dispatchable> newWorkbook() {
        return object(com::callMethod(*object(com::getProperty(*excel, "Workbooks")), "Add"));
    }
    static Ptr<Dispatchable> sheets(const Ptr<Dispatchable>& workbook) {
        return object(com::getProperty(*workbook, "Sheets"));
    }
    static Ptr<Dispatchable> sheet(const Ptr<Dispatchable>& workbook, int32_t n) {
        return object(com::callMethod(*sheets(workbook), "Item", n));
    }
    static Ptr<Dispatchable> cell(const Ptr<Dispatchable>& sheet, int32_t r, int32_t c) {
        return object(com::getProperty(*sheet, "Cells", r, c));
    }
    // Reads the model directly, chart sheets included, so the order of the tabs is checked without
    // relying on the dispatch calls under test.
    static QStringList namesOf(const WorkbookModel& w) {
        QStringList names;
        for (const auto& s : w.sheets)
            names << s->name;
        return names;
    }

    QString folder;
    ui::testing::ScriptedServices services;
    ui::Services* previous = nullptr;
    Ptr<Dispatchable> excel;
};

// Runs the refusals and their nearest accepted neighbours on one workbook. The cases share its
// sheets and run in order, so a name accepted by one is the name the next starts from; the second
// sheet is called "Details" beforehand to give the duplicate check something to collide with.
TEST_F(ExcelTest, MembersRefuseWhatExcelRefuses) {
    Ptr<Dispatchable> book = newWorkbook();
    Ptr<Dispatchable> first = sheet(book, 1);
    Ptr<Dispatchable> second = sheet(book, 2);
    com::letProperty(*second, "Name", Variant(QStringLiteral("Details")));
    struct Case {
        const char* what;
        std::function<void()> call;
        // The error number expected, with 0 for a call that must succeed.
        int32_t number;
    };
    // Limits are tested from both sides: 31 characters pass and 32 fail, cell (1048576, 16384)
    // passes while row 1048577 and column 16385 fail. A sheet index outside the workbook gives 9,
    // the subscript error, where the other refusals give 1004.
    const Case cases[] = {
        {"a name of 32 characters", [&] { com::letProperty(*first, "Name", Variant(QString(32, QLatin1Char('n')))); }, 1004},
        {"a name with a colon", [&] { com::letProperty(*first, "Name", Variant(QStringLiteral("a:b"))); }, 1004},
        {"a name with a bracket", [&] { com::letProperty(*first, "Name", Variant(QStringLiteral("[x"))); }, 1004},
        {"a name with a slash", [&] { com::letProperty(*first, "Name", Variant(QStringLiteral("x/y"))); }, 1004},
        {"a name with a backslash", [&] { com::letProperty(*first, "Name", Variant(QStringLiteral("x\\y"))); }, 1004},
        {"a name with a star or question mark", [&] { com::letProperty(*first, "Name", Variant(QStringLiteral("x*?"))); }, 1004},
        {"an empty name", [&] { com::letProperty(*first, "Name", Variant(QString())); }, 1004},
        {"a duplicate in other capitals", [&] { com::letProperty(*first, "Name", Variant(QStringLiteral("DETAILS"))); }, 1004},
        {"a name beginning with an apostrophe", [&] { com::letProperty(*first, "Name", Variant(QStringLiteral("'x"))); }, 1004},
        {"a name ending with an apostrophe", [&] { com::letProperty(*first, "Name", Variant(QStringLiteral("x'"))); }, 1004},
        {"an apostrophe inside a name", [&] { com::letProperty(*first, "Name", Variant(QStringLiteral("Ann's"))); }, 0},
        {"a name of 31 characters", [&] { com::letProperty(*first, "Name", Variant(QString(31, QLatin1Char('n')))); }, 0},
        {"a name whose \"_x\" pass 31 as stored", [&] { com::letProperty(*first, "Name", Variant(QStringLiteral("_x_x_x_xa"))); }, 1004},
        {"a name whose \"_x\" fit", [&] { com::letProperty(*first, "Name", Variant(QStringLiteral("_x0042_ details"))); }, 0},
        {"its own name in other capitals", [&] { com::letProperty(*second, "Name", Variant(QStringLiteral("details"))); }, 0},
        {"sheet 9 of 3", [&] { sheet(book, 9); }, 9},
        {"sheet 0", [&] { sheet(book, 0); }, 9},
        {"row 1048577", [&] { cell(first, 1048577, 1); }, 1004},
        {"column 16385", [&] { cell(first, 1, 16385); }, 1004},
        {"row 0", [&] { letCell(*first, 0, 1, Variant(1)); }, 1004},
        {"the last cell", [&] { com::letProperty(*cell(first, 1048576, 16384), "Value", Variant(1)); }, 0},
        {"a text of 32768 characters", [&] { com::letProperty(*cell(first, 1, 1), "Value", Variant(QString(32768, QLatin1Char('t')))); }, 1004},
        {"a second comment on a cell", [&] { com::callMethod(*cell(first, 2, 2), "AddComment", QStringLiteral("a"));
                                             // This second call is the one that must fail; cell
                                             // (2, 2) had no comment before the case began.
                                             com::callMethod(*cell(first, 2, 2), "AddComment", QStringLiteral("b")); }, 1004},
        {"a comment 0 points high", [&] { Ptr<Dispatchable> c = object(com::callMethod(*cell(first, 3, 3), "AddComment"));
                                          // A comment may be added without text, so the refusal
                                          // comes from the height alone.
                                          com::letProperty(*object(com::getProperty(*c, "Shape")), "Height", Variant(0.0)); }, 1004},
        {"Move without Before or After", [&] { com::callMethod(*first, "Move"); }, 1004},
        {"Move after a number", [&] { std::vector<Variant> a = positionalArguments(kSheetMoveParameters, {{"After", Variant(2)}});
                                      // "After" must be a sheet object; the number 2 is refused
                                      // although a sheet stands at that position.
                                      first->invoke(u"Move", com::InvokeKind::Method, a); }, 1004},
        {"a template", [&] { com::callMethod(*object(com::getProperty(*excel, "Workbooks")), "Add", QStringLiteral("t.xltx")); }, 1004},
        {"SaveAs with a password", [&] { com::callMethod(*book, "SaveAs", file(QStringLiteral("p.xlsx")), Variant::missing(), QStringLiteral("secret")); }, 1004},
        {"SaveAs as another format", [&] { com::callMethod(*book, "SaveAs", file(QStringLiteral("p.xls")), 56); }, 1004},
        {"a chart type not drawn", [&] { com::letProperty(*object(com::callMethod(*object(com::getProperty(*excel, "Charts")), "Add")), "ChartType", Variant(-4120)); }, 1004},
        {"the title of a chart without one", [&] { com::getProperty(*object(com::callMethod(*object(com::getProperty(*excel, "Charts")), "Add")), "ChartTitle"); }, 1004},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorNumberOf(c.call), c.number) << c.what;
    try {
        // The table has already required 1004 for this name; here the wording is checked. With an
        // underscore before "x" stored as the seven characters "_x005F_", the nine characters of
        // "_x_x_x_xa" grow by 6 four times to 33, over 31. "_x0042_ details" grows only from 15 to
        // 21 and is accepted.
        com::letProperty(*first, "Name", Variant(QStringLiteral("_x_x_x_xa")));
    } catch (const com::Error& e) {
        EXPECT_EQ(e.description(), u"Unable to set the Name property of the Worksheet class: A sheet name holding \"_x\" has at most 31 "
                                   u"characters as the file stores it.");
    }
    // Announces that asking for "Calculation" is a deliberate probe, so the unknown member is
    // excused and counted; the count of 1 below shows the excuse was used once.
    com::ProbingScope probing(QStringLiteral("Calculation"));
    EXPECT_EQ(errorNumberOf([&] { com::getProperty(*excel, "Calculation"); }), 438);  // not in the stand-in
    EXPECT_EQ(probing.excused(), 1);
    // The refused SaveAs calls must fail before anything is put at the target path.
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("p.xlsx"))));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("p.xls"))));
}

TEST_F(ExcelTest, NewSheetsGoBeforeTheActiveOneAndDeletionKeepsOne) {
    // Must be set before the workbook is added, since the count applies to new workbooks.
    excelEnvironment().sheetsInNewWorkbook = 2;
    Ptr<Dispatchable> book = newWorkbook();
    // A reference into the live model, so the later checks see each change without fetching it
    // again.
    const auto& model = *excelEnvironment().lastApplication()->workbooks.back();
    EXPECT_EQ(namesOf(model), (QStringList{"Sheet1", "Sheet2"}));
    // The new sheet takes the next free number, 3, yet stands first, because Sheet1 was active.
    Ptr<Dispatchable> added = object(com::callMethod(*sheets(book), "Add"));
    EXPECT_EQ(namesOf(model), (QStringList{"Sheet3", "Sheet1", "Sheet2"}));
    // Move(After:=last) by name, as the named argument gives it.
    std::vector<Variant> args = positionalArguments(kSheetMoveParameters, {{"After", Variant(sheet(book, 3))}});
    // positionalArguments puts "After" in the place kSheetMoveParameters gives it, so Move can be
    // invoked with a plain list of arguments.
    added->invoke(u"Move", com::InvokeKind::Method, args);
    EXPECT_EQ(namesOf(model), (QStringList{"Sheet1", "Sheet2", "Sheet3"}));
    // Makes Sheet1 active again, which decides where the chart sheet goes: directly before it.
    com::callMethod(*sheet(book, 1), "Select");
    Ptr<Dispatchable> chart = object(com::callMethod(*object(com::getProperty(*excel, "Charts")), "Add"));
    EXPECT_EQ(namesOf(model), (QStringList{"Chart1", "Sheet1", "Sheet2", "Sheet3"}));
    // Of the four tabs only the three worksheets count here; Chart1 is in Sheets but not in
    // Worksheets.
    EXPECT_EQ(com::getProperty(*object(com::getProperty(*book, "Worksheets")), "Count").toLong(), 3);
    EXPECT_EQ(com::getProperty(*chart, "ChartType").toLong(), kChartColumnClustered);
    EXPECT_TRUE(com::getProperty(*chart, "HasLegend").toBool());

    // Deleting with DisplayAlerts on records the prompt a sheet with cells brings.
    Ptr<Dispatchable> doomed = sheet(book, 3);
    // Position 3 is Sheet2, as Chart1 now stands first. The value gives the sheet content, which
    // is what brings the prompt.
    letCell(*doomed, 1, 1, Variant(5));
    com::callMethod(*doomed, "Delete");
    EXPECT_EQ(excelEnvironment().lastApplication()->alerts.size(), 1);
    // An object held for a deleted sheet stays valid as an object but reports that it is
    // disconnected.
    EXPECT_EQ(errorNumberOf([&] { com::getProperty(*doomed, "Name"); }), kErrExcelDisconnected);
    // Deletes at position 2 until one tab is left: Sheet1 goes, then Sheet3, and Chart1 remains. A
    // workbook must keep one sheet, so the next deletion is refused.
    while (com::getProperty(*sheets(book), "Count").toLong() > 1)
        com::callMethod(*sheet(book, 2), "Delete");
    EXPECT_EQ(errorNumberOf([&] { com::callMethod(*sheet(book, 1), "Delete"); }), 1004);
    EXPECT_EQ(namesOf(model), (QStringList{"Chart1"}));
}

TEST_F(ExcelTest, CellsKeepValuesAsExcelDoes) {
    Ptr<Dispatchable> s = sheet(newWorkbook(), 1);
    // An integer goes in and a Double comes out, since cells hold numbers as doubles.
    com::letProperty(*cell(s, 2, 2), "Value", Variant(int32_t(7)));
    EXPECT_EQ(com::getProperty(*cell(s, 2, 2), "Value").type(), com::VarType::Double);
    // The cumulative count reads the cell above through its default member.
    letCell(*s, 3, 2, Variant(com::getProperty(*s, "Cells", 2, 2).toDouble() + 4));
    EXPECT_EQ(com::getProperty(*cell(s, 3, 2), "Value").toDouble(), 11.0);
    // Assigning a cell object stores its value, 11 (7 + 4 from the row above), and not a reference
    // to the cell.
    com::letProperty(*cell(s, 4, 2), "Value", Variant(cell(s, 3, 2)));
    EXPECT_EQ(com::getProperty(*cell(s, 4, 2), "Value").toDouble(), 11.0);
    // Null clears the cell: it reads back as Empty, not as Null.
    com::letProperty(*cell(s, 2, 2), "Value", Variant::null());
    EXPECT_TRUE(com::getProperty(*cell(s, 2, 2), "Value").isEmpty());
    EXPECT_TRUE(com::getProperty(*cell(s, 9, 9), "Comment").isNothing());
    // The corners are given bottom right first, which Range accepts. Reading Value is then refused
    // because the block has more than one cell.
    Ptr<Dispatchable> block = object(com::getProperty(*s, "Range", cell(s, 3, 3), cell(s, 1, 1)));
    EXPECT_EQ(errorNumberOf([&] { com::getProperty(*block, "Value"); }), 1004);
}

TEST_F(ExcelTest, FaultPlanReachesTheCallersFailurePaths) {
    // Affects creations from here on; the application made in SetUp already exists and is used
    // below.
    excelEnvironment().faults = ExcelFaultPlan::fromText(QStringLiteral("create"));
    EXPECT_EQ(errorNumberOf([] { com::createObject(u"Excel.Application"); }), com::kErrCantCreateObject);

    // The existing application reports the planned version at once, because the plan is consulted
    // on each read and not when the object is created.
    for (const char* version : {"7.0", "9.0e"}) {
        excelEnvironment().faults = ExcelFaultPlan::fromText(QStringLiteral("version=") + QLatin1String(version));
        EXPECT_EQ(com::getProperty(*excel, "Version").toString(), QLatin1String(version));
    }

    // Two faults in one plan, separated by a semicolon. The planned sheet name is compared without
    // regard to case, so "METRICS" meets "Metrics".
    excelEnvironment().faults = ExcelFaultPlan::fromText(QStringLiteral("saveas;sheetname=Metrics"));
    Ptr<Dispatchable> book = newWorkbook();
    EXPECT_EQ(errorNumberOf([&] { com::letProperty(*sheet(book, 1), "Name", Variant(QStringLiteral("METRICS"))); }), 1004);
    EXPECT_EQ(errorNumberOf([&] { com::callMethod(*book, "SaveAs", file(QStringLiteral("a.xlsx"))); }), 1004);
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("a.xlsx"))));

    // Closed by the user after two more calls: this application is gone, a new one works.
    excelEnvironment().faults = ExcelFaultPlan::fromText(QStringLiteral("gone=2"));
    // Uses up both permitted calls, one for Sheets and one for Item, so reading Name next is the
    // first to fail.
    Ptr<Dispatchable> s = sheet(book, 1);
    EXPECT_EQ(errorNumberOf([&] { com::getProperty(*s, "Name"); }), kErrExcelGone);
    // The loss belongs to the whole application: its root object fails like the sheet did.
    EXPECT_EQ(errorNumberOf([&] { com::getProperty(*excel, "Version"); }), kErrExcelGone);
    Ptr<Dispatchable> next = com::createObject(u"Excel.Application");
    EXPECT_EQ(com::getProperty(*next, "Version").toString(), QStringLiteral("16.0"));
}

TEST_F(ExcelTest, OnlyTheLastApplicationsAreKeptForInspection) {
    std::vector<Ptr<Dispatchable>> made;
    // SetUp already listed one session, so creating kKeptApplications more pushes out exactly that
    // one, and the first made here becomes the oldest kept.
    for (size_t i = 0; i < ExcelEnvironment::kKeptApplications; ++i)
        made.push_back(com::createObject(u"Excel.Application"));
    const auto& kept = excelEnvironment().applications;
    ASSERT_EQ(kept.size(), ExcelEnvironment::kKeptApplications);
    EXPECT_EQ(kept.front(), dynamic_cast<ExcelApplication&>(*made.front()).session());
    EXPECT_EQ(kept.back(), dynamic_cast<ExcelApplication&>(*made.back()).session());
}

TEST_F(ExcelTest, QuitEndsEveryObjectAndVisibleShowsAnUnsavedWorkbook) {
    Ptr<Dispatchable> book = newWorkbook();
    letCell(*sheet(book, 1), 1, 1, Variant(QStringLiteral("shown")));
    com::letProperty(*excel, "Visible", Variant(true));
    // Holds a share of the session, so its flags can still be read after Quit.
    const auto session = excelEnvironment().lastApplication();
    ASSERT_EQ(services.documents().paths().size(), 1);
    const QString shown = services.documents().paths().front();
    EXPECT_TRUE(shown.endsWith(QStringLiteral(".xlsx")));
    EXPECT_TRUE(QFile::exists(shown));
    // Showing a workbook leaves its temporary file behind on purpose, so the test removes it.
    QFile::remove(shown);
    // A saved workbook is not shown again.
    com::letProperty(*excel, "Visible", Variant(false));
    // Visible is off here, so the new workbook is saved before anything could show it. The name
    // has no extension; the check below expects ".xlsx" to have been added.
    com::callMethod(*object(com::callMethod(*object(com::getProperty(*excel, "Workbooks")), "Add")), "SaveAs",
                    file(QStringLiteral("saved")));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("saved.xlsx"))));
    com::letProperty(*excel, "Visible", Variant(true));
    // Still one: the first workbook has already been shown and the second has a path of its own.
    EXPECT_EQ(services.documents().paths().size(), 1);

    // Fetched before Quit, to show that an object already in the caller's hands stops working too.
    Ptr<Dispatchable> s = sheet(book, 1);
    com::callMethod(*excel, "Quit");
    EXPECT_TRUE(session->quit);
    EXPECT_TRUE(session->workbooks.empty());
    // Quit itself is in the list, so a second Quit raises the same error instead of passing
    // silently.
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { com::getProperty(*excel, "Version"); }, [&] { com::getProperty(*book, "Sheets"); },
             [&] { com::getProperty(*s, "Name"); }, [&] { com::callMethod(*excel, "Quit"); }})
        EXPECT_EQ(errorNumberOf(call), kErrExcelGone);
}

TEST_F(ExcelTest, SaveAsIsAtomicAndRefusesAPathItCannotWrite) {
    Ptr<Dispatchable> book = newWorkbook();
    const QString path = file(QStringLiteral("report.xlsx"));
    // The last argument lands in the seventh position and the five before it are passed as
    // missing, which must be treated like arguments left out.
    com::callMethod(*book, "SaveAs", path, Variant::missing(), Variant::missing(), Variant::missing(),
                    Variant::missing(), Variant::missing(), 1);
    // The saved bytes are kept to prove, further down, that a refused save changes nothing.
    const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(errorNumberOf([&] { com::callMethod(*book, "SaveAs", file(QStringLiteral("missing/folder/x.xlsx"))); }), 1004);
    // A refused save must not create the missing folders either.
    EXPECT_FALSE(QDir(file(QStringLiteral("missing"))).exists());
    // Built in full, then the rename fails (a folder holds the name): 1004, no temporary left.
    QDir(folder).mkdir(QStringLiteral("taken.xlsx"));
    EXPECT_EQ(errorNumberOf([&] { com::callMethod(*book, "SaveAs", file(QStringLiteral("taken.xlsx"))); }), 1004);
    QDir(folder).rmdir(QStringLiteral("taken.xlsx"));
    // Refused over the saved file: it stays as it was.
    excelEnvironment().faults.saveAsFails = true;
    EXPECT_EQ(errorNumberOf([&] { com::callMethod(*book, "SaveAs", path); }), 1004);
    excelEnvironment().faults.saveAsFails = false;
    EXPECT_EQ([&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }(), before);
    // Saving again over it with alerts off: no prompt, and only the file itself in the folder.
    com::letProperty(*excel, "DisplayAlerts", Variant(false));
    com::callMethod(*book, "SaveAs", path);
    EXPECT_TRUE(excelEnvironment().lastApplication()->alerts.isEmpty());
    // Hidden files are included because the temporaries beside a workbook have names beginning
    // with a dot; without that filter a leftover would go unnoticed.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("report.xlsx")});
    com::callMethod(*book, "Close");
    EXPECT_TRUE(com::getProperty(*excel, "ActiveWorkbook").isNothing());
    // The workbook is disconnected but the application lives on, hence a different error from the
    // one after Quit.
    EXPECT_EQ(errorNumberOf([&] { com::getProperty(*book, "Sheets"); }), kErrExcelDisconnected);
}

// What a write killed part-way left beside the file goes with the next write; a file another
// living writer holds stays, and so do the files of other workbooks.
TEST_F(ExcelTest, WhatAKilledWriteLeftBesideTheFileGoesWithTheNextWrite) {
    // A kill may land when no temporary exists, for instance just after a rename, so the attempt
    // is repeated until one is left behind.
    constexpr int kAttempts = 20;
    constexpr qint64 kWaitMs = 60000;
    const QString path = file(QStringLiteral("book.xlsx"));
    // The six question marks match the random ending of a temporary, and the workbook's name in
    // front keeps those of other workbooks out of the list.
    const QStringList ours{QStringLiteral(".~book.xlsx.??????")};
    const auto leftovers = [&] { return QDir(folder).entryList(ours, QDir::Files | QDir::Hidden); };
    // With no file there at the start, the first wait below can end only after the writer has
    // finished a whole workbook.
    QFile::remove(path);
    for (int attempt = 0; attempt < kAttempts && leftovers().isEmpty(); ++attempt) {
        QProcess writer;
        writer.start(QStringLiteral(VL_WORKBOOK_WRITER), {path});
        ASSERT_TRUE(writer.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        // A whole file written, and the next one being built.
        while (!QFileInfo::exists(path) || leftovers().isEmpty()) {
            // Fails the test instead of hanging if the writer makes no progress.
            ASSERT_LT(waited.elapsed(), kWaitMs);
            QThread::msleep(1);
        }
        ::kill(pid_t(writer.processId()), SIGKILL);
        ASSERT_TRUE(writer.waitForFinished());
        // Confirms that the signal ended the writer, so it had no chance to tidy up after itself.
        ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit);
    }
    ASSERT_EQ(leftovers().size(), 1);
    // The single sheet comes from the separate writer. The workbook saved below has three, so the
    // count tells which of the two wrote the file.
    EXPECT_EQ(readXlsx(path).sheets.size(), 1u) << "the last whole file stays";

    // Six characters after the last dot make this name match the leftover pattern; the second file
    // has the same form but belongs to another workbook.
    const QString held = file(QStringLiteral(".~book.xlsx.HELDXX"));
    const QString other = file(QStringLiteral(".~other.xlsx.ABCDEF"));
    for (const QString& name : {held, other}) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The lock plays the part of a living writer, which is what separates this file from the one
    // the killed process left.
    win::ExclusiveFile writing(held);
    ASSERT_TRUE(writing);
    Ptr<Dispatchable> book = newWorkbook();
    com::letProperty(*excel, "DisplayAlerts", Variant(false));
    com::callMethod(*book, "SaveAs", path);
    // The killed writer's file is gone, while the locked one survived the same save.
    EXPECT_EQ(leftovers(), QStringList{QFileInfo(held).fileName()});
    EXPECT_TRUE(QFileInfo::exists(other));
    EXPECT_EQ(readXlsx(path).sheets.size(), 3u);
    // Once the lock is released the file looks abandoned, so the next save removes it.
    writing.close();
    com::callMethod(*book, "SaveAs", path);
    EXPECT_TRUE(leftovers().isEmpty());
}

}  // namespace
}  // namespace office
