/*
 * Exposes one parsed relation criterion and the typed conditions inside it. The text is written
 * from the relation as a whole, while the collections build new objects on each read. The
 * condition objects take the shared pointer to the definition data along, so they can outlive this
 * one.
 */
#include "repository/query/typedcomprelexpression.h"

#include "repository/query/projstructspecifier.h"
#include "repository/query/querycollection.h"
#include "repository/query/querywriter.h"
#include "repository/query/typedcomplexexpression.h"

namespace repository {

QString TypedCompRelExpression::queryString(int32_t& form) const {
    return writeQueryRelExpression(m_rel, QueryForm(form), *m_data->schema);
}

// The criteria are copied into the new objects in list order.
com::Variant TypedCompRelExpression::typedComplexExpressions() const {
    std::vector<com::Variant> items;
    for (const QueryCriteria& c : m_rel.expressions)
        items.emplace_back(com::makeObject<TypedComplexExpression>(m_data, c));
    return queryCollection(items);
}

// Runs parallel to typedComplexExpressions(): same list, same order, types not merged. Two
// conditions on type 5 give two specifiers, and a position means the same condition in both
// collections.
com::Variant TypedCompRelExpression::destProjStruSpecs() const {
    std::vector<com::Variant> items;
    for (const QueryCriteria& c : m_rel.expressions)
        items.emplace_back(com::makeObject<ProjStructSpecifier>(structInfoOf(*m_data, c.type)));
    return queryCollection(items);
}

com::Variant TypedCompRelExpression::sourceProjStruSpec() const {
    return com::Variant(com::makeObject<ProjStructSpecifier>(structInfoOf(*m_data, m_rel.sourceType)));
}

const com::DispatchTable& TypedCompRelExpression::dispatchTable() {
    using E = TypedCompRelExpression;
    // Both illegal-reference names are bound to one function, so they cannot give different
    // answers.
    static const auto t = table()
        .get("SourceReqTypeKey", &E::sourceReqTypeKey)
        .get("RelType", &E::relType)
        .get("StatusType", &E::statusType)
        .get("DirectOnly", &E::directOnly)
        .get("ExprNot", &E::exprNot)
        .method("QueryString", &E::queryString)
        .get("ClassName", &E::className)
        .get("ClassVersion", &E::classVersion)
        .get("TypedComplexExpressions", &E::typedComplexExpressions)
        .get("DestProjStruSpecs", &E::destProjStruSpecs)
        .get("SourceProjStruSpec", &E::sourceProjStruSpec)
        .get("BuildErrNumber", &E::buildErrNumber)
        .get("BuildErrString", &E::buildErrString)
        .get("TypedComplexExpressionsHasIllegalReference", &E::illegalReference)
        .get("HasIllegalReference", &E::illegalReference);
    return t;
}

}  // namespace repository
