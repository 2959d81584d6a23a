#pragma once

#include "com/oledate.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace metrics {

// The result grid of a report run: cells, result columns, periods, row labels, details.
// Collections keep insertion order; positions in the run's sense count from 1.

struct RptCell {
    int32_t Data = 0;
    int32_t Column = 0;
    int32_t Row = 0;
};

struct AttRecord {
    QString AttValue;
    QString AttName;
};
using AttRecords = std::vector<AttRecord>;

struct Detail {
    QString ReqText;
    int32_t ColumnIndex = 0;
    AttRecords AttRecs;
};
using Details = std::vector<Detail>;

struct RepColumn {
    int32_t FilterIndex = 0;
    int32_t Column = 0;
    QString Query;
    QString Label;
    Details details;
    // The change filter's expression; an empty one reads as " " and stays so.
    QString detailFilter() {
        if (m_detailFilter.isEmpty())
            m_detailFilter = QStringLiteral(" ");
        return m_detailFilter;
    }
    void setDetailFilter(const QString& text) { m_detailFilter = text; }

private:
    QString m_detailFilter;
};

struct Period {
    com::Date BeginDate;
    com::Date EndDate;
    int32_t PeriodIndex = 0;
};
using Periods = std::vector<Period>;

struct RowLabel {
    QString Label;
    int32_t Row = 0;
};
using RowLabels = std::vector<RowLabel>;

class RptCells {
public:
    RptCell& Add() { return m_cells.emplace_back(); }
    // The first cell at (row, column); nullptr when there is none.
    RptCell* Grid(int32_t row, int32_t column);
    const std::vector<RptCell>& items() const { return m_cells; }
    int32_t Count() const { return int32_t(m_cells.size()); }

private:
    std::vector<RptCell> m_cells;
};

class RepColumns {
public:
    RepColumn& Add() { return m_columns.emplace_back(); }
    // The first result column with that Column; nullptr when none.
    RepColumn* GetByColumnIdx(int32_t column);
    // The Column of the first result column with that FilterIndex; 0 when none.
    int32_t FindColumn(int32_t filterIndex) const;
    std::vector<RepColumn>& items() { return m_columns; }
    const std::vector<RepColumn>& items() const { return m_columns; }
    int32_t Count() const { return int32_t(m_columns.size()); }

private:
    std::vector<RepColumn> m_columns;
};

}  // namespace metrics
