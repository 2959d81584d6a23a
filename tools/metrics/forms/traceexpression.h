#pragma once

#include "countcondition.h"

#include <variant>

#include <QStringList>

namespace metrics {

// What the traceability change dialog gathers: directions, kinds of change, the prefixes of the
// selected requirement types in list order, and the count condition as typed.
struct MetricsState;

struct TraceChoice {
    bool traceTo = false;
    bool traceFrom = false;
    bool added = false;
    bool removed = false;
    QStringList prefixes;
    QString op;
    QString first;
    QString second;
};

inline constexpr int32_t kTraceBetweenText = 16010;
inline constexpr int32_t kTraceNotBetweenText = 16011;

// "CHANGE TRACETO [A, B] Added IFCHANGED op n[ and m]", or the refusal (6016, 6015, 6000).
std::variant<QString, Refusal> traceChangeExpression(const MetricsState& s, const TraceChoice& choice);

}  // namespace metrics
