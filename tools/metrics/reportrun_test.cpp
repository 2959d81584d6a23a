// Report runs over the sample project: the periods, the counts per column and period, and
// the workbook as the spreadsheet holds it, as its file reads back and as the office suite
// reads it.

#include "excelout.h"
#include "metricsmain.h"
#include "metricstexts.h"
#include "reportrun.h"

#include "testing/metricsfixture.h"

#include "office/excelenvironment.h"
#include "repository/model/attrvalue.h"
#include "repository/model/requirement.h"
#include "office/xlsxreader.h"
#include "testing/officeconversion.h"
#include "vb/datefunctions.h"

#include "com/error.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gmock/gmock.h>

namespace metrics {
namespace {

using office::excelEnvironment;

com::Date day(int y, int m, int d) {
    return com::Date::fromParts(QDate(y, m, d));
}

TEST(ReportPeriods, WindowsAndTicksOnAGivenDay) {
    testing::registerComponents();
    // Pinned to a month's end, so that windows counted back from today give fixed dates and the
    // clamping of shorter months shows.
    const vb::ScopedClock clock([] { return QDateTime(QDate(2024, 3, 31), QTime(15, 0)); });
    MetricsState s;
    struct Case {
        int32_t period;
        QDate start;
    };
    // One unit back from 31 March, plus a day: a quarter back is 31 December, so 1 January; a year
    // back is 31 March 2023, so 1 April. Period 0 starts from 1 January 1994 and gets the extra
    // day too.
    const Case relative[] = {{0, {1994, 1, 2}}, {1, {2024, 3, 25}}, {2, {2024, 3, 1}}, {3, {2024, 1, 1}}, {4, {2023, 4, 1}}};
    for (const Case& c : relative) {
        s.relativePeriod = c.period;
        Periods periods;
        BuildPeriods(s, false, periods);
        EXPECT_EQ(s.windowStart.date(), c.start) << c.period;
        EXPECT_EQ(s.windowEnd.date(), QDate(2024, 3, 31));
        EXPECT_TRUE(periods.empty());
    }
    // A shorter month clamps: a month before 31 March is 29 February.
    s.relativePeriod = 2;
    // BuildPeriods needs both settings before it makes a time axis.
    s.ticksValue = 1;
    s.ticks = true;
    struct Tick {
        int32_t size;
        size_t count;
        QDate firstEnd;
    };
    // The window is 1 to 31 March. Days give 31 periods. Weeks end on the 7th, 14th, 21st and
    // 28th, and a fifth is cut at the 31st. The month covers the window in one piece.
    const Tick ticks[] = {{0, 31, {2024, 3, 1}}, {1, 5, {2024, 3, 7}}, {2, 1, {2024, 3, 31}}};
    for (const Tick& t : ticks) {
        s.tickSize = t.size;
        Periods periods;
        BuildPeriods(s, false, periods);
        ASSERT_EQ(periods.size(), t.count) << t.size;
        EXPECT_EQ(periods.front().EndDate.date(), t.firstEnd);
        EXPECT_EQ(periods.back().EndDate.date(), QDate(2024, 3, 31));
        EXPECT_EQ(periods.back().PeriodIndex, int32_t(t.count));
        // Neighbouring periods must touch without sharing a day, or an event could be lost or
        // counted twice.
        for (size_t i = 1; i < periods.size(); ++i)
            EXPECT_EQ(periods[i].BeginDate.days, periods[i - 1].EndDate.days + 1);
    }

    // The operators are compared as resource texts, so the resources have to be in place before
    // s.text is used.
    s.resource = testing::metricsResources();
    s.relativeInterval = false;
    s.date1 = day(2024, 2, 10);
    s.date2 = day(2024, 2, 20);
    struct Op {
        int32_t id;
        QDate start;
        QDate end;
    };
    // Before and after leave out 10 February, while since and up to include it. Outside expects
    // the same window as between, because the split into two outer windows happens later, per
    // filter.
    const Op ops[] = {{res::kBefore, {1994, 1, 1}, {2024, 2, 9}},   {res::kSince, {2024, 2, 10}, {2100, 1, 1}},
                      {res::kAfter, {2024, 2, 11}, {2100, 1, 1}},   {res::kUpTo, {1994, 1, 1}, {2024, 2, 10}},
                      {res::kBetweenDates, {2024, 2, 10}, {2024, 2, 20}}, {res::kOutsideDates, {2024, 2, 10}, {2024, 2, 20}}};
    s.ticksValue = 0;
    for (const Op& o : ops) {
        s.dateOperator = s.text(o.id);
        Periods periods;
        BuildPeriods(s, false, periods);
        EXPECT_EQ(s.windowStart.date(), o.start) << o.id;
        EXPECT_EQ(s.windowEnd.date(), o.end) << o.id;
    }
    // Ticks from a date on run to 2100 unless every column counts creations or text changes.
    s.ticksValue = 1;
    // Yearly ticks keep the list short: daily ones would make more than 27,000 periods up to 2100.
    // The last period starts on 10 February 2099 and is cut at 1 January 2100.
    s.tickSize = 4;
    s.dateOperator = s.text(res::kSince);
    Periods periods;
    BuildPeriods(s, false, periods);
    EXPECT_EQ(periods.back().EndDate.date(), QDate(2100, 1, 1));
    // The same list is passed again, so this also shows that old periods are cleared. What is left
    // is one period, from 10 February to the pinned today.
    BuildPeriods(s, true, periods);
    EXPECT_EQ(periods.back().EndDate.date(), QDate(2024, 3, 31));
}

// Common start of the report tests: a reset spreadsheet environment and a window whose selected
// view supplies the base of the report rows. A test adds rows with column(), sets options on `s`
// and calls RunReport.
class ReportRun : public testing::MetricsTest {
protected:
    void SetUp() override {
        MetricsTest::SetUp();
        // The environment is reached through a shared function, so an application or fault plan of
        // an earlier test must not carry over into this one.
        office::resetExcelEnvironment();
        window->LoadViews();
        window->MakeSelectedView(1);  // <FEAT> requirements
        // Selecting a view puts its base into the first filter row; column() needs both its
        // expression and its query.
        base = window->filterRows().front().expression;
        featQuery = window->filterRows().front().criterion;
        s.batchMode = true;
        s.relativePeriod = 1;  // the week up to today
    }
    // Joins base and filters with " AND ", the separator baseViewName looks for as well. Without
    // filters the base stands alone.
    void column(const QString& label, const QString& filters) {
        window->reportRows().push_back({label, base + (filters.isEmpty() ? QString() : " AND " + filters), featQuery, true});
    }
    // With dailyTicks off, the row labels show the first and the last day of the week.
    void weekly() {
        s.ticksValue = 1;
        s.ticks = true;
        s.tickSize = 1;
        s.dailyTicks = false;
    }
    // The main sheet of the last workbook made.
    const office::SheetModel& mainSheet() {
        const auto app = excelEnvironment().lastApplication();
        EXPECT_TRUE(app);
        return *app->made.back()->sheets.at(1);
    }
    // A missing cell reads as -1, which no count can be, so it differs from a counted zero.
    double value(int32_t row, int32_t col) {
        const auto& cells = mainSheet().cells;
        const auto it = cells.find({row, col});
        return it == cells.end() ? -1 : it->second.toDouble();
    }
    com::Ptr<repository::Requirement> editableFeature() {
        return testing::editableRequirement(*sample, project, QStringLiteral("FEAT"));
    }

