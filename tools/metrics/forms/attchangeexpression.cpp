/*
 * Turns the before and after choices for an attribute into one CHANGE … TO … IFCHANGED expression,
 * or into a refusal naming a message and a box. The pane decides how values are checked and
 * written, and the count condition is added last. The first problem found ends the build, so a
 * value refusal hides a count refusal.
 */
#include "attchangeexpression.h"

#include "attcountexpression.h"
#include "filterparser.h"
#include "metricsstate.h"
#include "windowhelpers.h"

namespace metrics {

namespace {
constexpr int32_t kNotNumeric = 6000;
constexpr int32_t kNotANumber = 6001;
constexpr int32_t kSameBounds = 6003;
constexpr int32_t kFirstEntryIsNoNumber = 6004;
constexpr int32_t kNoSelection = 6015;
constexpr int32_t kNoText = 6018;
constexpr int32_t kNoDate = 6019;
constexpr int32_t kEmptyValueText = 9026;

using Value = std::variant<QString, Refusal>;

// Only the equal and not-equal operators accept an empty value, because the other operators need
// something to compare with.
bool emptyAllowed(const MetricsState& s, const QString& op) {
    return op == s.text(kCountEqualText) || op == s.text(kCountNotEqualText);
}

bool isRange(const MetricsState& s, const QString& op) {
    return op == s.text(kChangeBetweenText) || op == s.text(kChangeNotBetweenText);
}

// A pane's value; `offset` moves the refused box to the after pane's boxes.
Value numberValue(const MetricsState& s, const PaneChoice& p, int offset) {
    // The first box is judged before the operator matters. For a range the second box must be
    // numeric too and differ from the first as typed text, and the pair is then written in
    // ascending order.
    if (isNumericText(p.first)) {
        if (!isRange(s, p.op))
            return p.first;
        if (!isNumericText(p.second))
            return Refusal{kNotNumeric, kSecondBox + offset};
        if (p.second == p.first)
            return Refusal{kSameBounds, kSecondBox + offset};
        return ascendingRange(p.first, p.second);
    }
    // Text that is not a number gets its own message when it is the first entry's text, and a
    // general one otherwise. An empty box goes on to the operator check below.
    if (!p.first.isEmpty())
        return Refusal{p.first == s.text(kChangeFirstEntryText) ? kFirstEntryIsNoNumber : kNotANumber, kFirstBox + offset};
    if (emptyAllowed(s, p.op))
        return s.text(kEmptyValueText);
    return Refusal{kNotNumeric, kFirstBox + offset};
}

Value dateValue(const MetricsState& s, const PaneChoice& p, int offset) {
    if (!p.date1) {
        if (emptyAllowed(s, p.op))
            return kNoEntry;
        return Refusal{kNoDate, kFirstBox + offset};
    }
    if (!p.date2)
        return Refusal{kNoDate, kSecondBox + offset};
    return isRange(s, p.op) ? *p.date1 + QStringLiteral(" and ") + *p.date2 : *p.date1;
}

std::variant<std::pair<QString, QString>, Refusal> textValues(const MetricsState& s, const AttChangeChoice& c) {
    QString before = c.before.text;
    QString after = c.after.text;
    const bool beforeAllowed = emptyAllowed(s, c.before.op);
    const bool afterAllowed = emptyAllowed(s, c.after.op);
    // An empty side becomes kNoEntry if its operator allows that. With both sides empty both
    // operators must allow it, and the refusal names the before pane's first box.
    if (before.isEmpty() && after.isEmpty()) {
        if (!beforeAllowed || !afterAllowed)
            return Refusal{kNoText, kFirstBox};
        before = after = kNoEntry;
    } else if (after.isEmpty()) {
        if (!afterAllowed)
            return Refusal{kNoText, kAfterFirstBox};
        after = kNoEntry;
    } else if (before.isEmpty()) {
        if (!beforeAllowed)
            return Refusal{kNoText, kFirstBox};
        before = kNoEntry;
    }
    // Wildcards go on before quoting, so that they end up inside the quotes as part of the
    // pattern.
    const QString wildcard = s.text(kChangeWildcardText);
    if (c.before.op == wildcard)
        before = AddWildcards(before);
    if (c.after.op == wildcard)
        after = AddWildcards(after);
    return std::pair{Quote(before), Quote(after)};
}

std::variant<QString, Refusal> head(const MetricsState& s, const AttChangeChoice& c) {
    const QString attr = Quote(c.label);
    // Repeats the quoted label on both sides: label Owner with = on each side gives CHANGE "Owner"
    // = "Ann" TO "Owner" = "Bob". The values must arrive already quoted where they need it.
    const auto compared = [&](const QString& before, const QString& after) {
        return QStringLiteral("CHANGE ") + attr + u' ' + c.before.op + u' ' + before + QStringLiteral(" TO ") + attr + u' ' +
               c.after.op + u' ' + after;
    };
    switch (c.pane) {
    case ValuePane::List:
        if (c.before.selected.isEmpty() || c.after.selected.isEmpty())
            return Refusal{kNoSelection, 0};
        return QStringLiteral("CHANGE ") + attr + QStringLiteral(" IN [") + tabList(c.before.selected) + QStringLiteral("] TO ") +
               attr + QStringLiteral(" IN [") + tabList(c.after.selected) + u']';
    case ValuePane::Text: {
        const auto values = textValues(s, c);
        if (const auto* refused = std::get_if<Refusal>(&values))
            return *refused;
        const auto& [before, after] = std::get<std::pair<QString, QString>>(values);
        return compared(before, after);
    }
    case ValuePane::Number:
    case ValuePane::Date: {
        // Both functions share one signature, so one path serves the two panes. The offset for the
        // after pane moves a refusal from kFirstBox to kAfterFirstBox, and the second box by the
        // same distance.
        const auto value = c.pane == ValuePane::Number ? numberValue : dateValue;
        const Value before = value(s, c.before, 0);
        if (const auto* refused = std::get_if<Refusal>(&before))
            return *refused;
        const Value after = value(s, c.after, kAfterFirstBox - kFirstBox);
        if (const auto* refused = std::get_if<Refusal>(&after))
            return *refused;
        return compared(std::get<QString>(before), std::get<QString>(after));
    }
    }
    return QString();
}
}  // namespace

std::variant<QString, Refusal> attChangeExpression(const MetricsState& s, const AttChangeChoice& choice) {
    auto expression = head(s, choice);
    if (std::holds_alternative<Refusal>(expression))
        return expression;
    // The count condition numbers its own two boxes as first and second, which here would mean the
    // before pane's boxes. They are therefore mapped to the count boxes.
    if (const auto refused = choice.count.refusal(s))
        return Refusal{refused->message, refused->box == kFirstBox ? kCountFirstBox : kCountSecondBox};
    return std::get<QString>(expression) + QStringLiteral(" IFCHANGED ") + choice.count.text(s);
}

}  // namespace metrics
