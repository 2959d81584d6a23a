/*
 * Builds the CHILD expression from an operator and typed counts, passing on the count condition's
 * refusal before it looks at the range bounds.
 */
#include "childcountexpression.h"

#include "metricsstate.h"

#include "vb/conversions.h"

namespace metrics {

namespace {
constexpr int32_t kSameBounds = 6003;
}  // namespace

std::variant<QString, Refusal> childCountExpression(const MetricsState& s, const ChildCountChoice& choice) {
    const CountCondition count{kChildBetweenText, kChildNotBetweenText, choice.op, choice.first, choice.second};
    if (const auto refused = count.refusal(s))
        return *refused;
    if (!count.isRange(s))
        return QStringLiteral("CHILD ") + count.text(s);
    if (choice.second == choice.first)
        return Refusal{kSameBounds, 2};
    // Compares as numbers but swaps the typed texts in a copy: 10 and 9 become 9 and 10, and the
    // choice stays untouched.
    const bool firstIsLower = vb::cDbl(com::Variant(choice.first)) < vb::cDbl(com::Variant(choice.second));
    CountCondition ordered = count;
    if (!firstIsLower)
        std::swap(ordered.first, ordered.second);
    return QStringLiteral("CHILD ") + ordered.text(s);
}

}  // namespace metrics
