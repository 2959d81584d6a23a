/*
 * Writes a workbook model to an xlsx file through the xlsxwriter library without ever exposing a
 * half-written file at the target path. The data goes to a temporary file, is flushed to disk,
 * gets its permissions and is then renamed over the target. Inside build, each sheet of the model
 * becomes a worksheet with cells and comments or a chart sheet with one chart. Model positions
 * count from 1 and the library's from 0, so 1 is subtracted at each call. Failures raise with the
 * target path in the text, not the temporary's.
 */
#include "office/workbookfile.h"

#include "office/excelerrors.h"
#include "office/workbooktemporary.h"
#include "office/xstringescape.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "office/xlsxwriterlibrary.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace office {

namespace {

// There are 96 pixels and 72 points to the inch, so a point is 4/3 pixel.
constexpr double kPixelsPerPoint = 96.0 / 72.0;
constexpr char kDateFormat[] = "yyyy-mm-dd hh:mm:ss";
// Used only when the target does not exist yet; otherwise the old file's permissions are carried
// over.
constexpr QFileDevice::Permissions kNewFilePermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// Marked noreturn, so code after a failed test can rely on the tested condition without a return
// of its own.
[[noreturn]] void cannotSave(const QString& path, const QString& why) {
    raiseRefused(QStringLiteral("Cannot access '%1': %2").arg(QDir::toNativeSeparators(path), why));
}

void check(lxw_error error, const QString& path) {
    if (error != LXW_NO_ERROR)
        cannotSave(path, QString::fromUtf8(xlsxWriterLibrary().errorText(error)));
}

// Writes the cell values first, then the comments. The cell in row 3, column 2 goes to the library
// as 2, 1.
void writeCells(lxw_worksheet* sheet, const SheetModel& model, lxw_format* dateFormat, const QString& path) {
    const XlsxWriterLibrary& lib = xlsxWriterLibrary();
    for (const auto& [at, value] : model.cells) {
        const lxw_row_t row = lxw_row_t(at.row - 1);
        const lxw_col_t column = lxw_col_t(at.column - 1);
        switch (value.type()) {
        case com::VarType::Double:
            check(lib.writeNumber(sheet, row, column, value.toDouble(), nullptr), path);
            break;
        case com::VarType::Boolean:
            check(lib.writeBoolean(sheet, row, column, value.toBool() ? 1 : 0, nullptr), path);
            break;
        case com::VarType::Date:
            // A workbook stores a date as a serial number; only the number format makes it show as
            // a date. Without dateFormat the cell would show the bare number.
            check(lib.writeNumber(sheet, row, column, value.toDouble(), dateFormat), path);
            break;
        default:
            // Takes any type not handled above as text. The UTF-8 buffer is a temporary that lives
            // until the whole call has finished.
            check(lib.writeString(sheet, row, column, escapeXstring(value.toString()).toUtf8().constData(), nullptr), path);
            break;
        }
    }
    // A separate pass, because a comment can sit on a cell that has no entry in model.cells.
    for (const auto& [at, comment] : model.comments) {
        // Zeroed first, so the options not set here keep the library's defaults.
        lxw_comment_options options{};
        options.visible = comment.visible ? LXW_COMMENT_DISPLAY_VISIBLE : LXW_COMMENT_DISPLAY_HIDDEN;
        options.width = uint16_t(commentPixels(comment.width));
        options.height = uint16_t(commentPixels(comment.height));
        check(lib.writeComment(sheet, lxw_row_t(at.row - 1), lxw_col_t(at.column - 1),
                                          escapeXstring(comment.text).toUtf8().constData(), &options),
              path);
    }
}

// Any type other than kChartLineMarkers becomes a column chart.
void writeChart(lxw_workbook* book, lxw_chartsheet* sheet, const ChartSettings& settings, const QString& path) {
    const XlsxWriterLibrary& lib = xlsxWriterLibrary();
    lxw_chart* chart = lib.addChart(book, settings.type == kChartLineMarkers ? LXW_CHART_LINE : LXW_CHART_COLUMN);
    const std::shared_ptr<SheetModel> source = settings.source.lock();
    // The chart holds its source sheet only weakly, so the sheet may be gone or marked deleted.
    // Then, or without a range, no series are added and the code goes on to the title and legend.
    if (source && !source->deleted && settings.range) {
        // Kept in a local so the pointer passed to the library stays valid through the loop.
        const QByteArray sourceName = source->name.toUtf8();
        for (const ChartSeries& s : seriesOf(*settings.range)) {
            // Created without formulas; the ranges are set by number below, which spares building
            // and quoting reference strings. Values in rows 2 to 5 of column 2 are passed as rows
            // 1 to 4 of column 1.
            lxw_chart_series* series = lib.addSeries(chart, nullptr, nullptr);
            lib.setValues(series, sourceName.constData(), lxw_row_t(s.values.first.row - 1),
                                    lxw_col_t(s.values.first.column - 1), lxw_row_t(s.values.last.row - 1),
                                    lxw_col_t(s.values.last.column - 1));
            if (s.categories)
                lib.setCategories(series, sourceName.constData(), lxw_row_t(s.categories->first.row - 1),
                                            lxw_col_t(s.categories->first.column - 1),
                                            lxw_row_t(s.categories->last.row - 1),
                                            lxw_col_t(s.categories->last.column - 1));
            if (s.name)
                lib.setNameRange(series, sourceName.constData(), lxw_row_t(s.name->row - 1),
                                            lxw_col_t(s.name->column - 1));
            // The writer's line series have no markers unless asked for.
            if (settings.type == kChartLineMarkers)
                lib.setMarkerType(series, LXW_CHART_MARKER_AUTOMATIC);
        }
    }
    // Three cases: no title turns it off, a caption sets it, and a title with an empty caption is
    // left to the library's default.
    if (!settings.hasTitle)
        lib.titleOff(chart);
    else if (!settings.caption.isEmpty())
        lib.setTitle(chart, settings.caption.toUtf8().constData());
    if (!settings.hasLegend)
        lib.setLegendPosition(chart, LXW_CHART_LEGEND_NONE);
    check(lib.setChart(sheet, chart), path);
}

// Builds the file at `temporary` (which exists); raises with `path` in the text.
void build(const WorkbookModel& workbook, const QByteArray& temporary, const QString& path) {
    const XlsxWriterLibrary& lib = xlsxWriterLibrary();
    lxw_workbook* book = lib.workbookNew(temporary.constData());
    if (!book)
        cannotSave(path, QStringLiteral("the file cannot be made."));
    lxw_format* dateFormat = lib.addFormat(book);
    lib.setNumFormat(dateFormat, kDateFormat);
    try {
        // The sheets are added in the model's order, which becomes the order of the tabs.
        for (const auto& model : workbook.sheets) {
            const QByteArray name = escapeXstring(model->name).toUtf8();
            if (model->kind == SheetKind::Chart) {
                lxw_chartsheet* sheet = lib.addChartsheet(book, name.constData());
                if (!sheet)
                    cannotSave(path, QStringLiteral("the chart sheet %1 cannot be added.").arg(model->name));
                writeChart(book, sheet, model->chart, path);
                // Compares pointers, not names, to find the active sheet.
                if (model == workbook.active)
                    lib.activateChartsheet(sheet);
            } else {
                lxw_worksheet* sheet = lib.addWorksheet(book, name.constData());
                if (!sheet)
                    cannotSave(path, QStringLiteral("the sheet %1 cannot be added.").arg(model->name));
                writeCells(sheet, *model, dateFormat, path);
                if (model == workbook.active)
                    lib.activateWorksheet(sheet);
            }
        }
    } catch (...) {
        // Reached when a sheet cannot be written: the book is not closed in that case, so it must
        // be freed here before the error goes on.
        lib.workbookFree(book);
        throw;
    }
    // Stays outside the try block because workbookClose frees the book even when it fails; the
    // handler above would free it a second time.
    check(lib.workbookClose(book), path);
}

}  // namespace

