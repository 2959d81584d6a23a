/*
 * Builds a metrics report as an Excel workbook by driving Excel over COM. WriteWorkbook runs the
 * whole job: it starts Excel and checks its version, fills the main sheet with labels, columns and
 * counts, adds optional details sheets and a chart, then either hands the workbook to SaveWorkbook
 * or lets ShowWorkbook store and open it. The steps share the application object held in the
 * state, and the last ones work on whichever workbook is active there, so their order matters. A
 * COM error while the sheets are written ends in a message and a false result.
 */
#include "excelout.h"

#include "alertsoff.h"
#include "metricsstate.h"
#include "metricstexts.h"
#include "metricswindow.h"
#include "modgeneral.h"
#include "sheetnames.h"
#include "shownworkbooks.h"

#include "com/activation.h"
#include "com/error.h"
#include "ui/doevents.h"
#include "ui/msgboxstyle.h"
#include "ui/services.h"
#include "vb/conversions.h"

namespace metrics {

namespace {

using com::Dispatchable;
using com::Ptr;
using com::Variant;

constexpr int32_t kNoExcel = 6027;
constexpr int32_t kExcelGone = 462;
constexpr int32_t kSaveRefused = 1004;
constexpr int32_t kLineMarkers = 65;
constexpr int32_t kAccessNoChange = 1;
constexpr double kCommentHeight = 150;
constexpr double kCommentWidth = 200;
constexpr int32_t kMinimumVersion = 8;
// Counted from 0, so the argument list that reaches it needs seven entries.
constexpr int kSaveAsAccessModePosition = 6;  // Filename, FileFormat, ..., AccessMode

Ptr<Dispatchable> object(const Variant& v) {
    return v.toObject();
}

Ptr<Dispatchable> cell(Dispatchable& sheet, int32_t row, int32_t column) {
    return object(com::getProperty(sheet, "Cells", row, column));
}

void put(Dispatchable& sheet, int32_t row, int32_t column, Variant value) {
    com::letProperty(*cell(sheet, row, column), "Value", std::move(value));
}

Ptr<Dispatchable> sheets(Dispatchable& book) {
    return object(com::getProperty(book, "Sheets"));
}

// The source range starts at cell (1, 1), so the heading row and the label column go in with the
// counts and can name the series and categories. A time axis gets lines with markers and keeps its
// legend; other reports keep Excel's default chart type and lose the legend.
void AddChart(MetricsState& s, Dispatchable& excel, int32_t lastRow, int32_t lastColumn, Dispatchable& sheet, bool timeAxis) {
    Ptr<Dispatchable> chart = object(com::callMethod(*object(com::getProperty(excel, "Charts")), "Add"));
    com::callMethod(*chart, "SetSourceData", object(com::getProperty(sheet, "Range", cell(sheet, 1, 1), cell(sheet, lastRow, lastColumn))));
    com::letProperty(*chart, "HasTitle", Variant(true));
    com::letProperty(*object(com::getProperty(*chart, "ChartTitle")), "Caption", Variant(s.text(res::kChartTitle)));
    if (timeAxis)
        com::letProperty(*chart, "ChartType", Variant(kLineMarkers));
    else
        com::letProperty(*chart, "HasLegend", Variant(false));
}

}  // namespace

// Does nothing while an application object is held. A failed start is not raised: it leaves the
// pointer null, which the caller must test before using it.
void StartExcel(MetricsState& s) {
    if (s.excelApp)
        return;
    try {
        s.excelApp = com::createObject(u"Excel.Application");
    } catch (const com::Error&) {
        s.excelApp = {};
    }
    if (s.excelApp)
        s.excelCreated = true;
}

// Needs a started application, since the pointer is used unchecked. Trailing characters are cut
// until the rest reads as a number: "9.0a" becomes "9.0" and passes against 8. Text with no
// numeric start shrinks to nothing and counts as too old, as does a COM error.
bool ExcelVersionOK(MetricsState& s) {
    try {
        QString version = com::getProperty(*s.excelApp, "Version").toString();
        while (!version.isEmpty() && !vb::isNumeric(Variant(version)))
            version.chop(1);
        return !version.isEmpty() && vb::val(version) >= kMinimumVersion;
    } catch (const com::Error&) {
        return false;
    }
}

bool SaveWorkbook(MetricsState& s, QString& path, const QString& folder) {
    Dispatchable& excel = *s.excelApp;
    try {
        AlertsOff alertsOff(excel);
        // The folder and the name are joined as they are, so the folder must already end in its
        // separator. The caller's path is changed too, which lets it record where the file went.
        if (GetFolderPath(path).isEmpty())
            path = folder + path;
        Ptr<Dispatchable> active = object(com::getProperty(excel, "ActiveWorkbook"));
        // COM takes these arguments by position; the ones between the file name and the access
        // mode are passed as missing so that Excel uses its defaults for them.
        std::vector<Variant> args(kSaveAsAccessModePosition + 1, Variant::missing());
        args[0] = Variant(path);
        args[kSaveAsAccessModePosition] = Variant(kAccessNoChange);
        active->invoke(com::MemberName("SaveAs"), com::InvokeKind::Method, args);
        com::callMethod(*active, "Close");
        alertsOff.restore();
        return true;
    } catch (const com::Error& e) {
        if (e.number() == kSaveRefused)
            s.showMessage(s.textS(res::kSaveRefused, path), ui::msgbox::Exclamation);
        else if (e.number() > 0)
            s.showMessage(s.text(res::kSaveFailed), ui::msgbox::Exclamation);
        return false;
    }
}

namespace {

// Not saved: written under the report's name to the cache folder and shown from there.
void ShowWorkbook(MetricsState& s, Dispatchable& excel) {
    const QString path = ShownWorkbookPath(s);
    AlertsOff alertsOff(excel);
    std::vector<Variant> args{Variant(path)};
    object(com::getProperty(excel, "ActiveWorkbook"))->invoke(com::MemberName("SaveAs"), com::InvokeKind::Method, args);
    alertsOff.restore();
    // Set only after SaveAs has returned, so a refused save leaves the path empty as WriteWorkbook
    // cleared it.
    s.workbookPath = path;
    if (s.excelCreated)
        com::letProperty(excel, "Visible", Variant(true));
    // Without a program to show it the workbook stays where the status line names it.
    s.workbookShown = ui::Services::current().documents().open(path);
}

}  // namespace

bool WriteWorkbook(MetricsState& s, RptCells& cells, RepColumns& columns, const RowLabels& rowLabels, bool timeAxis,
                   bool showDetails, bool showAttValues) {
    // The application object lives for this output only, on every path.
    struct Release {
        MetricsState& s;
        // Runs after the try block has ended, so the `excel` reference used inside it stays valid
        // to its last use. With the pointer cleared, the next output starts its own application
        // object.
        ~Release() { s.excelApp = {}; }
    } release{s};
    // Cleared before the first step that can fail, so a failed run does not leave the previous
    // workbook's path behind.
    s.workbookPath.clear();
    s.workbookShown = false;
    // What is being written, for the message of a failure.
    QString place;
    try {
        StartExcel(s);
        // Raising here sends a missing Excel and one that is too old through the same branch of
        // the catch below.
        if (!s.excelApp)
            throw com::Error(kNoExcel);
        ui::doEvents();
        if (!ExcelVersionOK(s))
            throw com::Error(kNoExcel);
        Dispatchable& excel = *s.excelApp;
        if (s.batchMode)
            com::letProperty(excel, "Visible", Variant(false));
        ui::doEvents();
        s.window->setStatusText(s.text(res::kWritingWorkbook));
        com::letProperty(excel, "ScreenUpdating", Variant(false));
        Ptr<Dispatchable> book = object(com::callMethod(*object(com::getProperty(excel, "Workbooks")), "Add"));
        // A new workbook may come with several sheets. With three, `extra` is 2 and the second
        // sheet is deleted twice, because the third moves up after the first deletion.
        const int32_t extra = com::getProperty(*sheets(*book), "Count").toLong() - 1;
        for (int32_t i = 0; i < extra; ++i) {
            AlertsOff alertsOff(excel);
            com::callMethod(*object(com::callMethod(*sheets(*book), "Item", 2)), "delete");
            alertsOff.restore();
        }
        Ptr<Dispatchable> main = object(com::callMethod(*sheets(*book), "Item", 1));
        com::letProperty(*main, "Name", Variant(s.text(res::kMainSheet)));
        SheetNames sheetNames({s.text(res::kMainSheet)});
        int32_t lastRow = 1;
        // Report row 1 lands on sheet row 2, below the headings. The last label read sets
        // `lastRow`, not the largest row, so the chart covers all rows only if the labels come in
        // row order.
        for (const RowLabel& label : rowLabels) {
            put(*main, label.Row + 1, 1, Variant(label.Label));
            lastRow = label.Row + 1;
        }
        int32_t lastColumn = 1;
        for (RepColumn& column : columns.items()) {
            const int32_t c = column.Column + 1;
            place = s.textS(res::kColumnFilterPlace, column.Label);
            put(*main, 1, c, Variant(column.Label));
            Ptr<Dispatchable> comment = object(com::callMethod(*cell(*main, 1, c), "AddComment", column.Query));
            if (showDetails) {
                place = s.textS(res::kColumnDetailsPlace, column.Label);
                Ptr<Dispatchable> details = object(com::callMethod(*sheets(*book), "Add"));
                // Result columns of one report column share its label; a label may hold
                // characters no sheet name may.
                const QString numbered = s.text(res::kDetailsSheetStart) + QString::number(c) + s.text(res::kDetailsSheetEnd);
                com::letProperty(*details, "Name", Variant(sheetNames.take(column.Label == u"Label" ? numbered : column.Label, numbered)));
                // Excel inserts an added sheet before the active one, so it is moved behind the
                // current last sheet. This keeps the details sheets in column order after the main
                // sheet.
                Ptr<Dispatchable> last = object(com::callMethod(*sheets(*book), "Item", com::getProperty(*sheets(*book), "Count")));
                std::vector<Variant> after{Variant::missing(), Variant(last)};
                details->invoke(com::MemberName("Move"), com::InvokeKind::Method, after);
                // With attribute values shown, row 1 is kept for the attribute names and the first
                // detail goes to row 2; without them it goes to row 1.
                int32_t r = showAttValues ? 1 : 0;
                for (const Detail& d : column.details) {
                    ++r;
                    put(*details, r, 1, Variant(d.ReqText));
                    if (!showAttValues)
                        continue;
                    int32_t k = 2;
                    for (const AttRecord& a : d.AttRecs) {
                        put(*details, 1, k, Variant(a.AttName));
                        put(*details, r, k, Variant(a.AttValue));
                        ++k;
                    }
                }
                // Adding a sheet made it the active one; the main sheet is made active again
                // before the chart is inserted.
                com::callMethod(*main, "Select");
            }
            place = s.textS(res::kColumnFilterPlace, column.Label);
            com::letProperty(*comment, "Visible", Variant(false));
            Ptr<Dispatchable> shape = object(com::getProperty(*comment, "Shape"));
            com::letProperty(*shape, "Height", Variant(kCommentHeight));
            com::letProperty(*shape, "Width", Variant(kCommentWidth));
            lastColumn = c;
        }
        // From here on a failure no longer belongs to one column, so the message must not name the
        // last one.
        place.clear();
        for (const RptCell& rc : cells.items()) {
            const int32_t r = rc.Row + 1;
            const int32_t c = rc.Column + 1;
            // Adds the count to the running total in the cell above: 3, 2, 4 are written as 3, 5,
            // 9. Cells of a column must therefore arrive in row order. Row 1 is left out because
            // the cell above it holds the heading.
            if (timeAxis && s.cumulativeCount && rc.Row != 1)
                put(*main, r, c, Variant(com::getProperty(*cell(*main, r - 1, c), "Value").toDouble() + rc.Data));
            else
                put(*main, r, c, Variant(rc.Data));
        }
        AddChart(s, excel, lastRow, lastColumn, *main, timeAxis);
        com::letProperty(excel, "ScreenUpdating", Variant(true));
        if (!s.saveWorkbook) {
            ShowWorkbook(s, excel);
            return true;
        }
        // A copy, because SaveWorkbook may put the project's folder in front of it and the state's
        // own save path must stay as set.
        QString path = s.savePath;
        if (!SaveWorkbook(s, path, GetFolderPath(s.projectPath)))
            return false;
        s.workbookPath = path;
        return true;
    } catch (const com::Error& e) {
        const int32_t n = e.number();
        if (n == 1 || n == kNoExcel)
            s.showMessage(s.text(res::kNoExcel), ui::msgbox::Exclamation);
        else if (n == kExcelGone)
            s.showMessage(s.text(res::kExcelGone), ui::msgbox::Exclamation);
        else if (place.isEmpty())
            s.showMessage(s.text(res::kExcelFailed), ui::msgbox::Exclamation);
        else
            s.showMessage(s.text(res::kExcelFailed) + u'\n' + place + u' ' + e.description(), ui::msgbox::Exclamation);
        return false;
    }
}

}  // namespace metrics
