#include "parentexpression.h"

#include "metricsstate.h"

#include "vb/conversions.h"

namespace metrics {

namespace {
constexpr int32_t kBetweenText = 13013;
constexpr int32_t kNotBetweenText = 13014;
constexpr int32_t kNotNumeric = 6000;
constexpr int32_t kNothingSelected = 6015;
const QString kListSeparator = QStringLiteral(", ");
}  // namespace

bool isParentRangeOperator(const MetricsState& s, const QString& op) {
    return op == s.text(kBetweenText) || op == s.text(kNotBetweenText);
}

std::variant<QString, Refusal> parentChangeExpression(const MetricsState& s, const ParentChoice& choice) {
    if (choice.formerParents.isEmpty() || choice.newParents.isEmpty())
        return Refusal{kNothingSelected, 0};
    const bool range = isParentRangeOperator(s, choice.op);
    if (!vb::isNumeric(com::Variant(choice.first)))
        return Refusal{kNotNumeric, 1};
    if (range && !vb::isNumeric(com::Variant(choice.second)))
        return Refusal{kNotNumeric, 2};
    QString expression = QStringLiteral("CHANGE PARENT IN [") + choice.formerParents.join(kListSeparator) +
                         QStringLiteral("] TO PARENT IN [") + choice.newParents.join(kListSeparator) +
                         QStringLiteral("] IFCHANGED ") + choice.op + u' ' + choice.first;
    if (range)
        expression += QStringLiteral(" and ") + choice.second;
    return expression;
}

}  // namespace metrics
