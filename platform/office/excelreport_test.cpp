// The workbook the metrics output builds, through late-bound calls: its
// layout read from the model, and the saved file read back equal to it.

#include "office/excelenvironment.h"
#include "office/workbookfile.h"
#include "office/testing/reportworkbook.h"
#include "office/xlsxreader.h"

#include "com/activation.h"
#include "com/dispatch.h"

#include "testing/regsvr.h"
#include "testing/textfile.h"
#include "testing/testenvironment.h"
#include "ui/testing/scriptedservices.h"

#include <QDir>
#include <QRegularExpression>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <gmock/gmock.h>

namespace office {
namespace {

using ::testing::ElementsAre;

// A point is 1/72 inch and a pixel 1/96 inch, so one pixel is 0.75 points.
constexpr double kPointsPerPixel = 72.0 / 96.0;

// Column letters have no zero digit, hence the minus one in each step. For 28, 27 % 26 gives B and
// 27 / 26 leaves 1, which gives A: "AB". For 26, 25 % 26 gives Z and nothing is left.
QString columnName(int32_t column) {
    QString name;
    for (; column > 0; column = (column - 1) / 26)
        name.prepend(QChar(u'A' + (column - 1) % 26));
    return name;
}

// Builds the absolute reference the file is expected to hold: rows 2 to 6 of column 1 on Metrics
// become Metrics!$A$2:$A$6, and a single cell has no colon part.
QString reference(const QString& sheet, const CellBlock& block) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.]*$"));
    // A name that is not a plain identifier goes in apostrophes, with those inside it doubled:
    // Column 3 details becomes 'Column 3 details', and It's becomes 'It''s'.
    const QString quoted = plain.match(sheet).hasMatch() ? sheet : QLatin1Char('\'') + QString(sheet).replace(QStringLiteral("'"), QStringLiteral("''")) + QLatin1Char('\'');
    const auto at = [](CellAddress a) { return QStringLiteral("$%1$%2").arg(columnName(a.column)).arg(a.row); };
    return quoted + QLatin1Char('!') + at(block.first) + (block.single() ? QString() : QLatin1Char(':') + at(block.last));
}

// What the file shows equals the model: sheets, kinds, order, cells, comments and charts.
void expectFileShowsModel(const XlsxWorkbook& file, const WorkbookModel& model) {
    // The loop indexes the file's sheets by the model's positions, so unequal counts must end the
    // check here. ASSERT returns from this helper only; the calling test goes on.
    ASSERT_EQ(file.sheets.size(), model.sheets.size());
    for (size_t i = 0; i < model.sheets.size(); ++i) {
        const SheetModel& m = *model.sheets[i];
        const XlsxSheet& f = file.sheets[i];
        // Adds the sheet's name to failure messages, since the same checks run for every sheet.
        SCOPED_TRACE(m.name.toStdString());
        EXPECT_EQ(f.name, m.name);
        EXPECT_EQ(f.kind, m.kind);
        // Comparing the whole maps also catches cells that only one side has.
        EXPECT_EQ(f.cells, m.cells);
        // The box as the file keeps it: whole pixels.
        const auto kept = [](double points) { return commentPixels(points) * kPointsPerPixel; };
        // The model keeps exact points, so its comments cannot be compared with the file's
        // directly. The expected map is rebuilt with each box size rounded as the file does it:
        // 200 points are 266.67 pixels, kept as 267, which read back as 200.25.
        std::map<CellAddress, XlsxComment> comments;
        for (const auto& [at, c] : m.comments)
            comments[at] = {c.text, c.visible, kept(c.width), kept(c.height)};
        EXPECT_EQ(f.comments, comments);
        if (m.kind != SheetKind::Chart)
            continue;
        ASSERT_TRUE(f.chart);
        EXPECT_EQ(f.chart->type, m.chart.type);
        EXPECT_EQ(f.chart->hasTitle, m.chart.hasTitle);
        EXPECT_EQ(f.chart->title, m.chart.caption);
        EXPECT_EQ(f.chart->hasLegend, m.chart.hasLegend);
        // The chart refers to its source sheet weakly, so that sheet must still exist here. Its
        // present name goes into the expected references.
        const QString source = m.chart.source.lock()->name;
        std::vector<XlsxSeries> series;
        // A series may lack a name or categories; the reader shows either as an empty string.
        for (const ChartSeries& s : seriesOf(*m.chart.range))
            series.push_back({s.name ? reference(source, {*s.name, *s.name}) : QString(),
                              s.categories ? reference(source, *s.categories) : QString(), reference(source, s.values)});
        EXPECT_EQ(f.chart->series, series);
    }
}

