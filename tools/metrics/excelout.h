#pragma once

#include "reportmodel.h"

#include <QString>

namespace metrics {

struct MetricsState;

// modExcelOut::WriteWorkbook: the grid as a workbook through "Excel.Application" (main sheet,
// hidden comments, details sheets, chart), saved and closed in batch mode with a save path,
// else left visible and written to the cache folder under the report's name (`workbookPath`),
// which the desktop's program for it shows. Failures are shown; true when all was written (and saved).
bool WriteWorkbook(MetricsState& s, RptCells& cells, RepColumns& columns, const RowLabels& rowLabels, bool timeAxis,
                   bool showDetails, bool showAttValues);
// modExcelOut::StartExcel and ExcelVersionOK.
void StartExcel(MetricsState& s);
bool ExcelVersionOK(MetricsState& s);
// modFilterLogic::SaveWorkbook: saves and closes the active workbook; a path without a folder
// goes into `folder`. True when saved.
bool SaveWorkbook(MetricsState& s, QString& path, const QString& folder);

}  // namespace metrics
