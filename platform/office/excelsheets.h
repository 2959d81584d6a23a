#pragma once

// A workbook's sheet collection: Count, Item(number) from 1 (9 out of range),
// Add (a worksheet before the active sheet, which it becomes). The
// Worksheets view counts and numbers the worksheets only.

#include "office/excelobject.h"

namespace office {

class ExcelSheets final : public ExcelObject<ExcelSheets> {
public:
    ExcelSheets(std::shared_ptr<ExcelSession> session, std::shared_ptr<WorkbookModel> workbook, bool worksheetsOnly)
        : ExcelObject(std::move(session)), m_workbook(std::move(workbook)), m_worksheetsOnly(worksheetsOnly) {}

    int32_t count() const;
    com::Ptr<com::Dispatchable> item(int32_t index) const;
    com::Ptr<com::Dispatchable> add();
    static const com::DispatchTable& dispatchTable();

private:
    std::vector<std::shared_ptr<SheetModel>> members() const;

    std::shared_ptr<WorkbookModel> m_workbook;
    bool m_worksheetsOnly;
};

// The worksheet or chart object of a sheet.
com::Ptr<com::Dispatchable> sheetObject(const std::shared_ptr<ExcelSession>& session, SheetRef sheet);

}  // namespace office
