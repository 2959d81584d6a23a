#include "childcountexpression.h"

#include "metricsstate.h"

#include "vb/conversions.h"

namespace metrics {

namespace {
constexpr int32_t kBetweenText = 10004;
constexpr int32_t kNotBetweenText = 10005;
constexpr int32_t kNotNumeric = 6000;
constexpr int32_t kSameBounds = 6003;

bool numeric(const QString& text) {
    return vb::isNumeric(com::Variant(text));
}
}  // namespace

bool isRangeOperator(const MetricsState& s, const QString& op) {
    return op == s.text(kBetweenText) || op == s.text(kNotBetweenText);
}

std::variant<QString, Refusal> childCountExpression(const MetricsState& s, const ChildCountChoice& choice) {
    if (!numeric(choice.first))
        return Refusal{kNotNumeric, 1};
    const QString start = QStringLiteral("CHILD ") + choice.op + u' ';
    if (!isRangeOperator(s, choice.op))
        return start + choice.first;
    if (!numeric(choice.second))
        return Refusal{kNotNumeric, 2};
    if (choice.second == choice.first)
        return Refusal{kSameBounds, 2};
    const bool firstIsLower = vb::cDbl(com::Variant(choice.first)) < vb::cDbl(com::Variant(choice.second));
    return start + (firstIsLower ? choice.first : choice.second) + QStringLiteral(" and ") +
           (firstIsLower ? choice.second : choice.first);
}

}  // namespace metrics
