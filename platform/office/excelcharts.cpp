/*
 * Adds a chart sheet to the workbook given at construction: liveWorkbook runs before the model is
 * touched, then insertSheet names, places and activates the sheet the returned object refers to.
 */
#include "office/excelcharts.h"

#include "office/excelchart.h"
#include "office/excelworkbook.h"

namespace office {

com::Ptr<com::Dispatchable> ExcelCharts::add() {
    liveWorkbook(*m_workbook);
    std::shared_ptr<SheetModel> sheet = m_workbook->insertSheet(SheetKind::Chart);
    return com::makeObject<ExcelChart>(session(), SheetRef{m_workbook, std::move(sheet)});
}

const com::DispatchTable& ExcelCharts::dispatchTable() {
    static const auto table = com::DispatchTable::of<ExcelCharts>(QStringLiteral("Charts"))
        .method("Add", &ExcelCharts::add);
    return table;
}

}  // namespace office