// Each test starts from a reset Excel environment, with its own folder and scripted user interface
// services in place of the installed ones.
class ExcelReport : public ::testing::Test {
protected:
    // The component is registered once for the suite, before any test creates Excel.Application by
    // name.
    static void SetUpTestSuite() { ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_EXCEL_COMPONENT_PATH)}), 0); }
    void SetUp() override {
        resetExcelEnvironment();
        // The folder takes the running test's name, so tests that write the same file name do not
        // meet.
        folder = QDir(testing_env::processFolder())
                     .filePath(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        QDir().mkpath(folder);
        previous = ui::Services::install(&services);
    }
    // The scripted services are a member of the fixture and die with it, so the previous ones must
    // be back in place before that.
    void TearDown() override { ui::Services::install(previous); }

    QString folder;
    ui::testing::ScriptedServices services;
    ui::Services* previous = nullptr;
};

// The sample has two columns, five time rows and three details per column. The test checks the
// session after the run, then the file against the model, then fixed cells, so that an error
// shared by model and file still shows.
TEST_F(ExcelReport, ATimeAxisWithCommentsAndDetailsReadsBackAsTheModel) {
    const testing::Report report = testing::sampleReport(2, 5, 3, true);
    const QString path = QDir(folder).filePath(QStringLiteral("metrics.xlsx"));
    com::Ptr<com::Dispatchable> excel = com::createObject(u"Excel.Application");
    // Holding the session lets the test look at its state after the report is written.
    const auto session = excelEnvironment().lastApplication();
    testing::writeReport(*excel, report, path);
    // Closing takes a workbook out of the open list, while made still holds its model for the
    // comparison below.
    ASSERT_TRUE(session->workbooks.empty());
    ASSERT_EQ(session->made.size(), 1u);
    EXPECT_TRUE(session->made.front()->closed);
    EXPECT_FALSE(session->visible);
    EXPECT_TRUE(session->screenUpdating);
    EXPECT_TRUE(session->displayAlerts);
    // No alert on record means that no prompt to replace a file or delete a filled sheet came up
    // during the run.
    EXPECT_TRUE(session->alerts.isEmpty());

    const XlsxWorkbook file = readXlsx(path);
    expectFileShowsModel(file, *session->made.front());
    std::vector<QString> names;
    for (const XlsxSheet& s : file.sheets)
        names.push_back(s.name);
    EXPECT_THAT(names, ElementsAre("Chart1", "Metrics", "Changed 1", "Column 3 details"));
    const XlsxSheet& main = *file.sheet(QStringLiteral("Metrics"));
    // The corner above the row labels stays empty, and an empty cell has no entry at all.
    EXPECT_TRUE(main.cells.find({1, 1}) == main.cells.end());
    EXPECT_EQ(main.cells.at({2, 1}).toString(), QStringLiteral("Week 1"));
    // Sheet column c shows report column c - 2, because column 1 holds the labels and the vector
    // counts from 0. Row 2 is the first week; in rows 3 to 6 no value may fall below the one above
    // it.
    for (int32_t c = 2; c <= 3; ++c) {
        EXPECT_EQ(main.cells.at({2, c}).toDouble(), report.columns[size_t(c - 2)].counts[0]);
        for (int32_t r = 3; r <= 6; ++r)
            EXPECT_GE(main.cells.at({r, c}).toDouble(), main.cells.at({r - 1, c}).toDouble());
    }
    // The width is the rounded one, 267 pixels * 0.75 = 200.25; the height of 150 points is
    // exactly 200 pixels and stays as it is.
    EXPECT_EQ(main.comments.at({1, 2}), (XlsxComment{report.columns[0].query, false, 200.25, 150}));
    const XlsxSheet& details = *file.sheet(QStringLiteral("Changed 1"));
    EXPECT_EQ(details.cells.at({1, 2}).toString(), QStringLiteral("Priority"));
    // Row 1 holds the headings, so detail i stands in row i + 2: details[2] is in row 4.
    EXPECT_EQ(details.cells.at({4, 1}).toString(), report.columns[0].details[2].requirement);
    EXPECT_EQ(details.cells.at({4, 3}).toString(), QStringLiteral("Ann 2"));
    ASSERT_TRUE(file.sheets[0].chart);
    EXPECT_EQ(file.sheets[0].chart->type, kChartLineMarkers);
    // One series per column: the name from row 1, the categories from column A and the values from
    // rows 2 to 6.
    EXPECT_THAT(file.sheets[0].chart->series,
                ElementsAre(XlsxSeries{"Metrics!$B$1", "Metrics!$A$2:$A$6", "Metrics!$B$2:$B$6"},
                            XlsxSeries{"Metrics!$C$1", "Metrics!$A$2:$A$6", "Metrics!$C$2:$C$6"}));

    // The same run left open: the model equals what its file shows, comment boxes included.
    resetExcelEnvironment();
    com::Ptr<com::Dispatchable> open = com::createObject(u"Excel.Application");
    // With an empty path the workbook stays open and is shown through a file whose path the
    // session records.
    testing::writeReport(*open, report, QString());
    const auto left = excelEnvironment().lastApplication();
    ASSERT_EQ(left->workbooks.size(), 1u);
    ASSERT_EQ(left->shownFiles.size(), 1);
    const WorkbookModel& book = *left->workbooks.front();
    const CellComment& comment = book.sheets[1]->comments.at({1, 3});
    // The model in memory still has the exact 200 by 150 points; only the file holds rounded
    // pixels.
    EXPECT_EQ(comment.height, 150.0);
    EXPECT_EQ(comment.width, 200.0);
    EXPECT_FALSE(comment.visible);
    expectFileShowsModel(readXlsx(left->shownFiles.front()), book);
    QFile::remove(left->shownFiles.front());
}

