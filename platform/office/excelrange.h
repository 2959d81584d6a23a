#pragma once

// A cell or a block of cells of a worksheet. Value (the default member) and
// the comment members take one cell; a block serves as a chart's source.
// Values keep what the sheet holds: numbers as Double, texts (at most 32767
// characters), Booleans, dates; Empty and Null clear the cell.

#include "office/excelobject.h"

namespace office {

// The cell at (row, column), or 1004 beyond the sheet's limits.
CellAddress checkedCell(int32_t row, int32_t column);
// A value as a cell keeps it (1004 for what no cell holds).
com::Variant cellValue(const com::Variant& value);

class ExcelRange final : public ExcelObject<ExcelRange> {
public:
    ExcelRange(std::shared_ptr<ExcelSession> session, SheetRef sheet, CellBlock block)
        : ExcelObject(std::move(session)), m_sheet(std::move(sheet)), m_block(block) {}

    com::Variant value() const;
    void setValue(const com::Variant& value);
    // A cell that has a comment already raises 1004.
    com::Ptr<com::Dispatchable> addComment(const com::Variant& text);
    // Nothing when the cell has none.
    com::Ptr<com::Dispatchable> comment();

    const SheetRef& sheetRef() const { return m_sheet; }
    const CellBlock& block() const { return m_block; }
    static const com::DispatchTable& dispatchTable();

private:
    CellAddress singleCell(const char* member) const;

    SheetRef m_sheet;
    CellBlock m_block;
};

}  // namespace office