// Rounds to the nearest pixel: 54 points give 72, and 10 points give 13 (from 13.33).
int32_t commentPixels(double points) { return int32_t(std::lround(points * kPixelsPerPoint)); }

// The order of steps is what protects an existing file: until the rename succeeds, the target is
// untouched, and an error at any earlier step leaves it as it was.
void writeWorkbookFile(const WorkbookModel& workbook, const QString& path) {
    const QFileInfo target(path);
    // What writes that were killed left beside the file goes first.
    WorkbookTemporary::removeStale(path);
    WorkbookTemporary temporary(path);
    if (!temporary.isValid())
        cannotSave(path, temporary.errorString());
    build(workbook, QFile::encodeName(temporary.fileName()), path);
    {
        // A new read-only handle is enough, as fsync flushes the file's data and not just what
        // this handle wrote. Without the flush, a crash after the rename could leave the target
        // name on incomplete data. The block closes the handle before the next steps.
        QFile written(temporary.fileName());
        if (!written.open(QIODevice::ReadOnly) || ::fsync(written.handle()) != 0)
            cannotSave(path, QStringLiteral("the file cannot be flushed to disk."));
    }
    // Set before the rename, so the file never appears at the target path with the temporary's
    // permissions.
    QFile::setPermissions(temporary.fileName(), target.exists() ? QFile::permissions(path) : kNewFilePermissions);
    // rename replaces an existing target in one step, so other programs see either the old file or
    // the complete new one.
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        cannotSave(path, QString::fromLocal8Bit(std::strerror(errno)));
    // Reached only after the rename, when the temporary's file has become the target.
    temporary.keep();
}

}  // namespace office
