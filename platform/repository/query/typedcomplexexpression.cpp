/*
 * Presents one typed condition as late-bound members, each worked out from the stored criteria
 * when it is read. The text comes from the query writer, the tokens from lexing that text again,
 * and the attribute keys and the all-expression flag from a walk over the condition's comparisons.
 */
#include "repository/query/typedcomplexexpression.h"

#include "repository/query/criterialexer.h"
#include "repository/query/projstructspecifier.h"
#include "repository/query/querycollection.h"
#include "repository/query/querytoken.h"
#include "repository/query/querywriter.h"

#include <algorithm>
#include <functional>

namespace repository {

namespace {

// Depth first and in operand order; operands are followed whatever the node's kind, so nested
// groups are reached too.
void walk(const QueryCondition& c, const std::function<void(const QueryComparison&)>& visit) {
    if (c.kind == QueryCondition::Kind::Compare)
        visit(c.comparison);
    for (const QueryCondition& o : c.operands)
        walk(o, visit);
}

}  // namespace

com::Variant TypedComplexExpression::tokens() const {
    int32_t form = int32_t(QueryForm::Stored);
    std::vector<com::Variant> items;
    // The End token is dropped, and each kind goes out one above its enum value: reordering
    // CriteriaToken::Kind changes the numbers callers see.
    for (const CriteriaToken& t : tokenizeCriteria(queryString(form), QString::fromUtf16(kClassName)))
        if (t.kind != CriteriaToken::Kind::End)
            items.emplace_back(com::makeObject<QueryToken>(int32_t(t.kind) + 1, t.text));
    return queryCollection(items);
}

QString TypedComplexExpression::queryString(int32_t& form) const {
    return writeQueryCriteria(m_criteria, QueryForm(form), *m_data->schema, true);
}

com::Variant TypedComplexExpression::attrKeys() const {
    std::vector<int32_t> keys;
    if (m_criteria.condition)
        walk(*m_criteria.condition, [&](const QueryComparison& c) {
            // System fields are negative and stay out; the search keeps the first occurrence, so
            // fields 57, -1, 12, 57 give 57, 12.
            if (c.field > 0 && std::find(keys.begin(), keys.end(), c.field) == keys.end())
                keys.push_back(c.field);
        });
    return queryCollection(std::vector<com::Variant>(keys.begin(), keys.end()));
}

bool TypedComplexExpression::hasAllExpr() const {
    // Stays false without a condition; the walk cannot stop early, so the flag holds on to a hit.
    bool any = false;
    if (m_criteria.condition)
        walk(*m_criteria.condition, [&](const QueryComparison& c) { any = any || c.op == QueryOp::AllIn; });
    return any;
}

com::Variant TypedComplexExpression::projStruSpec() const {
    return com::Variant(com::makeObject<ProjStructSpecifier>(structInfoOf(*m_data, m_criteria.type)));
}

const com::DispatchTable& TypedComplexExpression::dispatchTable() {
    using E = TypedComplexExpression;
    static const auto t = table()
        .get("BaseType", &E::baseType)
        .get("TypeKey", &E::typeKey)
        .get("Tokens", &E::tokens)
        .method("QueryString", &E::queryString)
        .get("ClassName", &E::className)
        .get("ClassVersion", &E::classVersion)
        .get("AttrKeys", &E::attrKeys)
        .get("HasAllExpr", &E::hasAllExpr)
        .get("ProjStruSpec", &E::projStruSpec);
    return t;
}

}  // namespace repository