// Three columns, a single row of totals and two details per column, without a time axis.
TEST_F(ExcelReport, WithoutTimeTheDefaultChartHasNoLegendAndDetailsStartInRowOne) {
    const testing::Report report = testing::sampleReport(3, 1, 2, false);
    // The path has no extension on purpose: the saved file is looked for under the name with .xlsx
    // added.
    const QString path = QDir(folder).filePath(QStringLiteral("total"));
    com::Ptr<com::Dispatchable> excel = com::createObject(u"Excel.Application");
    const auto session = excelEnvironment().lastApplication();
    testing::writeReport(*excel, report, path);
    const XlsxWorkbook file = readXlsx(path + QStringLiteral(".xlsx"));
    expectFileShowsModel(file, *session->made.front());
    // The chart, the main sheet and one details sheet for each of the three columns.
    ASSERT_EQ(file.sheets.size(), 5u);
    const XlsxChart& chart = *file.sheets[0].chart;
    EXPECT_EQ(chart.type, kChartColumnClustered);
    EXPECT_FALSE(chart.hasLegend);
    EXPECT_EQ(chart.title, QString::fromLatin1(testing::kChartCaption));
    // Two rows, four columns: one series by rows, named by the row label.
    EXPECT_THAT(chart.series, ElementsAre(XlsxSeries{"Metrics!$A$2", "Metrics!$B$1:$D$1", "Metrics!$B$2:$D$2"}));
    const XlsxSheet& main = file.sheets[1];
    EXPECT_EQ(main.cells.at({2, 1}).toString(), QStringLiteral("Total"));
    // One row label, three headings and three totals; the empty corner is not counted.
    EXPECT_EQ(main.cells.size(), 1u + 3u + 3u);
    const XlsxSheet& details = file.sheets[2];
    // There is no heading row here, so details[0] is in row 1, and two details of one cell each
    // make two cells.
    EXPECT_EQ(details.cells.at({1, 1}).toString(), report.columns[0].details[0].requirement);
    EXPECT_EQ(details.cells.size(), 2u);
    EXPECT_EQ(file.sheets[3].name, QStringLiteral("Column 3 details"));
}

// A package of the given parts.
bool writePackage(const QString& path, const std::vector<std::pair<QString, QByteArray>>& parts) {
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    QuaZipFile file(&zip);
    for (const auto& [name, bytes] : parts) {
        // A part that cannot be opened or is written short fails the whole package, so a broken
        // fixture is not taken for a refusal by the reader.
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)) || file.write(bytes) != bytes.size())
            return false;
        // The same QuaZipFile serves every part and must be closed before it can open the next.
        file.close();
    }
    zip.close();
    // Closing writes the archive's directory and can fail too, so the error is read after it.
    return zip.getZipError() == UNZ_OK;
}

// The cases get one step further each time: no archive, an archive without a workbook, a sheet
// without its cell data, and a cell with an impossible reference.
TEST_F(ExcelReport, FilesThatAreNoWorkbookAreRefused) {
    const QByteArray rels = R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)";
    const QByteArray workbook = R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
 xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    const QByteArray noCells = R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"/>)";
    // A column number from this many letters does not even fit 32 bits, so the reader has to
    // refuse it before the arithmetic overflows.
    const QByteArray badReference = R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<sheetData><row r="1"><c r="AAAAAAAAAAAAAAAAAAAA1"><v>1</v></c></row></sheetData></worksheet>)";
    struct Case {
        const char* what;
        std::vector<std::pair<QString, QByteArray>> parts;  // none: a plain text file
    };
    const Case cases[] = {
        {"a text file", {}},
        {"a package without a workbook", {{QStringLiteral("a.txt"), "a"}}},
        {"a worksheet without cells", {{QStringLiteral("xl/workbook.xml"), workbook},
                                       {QStringLiteral("xl/_rels/workbook.xml.rels"), rels},
                                       {QStringLiteral("xl/worksheets/sheet1.xml"), noCells}}},
        {"a cell beyond the last column", {{QStringLiteral("xl/workbook.xml"), workbook},
                                           {QStringLiteral("xl/_rels/workbook.xml.rels"), rels},
                                           {QStringLiteral("xl/worksheets/sheet1.xml"), badReference}}},
    };
    for (const Case& c : cases) {
        const QString path = QDir(folder).filePath(QLatin1String(c.what) + QStringLiteral(".xlsx"));
        // The file must really exist first, or the reader could throw merely because there is
        // nothing to open.
        ASSERT_TRUE(c.parts.empty() ? testing_env::writeFile(path, "no workbook") : writePackage(path, c.parts)) << c.what;
        EXPECT_THROW(readXlsx(path), XlsxError) << c.what;
    }
}

}  // namespace
}  // namespace office
