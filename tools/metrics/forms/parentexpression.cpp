/*
 * Turns the parent change dialog's choices into filter text, or into a refusal naming the message
 * and box.
 */
#include "parentexpression.h"

#include "metricsstate.h"

namespace metrics {

namespace {
constexpr int32_t kNothingSelected = 6015;
const QString kListSeparator = QStringLiteral(", ");
}  // namespace

std::variant<QString, Refusal> parentChangeExpression(const MetricsState& s, const ParentChoice& choice) {
    // Both lists need a selection; this is tested before the count, so 6015 wins when both are
    // wrong.
    if (choice.formerParents.isEmpty() || choice.newParents.isEmpty())
        return Refusal{kNothingSelected, 0};
    const CountCondition count{kParentBetweenText, kParentNotBetweenText, choice.op, choice.first, choice.second};
    if (const auto refused = count.refusal(s))
        return *refused;
    // Former parents A and B, new parent C and "> 1" give "CHANGE PARENT IN [A, B] TO PARENT IN
    // [C] IFCHANGED > 1".
    return QStringLiteral("CHANGE PARENT IN [") + choice.formerParents.join(kListSeparator) + QStringLiteral("] TO PARENT IN [") +
           choice.newParents.join(kListSeparator) + QStringLiteral("] IFCHANGED ") + count.text(s);
}

}  // namespace metrics
