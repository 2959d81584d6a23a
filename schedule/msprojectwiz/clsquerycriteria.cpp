/*
 * Builds one query text for the requirements of a single type from a set of criteria fields.
 * Callers fill the public fields and then build; the text grows from left to right, and whether a
 * clause needs a joining AND is read from the text made so far. The result is returned and also
 * kept until the next build or clear.
 */
#include "clsquerycriteria.h"

#include "repository/query/querywriter.h"

namespace msprojectwiz {
namespace {

constexpr auto kListIn = "in";
constexpr auto kListAllIn = "all in";

// Spaces at the end are ignored, so a text ending in "( " still counts as just opened and takes
// its first clause without AND.
bool endsWithOpening(const QString& text) { return text.trimmed().endsWith(QLatin1Char('(')); }

}  // namespace

QString clsQueryCriteria::attrValueText() const {
    if (!AttrValue.isString())
        return AttrValue.toString();
    const QString value = AttrValue.toString();
    // The list operators match in any case and with outer spaces: " IN " leaves "3,5" as a key
    // list, while "=" gets it quoted as one text.
    const QString op = AttrOperator.trimmed();
    if (op.compare(QLatin1String(kListIn), Qt::CaseInsensitive) == 0 ||
        op.compare(QLatin1String(kListAllIn), Qt::CaseInsensitive) == 0)
        return value;
    return repository::quoteQueryLiteral(value);
}

QString clsQueryCriteria::ConstructQueryString(bool bRootOnly) {
    const QString k = QString::number(ReqKey);
    const bool filter = AttrKey != 0 || !Text.isEmpty();
    QString s = QStringLiteral("ReqType.Key(") + k + QStringLiteral(") ");
    if (bRootOnly) {
        s += k + QStringLiteral(".Criteria(-16=0");
        // With no filter to follow, the parenthesis is closed here; otherwise the filter part
        // closes it after its last clause.
        if (!filter)
            s += QLatin1Char(')');
    } else if (filter) {
        s += k + QStringLiteral(".Criteria(");
    }
    if (filter) {
        if (!Text.isEmpty()) {
            if (!endsWithOpening(s))
                s += QStringLiteral(" AND ");
            const QString literal = repository::quoteQueryLiteral(QLatin1Char('%') + Text + QLatin1Char('%'));
            s += QStringLiteral("( -4 Like ") + literal + QStringLiteral(" OR -20 Like ") + literal + QStringLiteral(") ");
        }
        if (AttrKey != 0) {
            if (!endsWithOpening(s))
                s += QStringLiteral(" AND ");
            if (NotPRESENT)
                s += QStringLiteral("NOT ");
            s += QString::number(AttrKey) + QLatin1Char(' ') + AttrOperator + QLatin1Char(' ') + attrValueText();
        }
        s += QLatin1Char(')');
    }
    s += QLatin1Char(' ') + k + QStringLiteral(".Sort(-2 order ascending)");
    QueryString = s;
    return s;
}

void clsQueryCriteria::ClearQueryCriteria() {
    AttrKey = 0;
    AttrOperator.clear();
    // An integer 0, not an empty value, so a comparison built after a clear still has an operand,
    // as in "57 = 0".
    AttrValue = com::Variant(int32_t(0));
    ReqKey = 0;
    Text.clear();
    QueryString.clear();
    NotPRESENT = false;
}

}  // namespace msprojectwiz
