/*
 * Checks and writes a count condition, where the operator's text decides whether the second count
 * takes part at all.
 */
#include "countcondition.h"

#include "metricsstate.h"

#include "vb/conversions.h"

namespace metrics {

namespace {
constexpr int32_t kNotNumeric = 6000;

bool numeric(const QString& text) {
    return vb::isNumeric(com::Variant(text));
}
}  // namespace

bool CountCondition::isRange(const MetricsState& s) const {
    return op == s.text(betweenText) || op == s.text(notBetweenText);
}

std::optional<Refusal> CountCondition::refusal(const MetricsState& s) const {
    // The first count is tested first, so its box is named when both are wrong. Empty text is not
    // numeric and is refused too.
    if (!numeric(first))
        return Refusal{kNotNumeric, 1};
    if (isRange(s) && !numeric(second))
        return Refusal{kNotNumeric, 2};
    return std::nullopt;
}

QString CountCondition::text(const MetricsState& s) const {
    return op + u' ' + first + (isRange(s) ? QStringLiteral(" and ") + second : QString());
}

}  // namespace metrics
