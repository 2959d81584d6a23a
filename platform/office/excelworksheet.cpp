/*
 * Gives scripts access to the cells of one sheet and binds the sheet's members to their names.
 * Reading makes range objects that refer to a block of the sheet, while assigning a cell writes
 * straight into the sheet's cell map.
 */
#include "office/excelworksheet.h"

#include "office/excelerrors.h"
#include "office/excelrange.h"

namespace office {

com::Ptr<com::Dispatchable> ExcelWorksheet::cells(int32_t row, int32_t column) {
    sheetRef().live();
    const CellAddress at = checkedCell(row, column);
    return com::makeObject<ExcelRange>(session(), sheetRef(), CellBlock{at, at});
}

void ExcelWorksheet::setCell(int32_t row, int32_t column, const com::Variant& value) {
    SheetModel& sheet = sheetRef().live();
    // Address and value are both checked before the map is touched, so a refused one leaves the
    // cell as it was.
    const CellAddress at = checkedCell(row, column);
    com::Variant kept = cellValue(value);
    // An empty value removes the entry instead of storing an empty one.
    if (kept.isEmpty())
        sheet.cells.erase(at);
    else
        sheet.cells.insert_or_assign(at, std::move(kept));
}

com::Ptr<com::Dispatchable> ExcelWorksheet::range(const com::Variant& cell1, const com::Variant& cell2) {
    sheetRef().live();
    const auto corner = [&](const com::Variant& v) {
        com::Ptr<ExcelRange> r = com::objectAs<ExcelRange>(v.value());
        if (!r || r->sheetRef().sheet != sheetRef().sheet)
            raiseRefused(QStringLiteral("Method 'Range' of object '_Worksheet' failed: give two cells of this sheet."));
        return r->block();
    };
    const CellBlock a = corner(cell1);
    const CellBlock b = cell2.isMissing() ? a : corner(cell2);
    // The corners may come in either order: row 5, column 2 with row 2, column 4 gives rows 2 to
    // 5, columns 2 to 4.
    const CellBlock block{{std::min(a.first.row, b.first.row), std::min(a.first.column, b.first.column)},
                          {std::max(a.last.row, b.last.row), std::max(a.last.column, b.last.column)}};
    return com::makeObject<ExcelRange>(session(), sheetRef(), block);
}

const com::DispatchTable& ExcelWorksheet::dispatchTable() {
    static const auto table = com::DispatchTable::of<ExcelWorksheet>(QStringLiteral("Worksheet"))
        .get("Name", &ExcelWorksheet::name)
        .let("Name", &ExcelWorksheet::setName)
        .get("Cells", &ExcelWorksheet::cells)
        .let("Cells", &ExcelWorksheet::setCell)
        .get("Range", &ExcelWorksheet::range)
        .method("Move", &ExcelWorksheet::move)
        .method("Select", &ExcelWorksheet::select)
        .method("Delete", &ExcelWorksheet::remove);
    return table;
}

}  // namespace office
