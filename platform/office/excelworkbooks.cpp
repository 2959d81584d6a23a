/*
 * Makes a workbook model, enters it in the session's lists and hands it back wrapped in an object
 * for scripts.
 */
#include "office/excelworkbooks.h"

#include "office/excelenvironment.h"
#include "office/excelerrors.h"
#include "office/excelworkbook.h"

namespace office {

com::Ptr<com::Dispatchable> ExcelWorkbooks::add(const com::Variant& templatePath) {
    if (!templatePath.isMissing())
        raiseRefused(QStringLiteral("Workbooks are made without a template here."));
    int32_t sheets = 0;
    {
        // The lock is held just for reading the setting. A count of 0 or less becomes 1, so
        // front() below has a sheet to return.
        ExcelEnvironment& environment = excelEnvironment();
        std::lock_guard lock(environment.mutex);
        sheets = std::max(environment.sheetsInNewWorkbook, 1);
    }
    auto workbook = std::make_shared<WorkbookModel>();
    // The counter goes up before it is used: from 0, the first name is Book1.
    workbook->name = QStringLiteral("Book%1").arg(++session()->workbooksMade);
    for (int32_t i = 0; i < sheets; ++i) {
        workbook->active = nullptr;  // each new one goes last
        workbook->insertSheet(SheetKind::Worksheet);
    }
    workbook->active = workbook->sheets.front();
    // Both lists are filled before the last line moves the pointer away and leaves workbook null.
    session()->workbooks.push_back(workbook);
    session()->made.push_back(workbook);
    return com::makeObject<ExcelWorkbook>(session(), std::move(workbook));
}

const com::DispatchTable& ExcelWorkbooks::dispatchTable() {
    static const auto table = com::DispatchTable::of<ExcelWorkbooks>(QStringLiteral("Workbooks"))
        .method("Add", &ExcelWorkbooks::add);
    return table;
}

}  // namespace office
