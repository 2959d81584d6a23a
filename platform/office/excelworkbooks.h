#pragma once

// Workbooks: Add, a new workbook of the configured number of empty sheets.

#include "office/excelobject.h"

namespace office {

class ExcelWorkbooks final : public ExcelObject<ExcelWorkbooks> {
public:
    explicit ExcelWorkbooks(std::shared_ptr<ExcelSession> session) : ExcelObject(std::move(session)) {}
    // Without a template only (a template raises 1004).
    com::Ptr<com::Dispatchable> add(const com::Variant& templatePath);
    static const com::DispatchTable& dispatchTable();
};

}  // namespace office
