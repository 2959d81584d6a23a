#pragma once

#include "reportmodel.h"
#include "reqfilter.h"

namespace metrics {

struct ListRow;
struct MetricsState;

// The result collections of one run.
struct ReportResult {
    RptCells cells;
    RepColumns columns;
    Periods periods;
    RowLabels rowLabels;
};

// modFilterLogic::RunReport: counts the main window's report columns over the project's
// revision histories and writes them to Excel; failures are shown. True when the workbook
// was written (and saved, when asked).
bool RunReport(MetricsState& s);

// The event window into the state and the time axis into `periods`.
void BuildPeriods(MetricsState& s, bool allCreateText, Periods& periods);
// One report column; `column` goes in as its first result column and comes out as its last.
bool EvaluateColumn(MetricsState& s, ReportResult& run, const ListRow& reportColumn, int32_t& column);
int32_t PrepareColumnCells(MetricsState& s, ReportResult& run, const ListRow& reportColumn, int32_t first,
                           const ReqFilters& filters);

}  // namespace metrics
