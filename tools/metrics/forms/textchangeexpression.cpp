/*
 * Builds the text change filter from a count and an optional condition on an attribute. countPart
 * and valuePart each return either a piece of text or a refusal, and textChangeExpression passes
 * the first refusal on or joins the pieces. Operators are recognised by comparing them with texts
 * of the metrics state, so the choice must carry the same words the combos show.
 */
#include "textchangeexpression.h"

#include "filterparser.h"
#include "metricsstate.h"
#include "windowhelpers.h"

namespace metrics {

namespace {
constexpr int32_t kNotNumeric = 6000;
constexpr int32_t kSameBounds = 6003;
constexpr int32_t kNoSelection = 6015;
constexpr int32_t kNoText = 6018;
constexpr int32_t kNoDate = 6019;
constexpr int32_t kNoTime = 6026;

using Part = std::variant<QString, Refusal>;

// Only the equality operators can be asked about a missing value; there an empty entry becomes
// "<no entry>".
bool emptyAllowed(const MetricsState& s, const QString& op) {
    return op == s.text(kTextEqualText) || op == s.text(kTextNotEqualText);
}

bool isRange(const MetricsState& s, const QString& op) {
    return op == s.text(kTextBetweenText) || op == s.text(kTextNotBetweenText);
}

Part countPart(const MetricsState& s, const CountCondition& count) {
    // CountCondition numbers its own boxes 1 and 2, which here would mean the value pane's boxes.
    // They are moved to 5 and 6 so that the dialog focuses the count.
    if (const auto refused = count.refusal(s))
        return Refusal{refused->message, refused->box == kFirstBox ? kCountFirstBox : kCountSecondBox};
    if (!count.isRange(s))
        return count.text(s);
    // Compared as text: "5" and "5" are refused, while "5" and "05" pass and come out as "05 and
    // 5".
    if (count.second == count.first)
        return Refusal{kSameBounds, kCountSecondBox};
    return count.op + u' ' + ascendingRange(count.first, count.second);
}

// Each result starts with a space, because the caller appends it directly to the quoted attribute
// label.
Part valuePart(const MetricsState& s, const SinceEventChoice& since) {
    const PaneChoice& v = since.value;
    switch (since.pane) {
    case ValuePane::List:
        if (v.selected.isEmpty())
            return Refusal{kNoSelection, 0};
        return QStringLiteral(" IN [") + tabList(v.selected) + u']';
    case ValuePane::Text: {
        QString value = v.text;
        const bool like = v.op == QStringLiteral("LIKE");
        if (value.isEmpty()) {
            if (emptyAllowed(s, v.op))
                value = kNoEntry;
            else if (like)
                return Refusal{kNoText, kFirstBox};
        } else if (like) {
            // A pattern is wrapped in wildcards, so "abc" becomes "%abc%".
            value = AddWildcards(value);
        }
        const QString op = v.op == s.text(kTextNotEqualText) ? QStringLiteral(" ~= ")
                           : v.op == s.text(kTextEqualText)  ? QStringLiteral(" = ")
                           : like                            ? QStringLiteral(" LIKE ")
                                                             : QString();
        return op + Quote(value);
    }
    case ValuePane::Number: {
        QString value;
        // The second box matters only for a range; with other operators its content is ignored.
        // Between with 8 and 2 gives "2 and 8".
        if (isNumericText(v.first)) {
            if (!isRange(s, v.op))
                value = v.first;
            else if (!isNumericText(v.second))
                return Refusal{kNotNumeric, kSecondBox};
            else if (v.second == v.first)
                return Refusal{kSameBounds, kSecondBox};
            else
                value = ascendingRange(v.first, v.second);
        } else if (v.first.isEmpty() && emptyAllowed(s, v.op)) {
            value = kNoEntry;
        } else {
            return Refusal{kNotNumeric, kFirstBox};
        }
        return u' ' + v.op + u' ' + value;
    }
    case ValuePane::Date:
        // Dates are handled after the switch, where they share the choice of missing-value
        // message.
        break;
    }
    const int32_t missing = since.timeFormat ? kNoTime : kNoDate;
    QString first;
    if (!v.date1) {
        if (!emptyAllowed(s, v.op))
            return Refusal{missing, kFirstBox};
        first = kNoEntry;
    } else if (!v.date2) {
        // Once the first picker has a value, the second must have one too, even for an operator
        // such as ">" that does not use it.
        return Refusal{missing, kSecondBox};
    } else {
        first = *v.date1;
    }
    // Dates keep the order in which they were picked, unlike numbers, which are sorted.
    return u' ' + v.op + u' ' + first + (isRange(s, v.op) ? QStringLiteral(" and ") + v.date2.value_or(QString()) : QString());
}
}  // namespace

std::variant<QString, Refusal> textChangeExpression(const MetricsState& s, const TextChangeChoice& choice) {
    // The count is judged first, so its refusal hides one in the since-event part.
    const Part count = countPart(s, choice.count);
    if (std::holds_alternative<Refusal>(count))
        return count;
    QString expression = QStringLiteral("CHANGE TEXT ") + std::get<QString>(count);
    if (!choice.since)
        return expression;
    const Part value = valuePart(s, *choice.since);
    if (std::holds_alternative<Refusal>(value))
        return value;
    return expression + (choice.since->whileEvent ? QStringLiteral(" WHILE ") : QStringLiteral(" SINCE ")) +
           Quote(choice.since->label) + std::get<QString>(value);
}

}  // namespace metrics
