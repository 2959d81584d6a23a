#pragma once

#include "com/oledate.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace metrics {

// One event window: both ends inclusive.
struct DateFilter {
    com::Date StartDate;
    com::Date EndDate;
};
using DateFilters = std::vector<DateFilter>;

// One parsed filter expression of a report column: its text, type label, position and the
// operands its type needs (values kept as the texts the expression holds), with the event
// windows the run sets per requirement. Positions of windows count from 1; a position
// outside raises 5.
struct ReqFilter {
    QString Filter;
    QString FilterType;
    int32_t FilterIndex = 0;
    QStringList AList;
    QStringList BList;
    QString AOperator;
    QString BOperator;
    QString AVal1;
    QString BVal1;
    QString AVal2;
    QString BVal2;
    QString BaseAttr;
    bool Details = false;
    QString ScoreOperator;
    QString Score1;
    QString Score2;
    QString Trace;
    QString Action;
    QString SinceOp;
    QString SinceAttribute;
    QString SinceValue1;
    QString SinceValue2;
    QString SinceEvent;

    void ClearEventDates() { m_windows.clear(); }
    void SetEventDates(com::Date start, com::Date end) { m_windows.push_back({start, end}); }
    void setEventStartDate(com::Date start, int32_t index) { window(index).StartDate = start; }
    void setEventEndDate(com::Date end, int32_t index) { window(index).EndDate = end; }
    com::Date GetEventStartDate(int32_t index) const { return window(index).StartDate; }
    com::Date GetEventEndDate(int32_t index) const { return window(index).EndDate; }
    int32_t GetDateFiltersCount() const { return int32_t(m_windows.size()); }
    const DateFilters& windows() const { return m_windows; }

private:
    DateFilter& window(int32_t index);
    const DateFilter& window(int32_t index) const;

    DateFilters m_windows;
};

// The filters of one column in expression order.
using ReqFilters = std::vector<ReqFilter>;

// Filter type labels, compared as they stand.
inline const QString kChangeAttribute = QStringLiteral("Change Attribute");
inline const QString kChangeParent = QStringLiteral("Change Parent");
inline const QString kChangeText = QStringLiteral("Change Text");
inline const QString kChangeTrace = QStringLiteral("Change Trace");
inline const QString kChangeCreate = QStringLiteral("Change Create");
inline const QString kChild = QStringLiteral("Child");
inline const QString kAttribute = QStringLiteral("Attribute");
inline const QString kBase = QStringLiteral("Base");

}  // namespace metrics
