#pragma once

#include "com/oledate.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace metrics {

struct MetricsState;

// What the tick settings may be for the report's columns.
enum class TickAvailability { Unchanged, Disabled, Enabled };

// From the columns' filter expressions: unchanged without a dated filter; disabled with an
// undated one (a column of the base filter alone counts as one), or when the relative period
// chosen is the one of text 15031; else enabled.
TickAvailability tickAvailability(MetricsState& s, const QStringList& columnExpressions, bool relativeChosen,
                                  const QString& relativeText);
// Message 60017 when a two-date operator (text 15011 or 15032) has a first date on or after
// the second; nothing when the dates may be stored.
std::optional<int32_t> timeRefusal(const MetricsState& s, const QString& op, com::Date first, com::Date second);

}  // namespace metrics
