#pragma once

#include "repository/query/querytext.h"

#include <QString>
#include <QStringList>

namespace repository {

// Writes a condition tree with the words NOT, AND and OR and the tree's own
// parentheses; `leaf` writes one comparison. `bracketed` also puts each
// comparison and each AND/OR run in parentheses, as the statement form needs.
template <typename Leaf>
QString conditionText(const QueryCondition& c, const Leaf& leaf, bool bracketed) {
    const auto wrap = [bracketed](const QString& text) { return bracketed ? u'(' + text + u')' : text; };
    switch (c.kind) {
    case QueryCondition::Kind::Compare: return wrap(leaf(c.comparison));
    case QueryCondition::Kind::Not: return QStringLiteral("NOT ") + conditionText(c.operands.front(), leaf, bracketed);
    case QueryCondition::Kind::Group: return u'(' + conditionText(c.operands.front(), leaf, bracketed) + u')';
    case QueryCondition::Kind::And:
    case QueryCondition::Kind::Or: {
        QStringList parts;
        for (const QueryCondition& o : c.operands)
            parts << conditionText(o, leaf, bracketed);
        return wrap(parts.join(c.kind == QueryCondition::Kind::And ? QStringLiteral(" AND ") : QStringLiteral(" OR ")));
    }
    }
    return {};
}

}  // namespace repository
