/*
 * Drives a spreadsheet application through late-bound calls to turn a Report into a workbook, and
 * builds made-up reports to feed it. writeReport cuts a new workbook down to one sheet, fills in
 * labels, comments and optional details column by column, then writes the counts and charts the
 * grid. The order matters: the chart is laid over cells written before it, and saving comes last.
 * Row 1 and column 1 of the main sheet hold labels, so report column k lands in sheet column k + 2
 * and count i in row i + 2.
 */
#include "office/testing/reportworkbook.h"

#include "office/excelsheetobject.h"
#include "office/excelworkbook.h"
#include "office/namedarguments.h"

#include "com/dispatch.h"

namespace office::testing {

namespace {

using com::Dispatchable;
using com::Ptr;
using com::Variant;

Ptr<Dispatchable> object(const Variant& v) { return v.toObject(); }

Ptr<Dispatchable> cell(Dispatchable& sheet, int32_t row, int32_t column) {
    return object(com::getProperty(sheet, "Cells", row, column));
}

void put(Dispatchable& sheet, int32_t row, int32_t column, Variant value) {
    com::letProperty(*cell(sheet, row, column), "Value", std::move(value));
}

}  // namespace

void writeReport(Dispatchable& excel, const Report& report, const QString& savePath) {
    const bool saving = !savePath.isEmpty();
    if (saving)
        com::letProperty(excel, "Visible", Variant(false));
    com::letProperty(excel, "ScreenUpdating", Variant(false));
    Ptr<Dispatchable> book = object(com::callMethod(*object(com::getProperty(excel, "Workbooks")), "Add"));
    const int32_t extra = com::getProperty(*object(com::getProperty(*book, "Sheets")), "Count").toLong() - 1;
    for (int32_t i = 0; i < extra; ++i) {
        // Deleting a sheet makes Excel ask for confirmation, which would hold up an unattended
        // run; the former setting is put back afterwards.
        const bool alerts = com::getProperty(excel, "DisplayAlerts").toBool();
        com::letProperty(excel, "DisplayAlerts", Variant(false));
        // Item 2 is deleted on each pass because later sheets move up: of three sheets the second
        // goes, then the former third, and the first is left to become the main sheet.
        com::callMethod(*object(com::callMethod(*object(com::getProperty(*book, "Sheets")), "Item", 2)), "Delete");
        com::letProperty(excel, "DisplayAlerts", Variant(alerts));
    }
    Ptr<Dispatchable> main = object(com::callMethod(*object(com::getProperty(*book, "Sheets")), "Item", 1));
    com::letProperty(*main, "Name", Variant(QString::fromLatin1(kMainSheetName)));
    const int32_t lastRow = int32_t(report.rowLabels.size()) + 1;
    for (int32_t r = 0; r < report.rowLabels.size(); ++r)
        put(*main, r + 2, 1, report.rowLabels[r]);

    for (size_t k = 0; k < report.columns.size(); ++k) {
        const ReportColumn& column = report.columns[k];
        const int32_t c = int32_t(k) + 2;
        put(*main, 1, c, column.label);
        Ptr<Dispatchable> comment = object(com::callMethod(*cell(*main, 1, c), "AddComment", column.query));
        if (report.details) {
            Ptr<Dispatchable> sheets = object(com::getProperty(*book, "Sheets"));
            // Excel adds the sheet before the active one and activates it, so it is then moved
            // behind the last sheet and main is selected again. With main and one details sheet
            // present, the order goes from new, main, first to main, first, new.
            Ptr<Dispatchable> details = object(com::callMethod(*sheets, "Add"));
            com::letProperty(*details, "Name",
                             Variant(column.label == u"Label" ? QStringLiteral("Column %1 details").arg(c) : column.label));
            Ptr<Dispatchable> last = object(com::callMethod(*sheets, "Item", com::getProperty(*sheets, "Count").toLong()));
            std::vector<Variant> after = positionalArguments(kSheetMoveParameters, {{"After", Variant(last)}});
            details->invoke(u"Move", com::InvokeKind::Method, after);
            // Row 1 is kept for attribute names when values are written, so the first requirement
            // goes to row 2, otherwise to row 1.
            int32_t r = report.attributeValues ? 1 : 0;
            for (const ReportDetail& d : column.details) {
                ++r;
                put(*details, r, 1, d.requirement);
                if (!report.attributeValues)
                    continue;
                int32_t a = 2;
                for (const auto& [name, value] : d.attributes) {
                    // The heading is written again for each requirement, so where names differ in
                    // one position the last requirement's name stays.
                    put(*details, 1, a, name);
                    put(*details, r, a, value);
                    ++a;
                }
            }
            com::callMethod(*main, "Select");
        }
        com::letProperty(*comment, "Visible", Variant(false));
        Ptr<Dispatchable> shape = object(com::getProperty(*comment, "Shape"));
        com::letProperty(*shape, "Height", Variant(kCommentHeight));
        com::letProperty(*shape, "Width", Variant(kCommentWidth));
    }

    for (size_t k = 0; k < report.columns.size(); ++k) {
        const int32_t c = int32_t(k) + 2;
        const std::vector<int32_t>& counts = report.columns[k].counts;
        for (size_t row = 0; row < counts.size(); ++row) {
            const int32_t r = int32_t(row) + 2;
            // The running total is read back from the cell above, so rows must be filled
            // downwards: counts 0, 3, 6 become 0, 3, 9. The first count has the column label above
            // it and is written as it is.
            if (report.timeAxis && report.cumulative && row > 0)
                put(*main, r, c, Variant(com::getProperty(*cell(*main, r - 1, c), "Value").toDouble() + counts[row]));
            else
                put(*main, r, c, Variant(counts[row]));
        }
    }

    Ptr<Dispatchable> chart = object(com::callMethod(*object(com::getProperty(excel, "Charts")), "Add"));
    const int32_t lastColumn = int32_t(report.columns.size()) + 1;
    com::callMethod(*chart, "SetSourceData", object(com::getProperty(*main, "Range", cell(*main, 1, 1), cell(*main, lastRow, lastColumn))));
    com::letProperty(*chart, "HasTitle", Variant(true));
    com::letProperty(*object(com::getProperty(*chart, "ChartTitle")), "Caption", Variant(QString::fromLatin1(kChartCaption)));
    if (report.timeAxis)
        com::letProperty(*chart, "ChartType", Variant(int32_t(65)));
    else
        com::letProperty(*chart, "HasLegend", Variant(false));
    com::letProperty(excel, "ScreenUpdating", Variant(true));

    if (!saving) {
        com::letProperty(excel, "Visible", Variant(true));
        return;
    }
    // SaveAs asks before it replaces an existing file, so alerts stay off until the workbook is
    // closed.
    const bool alerts = com::getProperty(excel, "DisplayAlerts").toBool();
    com::letProperty(excel, "DisplayAlerts", Variant(false));
    Ptr<Dispatchable> active = object(com::getProperty(excel, "ActiveWorkbook"));
    std::vector<Variant> args = positionalArguments(kWorkbookSaveAsParameters,
                                                    {{"Filename", Variant(savePath)}, {"AccessMode", Variant(int32_t(1))}});
    active->invoke(u"SaveAs", com::InvokeKind::Method, args);
    com::callMethod(*active, "Close");
    com::letProperty(excel, "DisplayAlerts", Variant(alerts));
}

// Values follow from the arguments and indexes alone, so equal arguments give equal reports. A
// single period gives one "Total" row with neither time axis nor running totals.
Report sampleReport(int columns, int periods, int detailRows, bool attributeValues) {
    Report report;
    report.timeAxis = periods > 1;
    report.cumulative = report.timeAxis;
    report.details = detailRows > 0;
    report.attributeValues = attributeValues;
    for (int p = 0; p < periods; ++p)
        report.rowLabels << (report.timeAxis ? QStringLiteral("Week %1").arg(p + 1) : QStringLiteral("Total"));
    for (int k = 0; k < columns; ++k) {
        ReportColumn column;
        // The second column has the label that writeReport replaces in sheet names: k = 1 is sheet
        // column 3, so its details sheet is called "Column 3 details".
        column.label = k == 1 ? QStringLiteral("Label") : QStringLiteral("Changed %1").arg(k + 1);
        column.query = QStringLiteral("BASE = <All types> AND CHANGE ATTRIBUTE \"Priority\" = \"High %1\"").arg(k + 1);
        // Counts stay within 0 to 10: k = 2 and p = 3 give (14 + 9) % 11 = 1.
        for (int p = 0; p < periods; ++p)
            column.counts.push_back((k * 7 + p * 3) % 11);
        for (int d = 0; d < detailRows; ++d)
            column.details.push_back({QStringLiteral("SR-%1 The pump shall start within %2 seconds.").arg(d + 1).arg(k + 2),
                                      {{QStringLiteral("Priority"), QStringLiteral("High")},
                                       {QStringLiteral("Owner"), QStringLiteral("Ann %1").arg(d)}}});
        report.columns.push_back(std::move(column));
    }
    return report;
}

}  // namespace office::testing
