#pragma once

#include "countcondition.h"

#include <variant>

#include <QStringList>

namespace metrics {

struct MetricsState;

// The name of the no-parent entry in the expression.
inline const QString kNoParentName = QStringLiteral("<no parent>");

// What the parent change dialog gathers: the names of the selected former and new parents in
// list order, and the count condition as typed.
struct ParentChoice {
    QStringList formerParents;
    QStringList newParents;
    QString op;
    QString first;
    QString second;
};

inline constexpr int32_t kParentBetweenText = 13013;
inline constexpr int32_t kParentNotBetweenText = 13014;

// "CHANGE PARENT IN [a, b] TO PARENT IN [c] IFCHANGED op n[ and m]", or the refusal (6015, 6000).
std::variant<QString, Refusal> parentChangeExpression(const MetricsState& s, const ParentChoice& choice);

}  // namespace metrics
