#pragma once

#include <QString>

#include <cstdint>
#include <variant>

namespace metrics {

struct MetricsState;

// What the child count dialog gathers: the operator's text and the two number boxes as typed.
struct ChildCountChoice {
    QString op;
    QString first;
    QString second;
};

// A refused choice: the message to show and the box at fault (1 first, 2 second).
struct Refusal {
    int32_t message = 0;
    int box = 0;
};

// True for the two range operators (texts 10004 and 10005).
bool isRangeOperator(const MetricsState& s, const QString& op);
// "CHILD op n" or, for a range, "CHILD op low and high" with the numbers as typed; or why not.
std::variant<QString, Refusal> childCountExpression(const MetricsState& s, const ChildCountChoice& choice);

}  // namespace metrics
