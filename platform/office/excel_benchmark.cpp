// The metrics output's largest workbook: 200 result columns over 520 periods
// of cumulative counts, a comment on each column label, 200 details sheets of
// 50 requirements with two attribute values each, and the chart sheet, written
// late-bound through invoke and saved; against libxlsxwriter writing the same
// cells, comments and chart directly, side by side in one run.

#include "office/excelapplication.h"
#include "office/excelenvironment.h"
#include "office/testing/reportworkbook.h"
#include "office/workbookfile.h"
#include "office/xlsxwriterlibrary.h"

#include "testing/ratiobenchmark.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace office {
namespace {

// Generates one report and has two writers turn it into a workbook file: the model, driven through
// com::Dispatchable, and plain library calls in writeDirectly. compareWithBaseline gets both as
// callbacks, so its ratio means something only while the two put the same content in their files;
// a change to what writeReport writes belongs in writeDirectly too. Both files live in a temporary
// folder that goes when the benchmark function returns, so their sizes are read before that.
constexpr int kColumns = 200;
constexpr int kPeriods = 520;
constexpr int kDetailRows = 50;
constexpr int kRounds = 5;

const testing::Report& report() {
    // Built on the first call and then shared. The benchmark asks for it before the comparison
    // starts, which keeps the cost of generating it out of both timed callbacks.
    static const testing::Report r = testing::sampleReport(kColumns, kPeriods, kDetailRows, true);
    return r;
}

QString detailsSheetName(const testing::ReportColumn& column, int32_t excelColumn) {
    // The label "Label" is replaced by the one-based sheet column. Column A holds the row labels,
    // so the first result column (k = 0, c = 1) is passed as 2 and gives "Column 2 details".
    return column.label == u"Label" ? QStringLiteral("Column %1 details").arg(excelColumn) : column.label;
}

// The same workbook straight through the library: no model, no late binding.
void writeDirectly(const testing::Report& r, const QString& path) {
    const XlsxWriterLibrary& lib = xlsxWriterLibrary();
    lxw_workbook* book = lib.workbookNew(QFile::encodeName(path).constData());
    lxw_chartsheet* chartSheet = lib.addChartsheet(book, "Chart1");
    lxw_worksheet* main = lib.addWorksheet(book, testing::kMainSheetName);
    for (qsizetype i = 0; i < r.rowLabels.size(); ++i)
        lib.writeString(main, lxw_row_t(i + 1), 0, r.rowLabels[i].toUtf8().constData(), nullptr);
    lxw_comment_options box{};
    box.visible = LXW_COMMENT_DISPLAY_HIDDEN;
    box.width = uint16_t(commentPixels(testing::kCommentWidth));
    box.height = uint16_t(commentPixels(testing::kCommentHeight));
    for (size_t k = 0; k < r.columns.size(); ++k) {
        const testing::ReportColumn& column = r.columns[k];
        const lxw_col_t c = lxw_col_t(k + 1);
        lib.writeString(main, 0, c, column.label.toUtf8().constData(), nullptr);
        lib.writeComment(main, 0, c, column.query.toUtf8().constData(), &box);
        lxw_worksheet* details =
            lib.addWorksheet(book, detailsSheetName(column, int32_t(c) + 1).toUtf8().constData());
        for (size_t d = 0; d < column.details.size(); ++d) {
            const lxw_row_t row = lxw_row_t(d + 1);
            lib.writeString(details, row, 0, column.details[d].requirement.toUtf8().constData(), nullptr);
            // Column 0 holds the requirement, so attributes start at 1. The headings in row 0 are
            // written again for each detail, which keeps them right as long as the details list
            // their attributes in the same order.
            lxw_col_t a = 1;
            for (const auto& [name, value] : column.details[d].attributes) {
                lib.writeString(details, 0, a, name.toUtf8().constData(), nullptr);
                lib.writeString(details, row, a, value.toUtf8().constData(), nullptr);
                ++a;
            }
        }
        double total = 0;
        for (size_t p = 0; p < column.counts.size(); ++p) {
            // Counts 3, 4, 2 are written as 3, 7, 9 when cumulative, and unchanged otherwise.
            total = r.cumulative ? total + column.counts[p] : column.counts[p];
            lib.writeNumber(main, lxw_row_t(p + 1), c, total, nullptr);
        }
    }
    lxw_chart* chart = lib.addChart(book, LXW_CHART_LINE);
    // Row 0 holds the column labels, so n periods fill rows 1 to n and the last zero-based row
    // equals the count, here 520.
    const lxw_row_t lastRow = lxw_row_t(r.rowLabels.size());
    for (size_t k = 0; k < r.columns.size(); ++k) {
        const lxw_col_t c = lxw_col_t(k + 1);
        lxw_chart_series* series = lib.addSeries(chart, nullptr, nullptr);
        lib.setValues(series, testing::kMainSheetName, 1, c, lastRow, c);
        lib.setCategories(series, testing::kMainSheetName, 1, 0, lastRow, 0);
        lib.setNameRange(series, testing::kMainSheetName, 0, c);
        lib.setMarkerType(series, LXW_CHART_MARKER_AUTOMATIC);
    }
    lib.setTitle(chart, testing::kChartCaption);
    lib.setChart(chartSheet, chart);
    lib.activateChartsheet(chartSheet);
    if (lib.workbookClose(book) != LXW_NO_ERROR)
        throw std::runtime_error("the direct workbook was not written");
}

void ReportWorkbookThroughInvoke(benchmark::State& state) {
    QTemporaryDir folder;
    const QString project = QDir(folder.path()).filePath(QStringLiteral("project.xlsx"));
    const QString baseline = QDir(folder.path()).filePath(QStringLiteral("baseline.xlsx"));
    const testing::Report& r = report();
    vl::benchmarking::compareWithBaseline(
        state, 1,
        [&] {
            resetExcelEnvironment();
            com::Ptr<com::Dispatchable> excel = com::makeObject<ExcelApplication>();
            testing::writeReport(*excel, r, project);
        },
        [&] { writeDirectly(r, baseline); }, vl::benchmarking::Timing::Wall);
    resetExcelEnvironment();
    // Read after the comparison, when both files have been written.
    state.counters["project_bytes"] = double(QFile(project).size());
    state.counters["baseline_bytes"] = double(QFile(baseline).size());
}
BENCHMARK(ReportWorkbookThroughInvoke)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace office
