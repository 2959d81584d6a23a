#include "traceexpression.h"

#include "metricsstate.h"

#include "vb/conversions.h"

namespace metrics {

namespace {
constexpr int32_t kBetweenText = 16010;
constexpr int32_t kNotBetweenText = 16011;
constexpr int32_t kNotNumeric = 6000;
constexpr int32_t kNoTypeSelected = 6015;
constexpr int32_t kNoKindOrDirection = 6016;
}  // namespace

bool isTraceRangeOperator(const MetricsState& s, const QString& op) {
    return op == s.text(kBetweenText) || op == s.text(kNotBetweenText);
}

std::variant<QString, Refusal> traceChangeExpression(const MetricsState& s, const TraceChoice& choice) {
    if (!(choice.added || choice.removed) || !(choice.traceTo || choice.traceFrom))
        return Refusal{kNoKindOrDirection, 0};
    if (choice.prefixes.isEmpty())
        return Refusal{kNoTypeSelected, 0};
    const bool range = isTraceRangeOperator(s, choice.op);
    if (!vb::isNumeric(com::Variant(choice.first)))
        return Refusal{kNotNumeric, 1};
    if (range && !vb::isNumeric(com::Variant(choice.second)))
        return Refusal{kNotNumeric, 2};
    QString expression = QStringLiteral("CHANGE ");
    if (choice.traceTo)
        expression += QStringLiteral("TRACETO ");
    if (choice.traceFrom)
        expression += choice.traceTo ? QStringLiteral("OR TRACEFROM ") : QStringLiteral("TRACEFROM ");
    expression += u'[' + choice.prefixes.join(QStringLiteral(", ")) + QStringLiteral("] ");
    if (choice.added)
        expression += QStringLiteral("Added");
    if (choice.removed)
        expression += choice.added ? QStringLiteral(" OR Removed") : QStringLiteral("Removed");
    expression += QStringLiteral(" IFCHANGED ") + choice.op + u' ' + choice.first;
    if (range)
        expression += QStringLiteral(" and ") + choice.second;
    return expression;
}

}  // namespace metrics