    QString base;
    QString featQuery;
};

TEST_F(ReportRun, ColumnsWithoutChangeFiltersAndAnEmptyReport) {
    // A report without rows still succeeds and writes an empty main sheet; the maximum of 1 is the
    // workbook step alone.
    ASSERT_TRUE(RunReport(s));
    EXPECT_EQ(mainSheet().cells.size(), 0u);
    EXPECT_EQ(window->progress().maximum, 1);

    // The expected number is asked from the project with the arguments EvaluateColumn uses, so the
    // test holds for any size of the sample.
    const int32_t features = sample->main().requirementTypes.contains("FEAT")
                                 ? com::getProperty(*com::callMethod(*project, "GetRequirements", featQuery, 4, 34, 0, 1000, 2).toObject(),
                                                    "Count")
                                       .toLong()
                                 : 0;
    column("All features", QString());
    column("Priority", "\"Priority\" = \"High\"");
    // Ticks are on, yet both columns end in a single total, because no change filter is there to
    // spread events over the weeks.
    weekly();
    ASSERT_TRUE(RunReport(s));
    // The sheet is shifted by one against the grid: headings take row 1 and labels take column 1,
    // so grid cell (1, 1) stands at (2, 2).
    EXPECT_EQ(mainSheet().cells.at({2, 1}).toString(), s.text(res::kTotalRow));
    EXPECT_EQ(value(2, 2), features);
    EXPECT_EQ(value(2, 3), features);  // the criterion travels in the query, not in the expression
    // The workbook was the last step: the bar is full.
    EXPECT_EQ(window->progress().value, window->progress().maximum);
    EXPECT_EQ(window->statusText(), QStringLiteral("Report complete. The workbook is ") + s.workbookPath);
}

TEST_F(ReportRun, AShownWorkbookGoesToTheCacheUnderTheReportsNameAndEarlierOnesGoAtStart) {
    column("All features", QString());
    s.reportPath = pathInTestFolder(QStringLiteral("weekly features.vlm"));
    // The workbook takes the report file's base name with the workbook's extension, in the cache
    // folder instead of beside the report.
    const QString shown = qEnvironmentVariable("XDG_CACHE_HOME") + QStringLiteral("/VlMetricsGUI/weekly features.xlsx");
    ASSERT_TRUE(RunReport(s));
    EXPECT_EQ(s.workbookPath, shown);
    EXPECT_EQ(office::readXlsx(shown).sheet(s.text(res::kMainSheet))->cells.at({1, 2}).toString(), u"All features");
    // Exactly one path: the workbook was handed over for showing once.
    EXPECT_EQ(services.documents().paths(), QStringList{shown});
    EXPECT_EQ(window->statusText(), QStringLiteral("Report complete. The workbook is ") + shown);
    EXPECT_TRUE(takeMessages().isEmpty());

    // Without a program to show it: no box, the status line names the file.
    services.documents().succeeds = false;
    // A workbook that cannot be shown is no failure of the report: the run returns true and the
    // file stays.
    ASSERT_TRUE(RunReport(s));
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(window->statusText(), QStringLiteral("Report complete. No program could show the workbook ") + shown);
    EXPECT_TRUE(QFileInfo(shown).isFile());

    // The interactive start removes it.
    s.batchMode = false;
    EXPECT_EQ(Main(s, *window, QString()), 0);
    EXPECT_FALSE(QFileInfo::exists(shown));
}

TEST_F(ReportRun, EventsOfTheModelCountInTheirWeekAndInTheirOwnFiltersColumn) {
    const com::Ptr<repository::Requirement> r = editableFeature();
    ASSERT_TRUE(r);
    // Each save makes a revision, so there are three text changes within the week that ends today.
    for (int i = 0; i < 3; ++i) {
        r->setText(QStringLiteral("Revised text %1").arg(i));
        r->save();
    }
    // Saved apart from the texts, so that the owner change is an event of its own.
    r->attrValue(QStringLiteral("Owner"), 4)->setText(QStringLiteral("Zed"));
    r->save();
    weekly();
    // Two change filters under a time axis give this row two result columns with the same label,
    // sheet columns 2 and 3. The next row follows in column 4.
    column("Text and owner", "CHANGE TEXT > 0 AND CHANGE \"Owner\" ~= \"nobody\" TO \"Owner\" = \"Zed\"");
    // More than 2 is just met by the three changes. The limit decides whether the requirement
    // counts; the cell then still takes all three events.
    column("Text", "CHANGE TEXT > 2");
    ASSERT_TRUE(RunReport(s));
    // The week holding today is the last period; two result columns of the first column.
    const auto& labels = mainSheet().cells;
    // The labels run down column 1 without a gap. A window of seven days with weekly ticks makes
    // one period, so the row stays 2 here; the walk would also follow a longer axis.
    int32_t lastRow = 2;
    while (labels.count({lastRow + 1, 1}))
        ++lastRow;
    EXPECT_EQ(mainSheet().cells.at({1, 2}).toString(), u"Text and owner");
    EXPECT_EQ(mainSheet().cells.at({1, 3}).toString(), u"Text and owner");
    EXPECT_EQ(value(lastRow, 2), 3);  // three text changes in one week
    EXPECT_EQ(value(lastRow, 3), 1);  // the owner change, in its own filter's column
    EXPECT_EQ(value(lastRow, 4), 3);
    for (int32_t row = 2; row < lastRow; ++row)
        EXPECT_EQ(value(row, 2), 0);
}

TEST_F(ReportRun, AVanishedBaseViewStopsTheRunBeforeAnyWorkbook) {
    // This base has no angle bracket, so RunReport looks up "No such view", the text between the
    // colon and " AND ".
    window->reportRows().push_back({"View", "BASE = SR: No such view AND CHANGE CREATE", featQuery, true});
    services.messageBoxes().queueAnswer(1, s.text(res::kBaseViewGone));
    EXPECT_FALSE(RunReport(s));
    // The view is checked before its column is evaluated, and the spreadsheet is needed only after
    // the last column, so no application was made.
    EXPECT_FALSE(excelEnvironment().lastApplication());
    EXPECT_TRUE(window->reportRows().empty());
    // baseViewVanished drops the report rows and leaves one filter row, the new base.
    ASSERT_EQ(window->filterRows().size(), 1u);
    EXPECT_EQ(window->filterRows()[0].label, s.text(res::kBaseLabel));
}

TEST_F(ReportRun, TheSavedWorkbookReadsBackAndTheOfficeSuiteReadsIt) {
    column("Label", "CHANGE CREATE");
    column("Owners", "\"Owner\" = \"x\"");
    window->setDetailsValue(1);
    window->setAttValueValue(1);
    s.saveWorkbook = true;
    s.savePath = pathInTestFolder(QStringLiteral("metrics.xlsx"));
    ASSERT_TRUE(RunReport(s));
    const office::XlsxWorkbook file = office::readXlsx(s.savePath);
    std::vector<QString> names;
    for (const office::XlsxSheet& sheet : file.sheets)
        names.push_back(sheet.name);
    // The chart comes first, then the main sheet, then the details sheets in the order of the
    // report rows.
    EXPECT_THAT(names, ::testing::ElementsAre(u"Chart1", s.text(res::kMainSheet),
                                              s.text(res::kDetailsSheetStart) + "2" + s.text(res::kDetailsSheetEnd), u"Owners"));
    const office::XlsxSheet& main = file.sheets[1];
    // The heading cell carries the row's whole filter expression as a comment that stays hidden
    // until asked for.
    EXPECT_EQ(main.comments.at({1, 2}).text, window->reportRows()[0].expression);
    EXPECT_FALSE(main.comments.at({1, 2}).visible);
    const office::XlsxSheet& owners = file.sheets[3];
    // Attribute values were requested, so the details sheet has a heading for the attribute its
    // filter names.
    EXPECT_EQ(owners.cells.at({1, 2}).toString(), u"Owner");
    ASSERT_TRUE(file.sheets[0].chart);
    EXPECT_FALSE(file.sheets[0].chart->hasLegend);

    const QString folder = QFileInfo(s.savePath).path();
    // Converting xlsx to xlsx makes the office suite load the file and write it anew, so the
    // result shows what another program understood of it.
    const office::XlsxWorkbook suite = office::readXlsx(testing_env::convertWithOfficeSuite(s.savePath, QStringLiteral("xlsx"), folder));
    const office::XlsxSheet* suiteMain = suite.sheet(s.text(res::kMainSheet));
    ASSERT_TRUE(suiteMain);
    EXPECT_EQ(suiteMain->cells.at({1, 3}).toString(), u"Owners");
    // Compared with the direct reading instead of a fixed number: both must agree whatever the
    // sample holds.
    EXPECT_EQ(suiteMain->cells.at({2, 3}).toDouble(), main.cells.at({2, 3}).toDouble());
    EXPECT_EQ(suiteMain->cells.at({2, 1}).toString(), s.text(res::kTotalRow));
}

TEST_F(ReportRun, DetailsSheetsOfOneLabelAndOfLabelsNoSheetNameMayHoldAreNamedApart) {
    weekly();
    window->setDetailsValue(1);
    // Three change filters make three result columns with one label, so three sheets compete for
    // the same name.
    column("Weekly text and owner changes", "CHANGE TEXT > 0 AND CHANGE \"Owner\" ~= \"x\" TO \"Owner\" = \"Zed\" AND CHANGE CREATE");
    column("Ratio a/b: c", "CHANGE CREATE");
    // Differs from the previous label in case alone once the slash and the colon are replaced,
    // which still counts as the same sheet name.
    column("ratio a_b_ c", "CHANGE CREATE");
    column(s.text(res::kMainSheet), "CHANGE CREATE");
    column("'Quoted'", "CHANGE CREATE");
    // Each literal "_x" takes eight characters of the 31 in the file.
    column("Due_x date of the next_x review", "CHANGE CREATE");
    // In the file "Due_x date of the next" takes 22 + 6 = 28 characters, so a second "_x" would
    // make 36, and the name stops after "next_". The twin needs four more for " (2)": "Due_x date
    // of the nex (2)" has 25 characters and takes 31.
    column("Due_x date of the next_x review", "CHANGE CREATE");
    s.saveWorkbook = true;
    s.savePath = pathInTestFolder(QStringLiteral("details.xlsx"));
    ASSERT_TRUE(RunReport(s));
    EXPECT_TRUE(takeMessages().isEmpty());
    std::vector<QString> names;
    for (const office::XlsxSheet& sheet : office::readXlsx(s.savePath).sheets)
        names.push_back(sheet.name);
    // A sheet name holds 31 characters. The first label has 29 and fits, but with " (2)" it would
    // have 33, so it is cut to 27 before the number is added. Slash, colon and outer apostrophes
    // become underscores, and a label equal to the main sheet's name gets a number as well.
    EXPECT_THAT(names, ::testing::ElementsAre(u"Chart1", s.text(res::kMainSheet), u"Weekly text and owner changes",
                                              u"Weekly text and owner chang (2)", u"Weekly text and owner chang (3)",
                                              u"Ratio a_b_ c", u"ratio a_b_ c (2)", s.text(res::kMainSheet) + " (2)",
                                              u"_Quoted_", u"Due_x date of the next_", u"Due_x date of the nex (2)"));
}

TEST_F(ReportRun, AFilterExpressionNoCommentHoldsNamesItsColumnAndTheLimit) {
    // Long, but within the limit of a comment, so the message must name the second column and not
    // this one.
    column("Short owner", "\"Owner\" = \"" + QString(300, u'x') + "\"");
    column("Long owner", "\"Owner\" = \"" + QString(100000, u'x') + "\"");
    s.saveWorkbook = true;
    s.savePath = pathInTestFolder(QStringLiteral("long.xlsx"));
    const QString expected = QStringLiteral("The workbook could not be written.\nThe filter expression of the column \"Long owner\": "
                                            "A comment holds at most 32767 characters.");
    services.messageBoxes().queueAnswer(1, expected);
    EXPECT_FALSE(RunReport(s));
    // One message and no more: the run adds no general failure box after it.
    EXPECT_EQ(takeMessages(), QStringList{expected});
    EXPECT_FALSE(QFile::exists(s.savePath));
}

// The workbook of a weekly report as the office suite renders it (PDF, then one picture per
// page): the chart sheet first, then the main sheet. Pictures go to VL_SCREENSHOT_DIR when set.
TEST_F(ReportRun, TheWorkbookAsTheOfficeSuiteRendersIt) {
    const com::Ptr<repository::Requirement> r = editableFeature();
    ASSERT_TRUE(r);
    // Two text changes and the owner change below give the second and third column something to
    // draw.
    for (int i = 0; i < 2; ++i) {
        r->setText(QStringLiteral("Pictured text %1").arg(i));
        r->save();
    }
    r->attrValue(QStringLiteral("Owner"), 4)->setText(QStringLiteral("Pia"));
    r->save();
    // A month with weekly ticks puts four or five periods on the axis, depending on the month's
    // length.
    s.relativePeriod = 2;
    weekly();
    s.cumulativeCount = true;
    column("Created", "CHANGE CREATE");
    column("Text changed", "CHANGE TEXT > 0");
    column("Owner changed", "CHANGE \"Owner\" ~= \"x\" TO \"Owner\" = \"Pia\"");
    s.saveWorkbook = true;
    s.savePath = pathInTestFolder(QStringLiteral("metrics-workbook.xlsx"));
    ASSERT_TRUE(RunReport(s));
    const QString folder = QFileInfo(s.savePath).path();
    const QString pdf = testing_env::convertWithOfficeSuite(s.savePath, QStringLiteral("pdf"), folder);
    ASSERT_TRUE(QFileInfo::exists(pdf));
    QProcess pictures;
    // Renders only the first two pages, as PNG at 70 dots per inch. The last argument is the root
    // of the file names, which gives page-1.png and page-2.png.
    pictures.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"), QStringLiteral("-f"),
                                                QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("2"), pdf,
                                                QDir(folder).filePath(QStringLiteral("page"))});
    // Also false when the program could not be started, so a machine without pdftoppm fails here.
    ASSERT_TRUE(pictures.waitForFinished(60000));
    ASSERT_EQ(pictures.exitCode(), 0);
    const QString target = qEnvironmentVariableIsSet("VL_SCREENSHOT_DIR") ? qEnvironmentVariable("VL_SCREENSHOT_DIR") : folder;
    const std::pair<const char*, const char*> pages[] = {{"page-1.png", "metrics-workbook-chart.png"}, {"page-2.png", "metrics-workbook-main.png"}};
    for (const auto& [page, name] : pages) {
        const QString from = QDir(folder).filePath(QString::fromLatin1(page));
        // A rough sign that something was drawn; how the picture looks is not compared.
        ASSERT_GT(QFileInfo(from).size(), 1000) << page;
        const QString to = QDir(target).filePath(QString::fromLatin1(name));
        // QFile::copy does not overwrite, so a picture from an earlier run has to go first.
        QFile::remove(to);
        EXPECT_TRUE(QFile::copy(from, to));
    }
}

