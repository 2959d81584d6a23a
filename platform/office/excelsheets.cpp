/*
 * Counts, numbers and adds the sheets of a workbook, handing each out as a chart or worksheet
 * object according to its kind. Count and Item both work on the list that members builds anew on
 * each call, so they follow additions, moves and deletions at once.
 */
#include "office/excelsheets.h"

#include "office/excelchart.h"
#include "office/excelerrors.h"
#include "office/excelworkbook.h"
#include "office/excelworksheet.h"

namespace office {

com::Ptr<com::Dispatchable> sheetObject(const std::shared_ptr<ExcelSession>& session, SheetRef sheet) {
    if (sheet.sheet->kind == SheetKind::Chart)
        return com::makeObject<ExcelChart>(session, std::move(sheet));
    return com::makeObject<ExcelWorksheet>(session, std::move(sheet));
}

// Returns a copy of the list whose entries share the sheet models. A closed workbook raises here,
// which covers count and item.
std::vector<std::shared_ptr<SheetModel>> ExcelSheets::members() const {
    const WorkbookModel& workbook = liveWorkbook(*m_workbook);
    if (!m_worksheetsOnly)
        return workbook.sheets;
    std::vector<std::shared_ptr<SheetModel>> worksheets;
    std::copy_if(workbook.sheets.begin(), workbook.sheets.end(), std::back_inserter(worksheets),
                 [](const auto& s) { return s->kind == SheetKind::Worksheet; });
    return worksheets;
}

int32_t ExcelSheets::count() const { return int32_t(members().size()); }

com::Ptr<com::Dispatchable> ExcelSheets::item(int32_t index) const {
    const auto sheets = members();
    if (index < 1 || size_t(index) > sheets.size())
        raiseExcelError(kErrExcelNoSuchItem, QStringLiteral("Subscript out of range: there is no sheet %1.").arg(index));
    // Numbers depend on the view: with a chart first and Metrics second, Metrics is item 2 of
    // Sheets but item 1 of Worksheets.
    return sheetObject(session(), SheetRef{m_workbook, sheets[size_t(index) - 1]});
}

com::Ptr<com::Dispatchable> ExcelSheets::add() {
    // Called for its error alone, so that nothing is inserted into a closed workbook.
    liveWorkbook(*m_workbook);
    return sheetObject(session(), SheetRef{m_workbook, m_workbook->insertSheet(SheetKind::Worksheet)});
}

const com::DispatchTable& ExcelSheets::dispatchTable() {
    static const auto table = com::DispatchTable::of<ExcelSheets>(QStringLiteral("Sheets"))
        .method("Item", &ExcelSheets::item, com::kDispIdValue)
        .get("Count", &ExcelSheets::count)
        .method("Add", &ExcelSheets::add);
    return table;
}

}  // namespace office
