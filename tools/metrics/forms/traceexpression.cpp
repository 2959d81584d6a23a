/*
 * Turns the traceability dialog's choices into filter text, or into the first refusal that
 * applies.
 */
#include "traceexpression.h"

#include "metricsstate.h"

namespace metrics {

namespace {
constexpr int32_t kNoTypeSelected = 6015;
constexpr int32_t kNoKindOrDirection = 6016;
}  // namespace

std::variant<QString, Refusal> traceChangeExpression(const MetricsState& s, const TraceChoice& choice) {
    // At least one kind of change and one direction are required. This is tested before the types
    // and the count, so 6016 wins over 6015.
    if (!(choice.added || choice.removed) || !(choice.traceTo || choice.traceFrom))
        return Refusal{kNoKindOrDirection, 0};
    if (choice.prefixes.isEmpty())
        return Refusal{kNoTypeSelected, 0};
    const CountCondition count{kTraceBetweenText, kTraceNotBetweenText, choice.op, choice.first, choice.second};
    if (const auto refused = count.refusal(s))
        return *refused;
    // Pieces bring their own trailing spaces. With everything ticked, types A and B and "> 1", the
    // result is "CHANGE TRACETO OR TRACEFROM [A, B] Added OR Removed IFCHANGED > 1".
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
    return expression + QStringLiteral(" IFCHANGED ") + count.text(s);
}

}  // namespace metrics
