#pragma once

// The Charts of the application's active workbook: Add, a chart sheet before
// the active sheet, which it becomes.

#include "office/excelobject.h"

namespace office {

class ExcelCharts final : public ExcelObject<ExcelCharts> {
public:
    ExcelCharts(std::shared_ptr<ExcelSession> session, std::shared_ptr<WorkbookModel> workbook)
        : ExcelObject(std::move(session)), m_workbook(std::move(workbook)) {}
    com::Ptr<com::Dispatchable> add();
    static const com::DispatchTable& dispatchTable();

private:
    std::shared_ptr<WorkbookModel> m_workbook;
};

}  // namespace office
