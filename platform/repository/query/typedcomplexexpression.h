#pragma once

#include "repository/query/querydefinitiondata.h"
#include "repository/query/queryobject.h"

#include "com/variant.h"

#include <memory>

namespace repository {

// VlQueryEngine.TypedComplexExpression: the condition of one "T.Criteria(...)" on the
// requirements of type T. QueryString(n) is the condition alone, as "ReqType.Key(T)
// T.Criteria(<it>)" puts it back. Members in the order of the engine's interface.
class TypedComplexExpression final : public QueryObject<TypedComplexExpression, ITypedComplexExpression> {
public:
    static constexpr const char16_t* kClassName = u"VlQueryEngine.TypedComplexExpression";

    TypedComplexExpression(std::shared_ptr<const QueryDefinitionData> data, QueryCriteria criteria)
        : m_data(std::move(data)), m_criteria(std::move(criteria)) {}

    int32_t baseType() const { return queryenum::kBaseRequirement; }
    QString typeKey() const { return QString::number(m_criteria.type.typeKey); }
    com::Variant tokens() const;
    QString queryString(int32_t& form) const;
    com::Variant attrKeys() const;
    bool hasAllExpr() const;
    com::Variant projStruSpec() const;

    static const com::DispatchTable& dispatchTable();

private:
    std::shared_ptr<const QueryDefinitionData> m_data;
    QueryCriteria m_criteria;
};

}  // namespace repository
