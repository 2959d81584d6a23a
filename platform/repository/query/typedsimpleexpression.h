#pragma once

#include "repository/query/querydefinitiondata.h"
#include "repository/query/queryobject.h"

#include "com/variant.h"

#include <memory>

namespace repository {

// VlQueryEngine.TypedSimpleExpression: one comparison of a query ("57 in 3,5") or one sort key
// (Operator = the order). Members in the order of the engine's interface.
class TypedSimpleExpression final : public QueryObject<TypedSimpleExpression, ITypedSimpleExpression> {
public:
    static constexpr const char16_t* kClassName = u"VlQueryEngine.TypedSimpleExpression";

    TypedSimpleExpression(std::shared_ptr<const QueryDefinitionData> data, QueryTypeRef type, QueryComparison comparison);
    TypedSimpleExpression(std::shared_ptr<const QueryDefinitionData> data, QueryTypeRef type, const QuerySort& sort);

    QString attrKey() const { return QString::number(m_comparison.field); }
    int32_t baseType() const { return queryenum::kBaseRequirement; }
    bool exprNot() const { return m_comparison.negated; }
    int32_t op() const { return m_order ? m_order : queryenum::op(m_comparison.op); }
    bool isSystemAttr() const { return m_comparison.field < 0; }
    bool isEdit() const { return false; }
    com::Variant value() const;
    com::Variant highValue() const;
    int32_t listItemKey() const;
    int32_t attrDataType() const;  // -1 for a system field
    com::Variant listItemKeys() const;
    // The comparison as criteria text in form n (n is left as it is).
    QString queryString(int32_t& form) const;
    bool isAllExpr() const { return m_comparison.op == QueryOp::AllIn; }
    com::Variant projStruSpec() const;
    int32_t buildErrNumber() const { return 0; }
    QString buildErrString() const { return QString(); }

    static const com::DispatchTable& dispatchTable();

private:
    std::shared_ptr<const QueryDefinitionData> m_data;
    QueryTypeRef m_type;
    QueryComparison m_comparison;
    int32_t m_order = 0;
};

}  // namespace repository