TEST_F(ReportRun, SpreadsheetFailuresEndInTheirMessage) {
    column("Created", "CHANGE CREATE");
    s.saveWorkbook = true;
    struct Case {
        const char* faults;
        int32_t message;
    };
    // Failing to create the application and finding version 7.0 lead to the same message; an
    // application that goes away has its own.
    const Case cases[] = {{"create", res::kNoExcel}, {"version=7.0", res::kNoExcel}, {"gone=3", res::kExcelGone}};
    for (const Case& c : cases) {
        excelEnvironment().faults = office::ExcelFaultPlan::fromText(QString::fromLatin1(c.faults));
        s.savePath = pathInTestFolder(QStringLiteral("fault.xlsx"));
        services.messageBoxes().queueAnswer(1, s.text(c.message));
        EXPECT_FALSE(RunReport(s)) << c.faults;
        // A failed run must leave neither an application in the state nor a file, or the next case
        // would start from leftovers.
        EXPECT_FALSE(s.excelApp);
        EXPECT_FALSE(QFile::exists(s.savePath));
    }
    excelEnvironment().faults = office::ExcelFaultPlan::fromText(QStringLiteral("saveas"));
    s.savePath = QStringLiteral("refused.xlsx");  // no folder: the project's folder
    // A path without a folder is taken relative to the project's folder, and the message must name
    // the full path.
    const QString expected = QDir(sample->folder()).filePath(QStringLiteral("refused.xlsx"));
    services.messageBoxes().queueAnswer(1, s.textS(res::kSaveRefused, expected));
    EXPECT_FALSE(RunReport(s));
    // The alerts setting belongs to the application, so a refused save must leave it switched on.
    EXPECT_TRUE(excelEnvironment().lastApplication()->displayAlerts);
    // A shown workbook that cannot be written puts the alerts back too.
    s.saveWorkbook = false;
    services.messageBoxes().queueAnswer(1, s.text(res::kExcelFailed));
    EXPECT_FALSE(RunReport(s));
    EXPECT_TRUE(excelEnvironment().lastApplication()->displayAlerts);
    s.saveWorkbook = true;
    excelEnvironment().faults = {};
    // With the faults gone the same settings succeed, which shows that the failed runs left
    // nothing behind that blocks a new one.
    ASSERT_TRUE(RunReport(s));
    EXPECT_TRUE(QFile::exists(expected));
}

}  // namespace
}  // namespace metrics
