/*
 * Gives a parsed query back as text or as automation objects. Nothing is cached: each call writes
 * the text again or wraps the parsed criteria, sorts and relations in new expression objects.
 * These are handed the shared definition data along with their own part of the query.
 */
#include "repository/query/querydef.h"

#include "repository/query/projstructspecifier.h"
#include "repository/query/querycollection.h"
#include "repository/query/querywriter.h"
#include "repository/query/typedcomplexexpression.h"
#include "repository/query/typedcomprelexpression.h"
#include "repository/query/typedsimpleexpression.h"

#include "com/error.h"

namespace repository {

QString QueryDef::queryString(int32_t& form) const {
    // Tested before the cast to QueryForm, so the writer is given 1, 2 or 3 only; 0 or 4 raises
    // the error.
    if (form < 1 || form > 3)
        throw com::Error(com::kErrInvalidProcedureCall, QStringLiteral("VlQueryEngine.QueryDef.QueryString"),
                         QStringLiteral("Query text form %1 is not 1, 2 or 3.").arg(form));
    return writeQueryText(m_data->text, QueryForm(form), *m_data->schema);
}

QString QueryDef::keyedQuery() const {
    // queryString takes its form by non-const reference, as the dispatch table binds it, so a
    // named variable is needed here.
    int32_t stored = int32_t(QueryForm::Stored);
    return queryString(stored);
}

com::Variant QueryDef::projStructSpec() const {
    return com::Variant(com::makeObject<ProjStructSpecifier>(m_data->spec));
}

com::Variant QueryDef::complexExpressions() const {
    std::vector<com::Variant> items;
    for (const QueryCriteria* c : m_data->text.criteria())
        items.emplace_back(com::makeObject<TypedComplexExpression>(m_data, *c));
    return queryCollection(items);
}

com::Variant QueryDef::sortExpressions() const {
    std::vector<com::Variant> items;
    // A query that opens with "Requirement" has no type; the default reference stands in, so the
    // empty optional is not read.
    const QueryTypeRef type = m_data->text.type.value_or(QueryTypeRef{});
    for (const QuerySort* s : m_data->text.sorts())
        items.emplace_back(com::makeObject<TypedSimpleExpression>(m_data, type, *s));
    return queryCollection(items);
}

com::Variant QueryDef::relExpressions() const {
    std::vector<com::Variant> items;
    for (const QueryRelExpression* r : m_data->text.relExpressions())
        items.emplace_back(com::makeObject<TypedCompRelExpression>(m_data, *r));
    return queryCollection(items);
}

QString QueryDef::structSpecifier() const {
    // The same rule as ProjStructSpecifier::completeRelKey, and the two have to stay alike: "3.15"
    // for type 15 behind pointer 3, "15" in the base project.
    return m_data->spec.projRelKey.isEmpty() ? m_data->spec.structKey : m_data->spec.projRelKey + u'.' + m_data->spec.structKey;
}

const com::DispatchTable& QueryDef::dispatchTable() {
    static const auto t = table()
        .method("QueryString", &QueryDef::queryString)
        .get("KeyedQuery", &QueryDef::keyedQuery)
        .get("ProjStructSpec", &QueryDef::projStructSpec)
        .get("ComplexExpressions", &QueryDef::complexExpressions)
        .get("SortExpressions", &QueryDef::sortExpressions)
        .get("RelExpressions", &QueryDef::relExpressions)
        .get("StructSpecifier", &QueryDef::structSpecifier);
    return t;
}

}  // namespace repository
