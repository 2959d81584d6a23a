#pragma once

// A worksheet: its name, Cells(row, column) (also assigned directly:
// Cells(r, c) = value), Range(cell, cell), Move, Select, Delete.

#include "office/excelobject.h"
#include "office/excelsheetobject.h"

namespace office {

class ExcelWorksheet final : public ExcelObject<ExcelWorksheet>, public ExcelSheetObject {
public:
    ExcelWorksheet(std::shared_ptr<ExcelSession> session, SheetRef sheet)
        : ExcelObject(session), ExcelSheetObject(session, std::move(sheet)) {}

    // Rows 1 to 1048576, columns 1 to 16384 (else 1004).
    com::Ptr<com::Dispatchable> cells(int32_t row, int32_t column);
    void setCell(int32_t row, int32_t column, const com::Variant& value);
    // The block two cells (or ranges) of this sheet span.
    com::Ptr<com::Dispatchable> range(const com::Variant& cell1, const com::Variant& cell2);

    static const com::DispatchTable& dispatchTable();
};

}  // namespace office
