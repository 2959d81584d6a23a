#pragma once

// Reads what a spreadsheet file shows of a workbook, for tests and checks:
// sheets in order with their names and kinds, cell values, comment texts
// visibility and box, and each chart's type, series ranges, title and legend.
// Reads with bounded memory (each part and the whole file inflate to a
// limit); a file that is no workbook raises std::runtime_error.

#include "office/excelmodel.h"

#include <QString>

#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

namespace office {

struct XlsxComment {
    QString text;
    bool visible = false;
    // The box in points, as its shape gives it (0 without one).
    double width = 0;
    double height = 0;
    friend bool operator==(const XlsxComment&, const XlsxComment&) = default;
};

struct XlsxSeries {
    QString name;        // the references as written ("Metrics!$B$1"), empty when absent
    QString categories;
    QString values;
    friend bool operator==(const XlsxSeries&, const XlsxSeries&) = default;
};

struct XlsxChart {
    int32_t type = 0;  // kChartColumnClustered, kChartLineMarkers, 0 for another kind
    bool hasTitle = false;
    QString title;
    bool hasLegend = false;
    std::vector<XlsxSeries> series;
};

struct XlsxSheet {
    QString name;
    SheetKind kind = SheetKind::Worksheet;
    std::map<CellAddress, com::Variant> cells;  // numbers as Double, texts, Booleans
    std::map<CellAddress, XlsxComment> comments;
    std::optional<XlsxChart> chart;
};

struct XlsxWorkbook {
    std::vector<XlsxSheet> sheets;
    const XlsxSheet* sheet(const QString& name) const;
};

class XlsxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr qint64 kXlsxMaxPartBytes = qint64(256) << 20;
inline constexpr qint64 kXlsxMaxTotalBytes = qint64(1) << 30;

XlsxWorkbook readXlsx(const QString& path);

// "B12" -> (12, 2); nullopt for anything else.
std::optional<CellAddress> parseCellReference(QStringView reference);

}  // namespace office
