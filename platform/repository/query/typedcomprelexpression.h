#pragma once

#include "repository/query/querydefinitiondata.h"
#include "repository/query/queryobject.h"

#include "com/variant.h"

#include <memory>

namespace repository {

// VlQueryEngine.TypedCompRelExpression: one "K.RelCriteria(...)" with its typed conditions.
// RelType: 1 trace to, 2 trace from, 3 parent, 4 child. Members in the order of the engine's
// interface.
class TypedCompRelExpression final : public QueryObject<TypedCompRelExpression, ITypedCompRelExpression> {
public:
    static constexpr const char16_t* kClassName = u"VlQueryEngine.TypedCompRelExpression";

    TypedCompRelExpression(std::shared_ptr<const QueryDefinitionData> data, QueryRelExpression rel)
        : m_data(std::move(data)), m_rel(std::move(rel)) {}

    QString sourceReqTypeKey() const { return QString::number(m_rel.sourceType.typeKey); }
    int32_t relType() const { return int32_t(m_rel.relation); }
    int32_t statusType() const { return 0; }
    bool directOnly() const { return m_rel.directOnly; }
    bool exprNot() const { return m_rel.negated; }
    QString queryString(int32_t& form) const;
    com::Variant typedComplexExpressions() const;
    com::Variant destProjStruSpecs() const;
    com::Variant sourceProjStruSpec() const;
    int32_t buildErrNumber() const { return 0; }
    QString buildErrString() const { return QString(); }
    // Parsed queries name only elements the project holds: never an illegal reference.
    bool illegalReference(com::Variant&) const { return false; }

    static const com::DispatchTable& dispatchTable();

private:
    std::shared_ptr<const QueryDefinitionData> m_data;
    QueryRelExpression m_rel;
};

}  // namespace repository
