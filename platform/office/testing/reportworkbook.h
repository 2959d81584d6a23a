#pragma once

// The metrics output's calls on Excel.Application, late-bound, for tests and
// the benchmark: a main sheet of row labels, column labels with hidden
// comments and counts (cumulative on request), a details sheet per column,
// a chart sheet over the grid, then saved (or left open).

#include "com/dispatchable.h"
#include "com/object.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace office::testing {

inline constexpr char kMainSheetName[] = "Metrics";
inline constexpr char kChartCaption[] = "Requirement metrics";
inline constexpr double kCommentHeight = 150;
inline constexpr double kCommentWidth = 200;

struct ReportDetail {
    QString requirement;
    std::vector<std::pair<QString, QString>> attributes;  // name, value
};

struct ReportColumn {
    QString label;
    QString query;
    std::vector<int32_t> counts;  // one per row label
    std::vector<ReportDetail> details;
};

struct Report {
    QStringList rowLabels;
    std::vector<ReportColumn> columns;
    bool timeAxis = false;
    bool cumulative = false;
    bool details = false;
    bool attributeValues = false;
};

// Writes the report into a new workbook of `excel`; saves and closes it when a path is given.
void writeReport(com::Dispatchable& excel, const Report& report, const QString& savePath = {});

// A report of `columns` columns over `periods` periods; with details, `detailRows` requirements a column.
Report sampleReport(int columns, int periods, int detailRows, bool attributeValues);

}  // namespace office::testing
