#pragma once

#include "countcondition.h"

#include <variant>

namespace metrics {

// What the child count dialog gathers: the operator's text and the two number boxes as typed.
struct ChildCountChoice {
    QString op;
    QString first;
    QString second;
};

inline constexpr int32_t kChildBetweenText = 10004;
inline constexpr int32_t kChildNotBetweenText = 10005;

// "CHILD op n" or, for a range, "CHILD op low and high" with the numbers as typed; or why not.
std::variant<QString, Refusal> childCountExpression(const MetricsState& s, const ChildCountChoice& choice);

}  // namespace metrics
