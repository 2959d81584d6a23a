#pragma once

#include "childcountexpression.h"

#include <QStringList>

namespace metrics {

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

// True for the count's range operators (texts 13013 and 13014).
bool isParentRangeOperator(const MetricsState& s, const QString& op);
// "CHANGE PARENT IN [a, b] TO PARENT IN [c] IFCHANGED op n[ and m]", or the refusal (6015, 6000).
std::variant<QString, Refusal> parentChangeExpression(const MetricsState& s, const ParentChoice& choice);

}  // namespace metrics
