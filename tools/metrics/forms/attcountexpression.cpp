/*
 * Builds two texts from one attribute choice: the expression a person reads, with label and
 * values, and the query the engine runs, with type and attribute keys. The pane picks a builder,
 * which checks the input and refuses with a message and box, or passes clean bounds to the shared
 * writer. The list pane writes its own texts, since it selects by value key and has no operator.
 */
#include "attcountexpression.h"

#include "filterparser.h"
#include "metricsstate.h"
#include "windowhelpers.h"

#include "repository/query/querywriter.h"

namespace metrics {

namespace {
constexpr int32_t kNotNumeric = 6000;
constexpr int32_t kSameBounds = 6003;
constexpr int32_t kNoSelection = 6015;
constexpr int32_t kNoText = 6018;
constexpr int32_t kNoDate = 6019;
constexpr int32_t kEmptyValueText = 9026;
const QString kQuote = QStringLiteral("\"");
const QString kDoubledQuote = QStringLiteral("\"\"");

using repository::quoteQueryLiteral;

struct Roles {
    bool equal, notEqual, between, notBetween;
    bool emptyAllowed() const { return equal || notEqual; }
    bool range() const { return between || notBetween; }
};

// The operator is known only by its text, so it is compared once with the four role texts and the
// builders then ask for roles.
Roles rolesOf(const MetricsState& s, const QString& op) {
    return {op == s.text(kCountEqualText), op == s.text(kCountNotEqualText), op == s.text(kCountBetweenText),
            op == s.text(kCountNotBetweenText)};
}

class Writer {
public:
    // The writer keeps a reference to the choice, which must therefore outlive it.
    Writer(const MetricsState& s, const AttCountChoice& c) : m_choice(c), m_roles(rolesOf(s, c.value.op)) {}

    // `written` goes into the expression and `literal` into the query, so the two can differ in
    // quoting. Not-equal is written as a negated equality: type 7 and attribute 12 give
    // 7.Criteria(Not 12 = …).
    AttCountFilter single(const QString& written, const QString& literal) const {
        const QString attr = QString::number(m_choice.attrKey);
        const QString condition = m_roles.notEqual ? QStringLiteral("Not ") + attr + QStringLiteral(" = ") + quoteQueryLiteral(literal)
                                                   : attr + u' ' + m_choice.value.op + u' ' + quoteQueryLiteral(literal);
        return {head() + written, criteria(condition), std::nullopt};
    }
    AttCountFilter range(const QString& low, const QString& high) const {
        const QString attr = QString::number(m_choice.attrKey);
        const QString bounds = quoteQueryLiteral(low) + QStringLiteral(" and ") + quoteQueryLiteral(high);
        // The negated range follows the same pattern, Not 12 Between low and high. The bounds keep
        // the order the caller gives them.
        const QString condition = m_roles.notBetween ? QStringLiteral("Not ") + attr + QStringLiteral(" Between ") + bounds
                                                     : attr + u' ' + m_choice.value.op + u' ' + bounds;
        return {head() + low + QStringLiteral(" and ") + high, criteria(condition), std::nullopt};
    }
    QString head() const { return Quote(m_choice.label) + u' ' + m_choice.value.op + u' '; }
    QString criteria(const QString& condition) const {
        return QString::number(m_choice.typeKey) + QStringLiteral(".Criteria(") + condition + u')';
    }
    const Roles& roles() const { return m_roles; }

private:
    const AttCountChoice& m_choice;
    Roles m_roles;
};

std::variant<AttCountFilter, Refusal> listFilter(const AttCountChoice& c) {
    if (c.value.selected.isEmpty())
        return Refusal{kNoSelection, 0};
    // The query names values by key and not by text: keys 0 and 3 of attribute 12 in type 7 give
    // 7.Criteria(12 in 0, 3).
    QStringList keys;
    for (const int32_t key : c.value.selectedKeys)
        keys << QString::number(key);
    return AttCountFilter{Quote(c.label) + QStringLiteral(" IN [") + tabList(c.value.selected) + u']',
                          QString::number(c.typeKey) + QStringLiteral(".Criteria(") + QString::number(c.attrKey) +
                              QStringLiteral(" in ") + keys.join(QStringLiteral(", ")) + u')', std::nullopt};
}

std::variant<AttCountFilter, Refusal> textFilter(const MetricsState& s, const AttCountChoice& c, const Writer& w) {
    QString value = c.value.text;
    // Equality compares the whole value, so it is taken without wildcards and an empty box stands
    // for the empty-value text. The other operators build a pattern and need some text.
    if (w.roles().emptyAllowed()) {
        if (value.isEmpty())
            value = s.text(kEmptyValueText);
        return w.single(Quote(value), value);
    }
    if (value.isEmpty())
        return Refusal{kNoText, kFirstBox};
    // A pattern's quotes are doubled in the expression and in the box; the query literal escapes the typed text.
    const QString doubled = QString(value).replace(kQuote, kDoubledQuote);
    // For the typed text say "hi the expression holds "%say ""hi%", while the query literal is
    // made from %say "hi%. Doubling the quotes in the query as well would search for a different
    // value.
    AttCountFilter filter = w.single(Quote(AddWildcards(doubled)), AddWildcards(value));
    filter.shownText = doubled;
    return filter;
}

std::variant<AttCountFilter, Refusal> numberFilter(const MetricsState& s, const AttCountChoice& c, const Writer& w) {
    const QString& n1 = c.value.first;
    const QString& n2 = c.value.second;
    if (!isNumericText(n1)) {
        if (n1.isEmpty() && w.roles().emptyAllowed())
            return w.single(s.text(kEmptyValueText), s.text(kEmptyValueText));
        return Refusal{kNotNumeric, kFirstBox};
    }
    if (!w.roles().range())
        return w.single(n1, n1);
    if (!isNumericText(n2))
        return Refusal{kNotNumeric, kSecondBox};
    if (n2 == n1)
        return Refusal{kSameBounds, kSecondBox};
    // The bounds are ordered as numbers: 10 and 9 become 9 and 10, where a text comparison would
    // leave 10 first.
    return numericallyLower(n1, n2) ? w.range(n1, n2) : w.range(n2, n1);
}

std::variant<AttCountFilter, Refusal> dateFilter(const AttCountChoice& c, const Writer& w) {
    const PaneChoice& v = c.value;
    // A range needs both dates and takes them in the given order. Other operators ignore the
    // second date.
    if (w.roles().range()) {
        if (!v.date1)
            return Refusal{kNoDate, kFirstBox};
        if (!v.date2)
            return Refusal{kNoDate, kSecondBox};
        return w.range(*v.date1, *v.date2);
    }
    if (!v.date1) {
        if (w.roles().emptyAllowed())
            return w.single(kNoEntry, kNoEntry);
        return Refusal{kNoDate, kFirstBox};
    }
    return w.single(*v.date1, *v.date1);
}
}  // namespace

std::variant<AttCountFilter, Refusal> attCountFilter(const MetricsState& s, const AttCountChoice& choice) {
    const Writer writer(s, choice);
    switch (choice.pane) {
    case ValuePane::List:
        return listFilter(choice);
    case ValuePane::Text:
        return textFilter(s, choice, writer);
    case ValuePane::Number:
        return numberFilter(s, choice, writer);
    case ValuePane::Date:
        break;
    }
    // The date pane leaves the switch to end here, so that every path returns a filter or a
    // refusal.
    return dateFilter(choice, writer);
}

}  // namespace metrics
