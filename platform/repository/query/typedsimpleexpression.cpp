/*
 * Presents either one comparison or one sort key through the same members. A nonzero m_order marks
 * the sort key and takes the operator's place in op(). For a comparison, the attribute's data
 * type, looked up in the schema, decides whether values go out as list item keys or as text.
 */
#include "repository/query/typedsimpleexpression.h"

#include "repository/query/projstructspecifier.h"
#include "repository/query/querycollection.h"
#include "repository/query/querywriter.h"

namespace repository {

TypedSimpleExpression::TypedSimpleExpression(std::shared_ptr<const QueryDefinitionData> data, QueryTypeRef type,
                                             QueryComparison comparison)
    : m_data(std::move(data)), m_type(type), m_comparison(std::move(comparison)) {}

// Fills in just the field of the comparison. op() recognises a sort by m_order, so both order
// constants have to be nonzero.
TypedSimpleExpression::TypedSimpleExpression(std::shared_ptr<const QueryDefinitionData> data, QueryTypeRef type, const QuerySort& sort)
    : m_data(std::move(data)), m_type(type), m_order(sort.descending ? queryenum::kDescending : queryenum::kAscending) {
    m_comparison.field = sort.field;
}

namespace {

com::Variant valueAt(const QueryComparison& c, size_t i, bool list) {
    // A position past the last value gives an empty Variant instead of reading outside the vector.
    if (i >= c.values.size())
        return {};
    return list ? com::Variant(c.values[i].itemKey) : com::Variant(c.values[i].text);
}

}  // namespace

com::Variant TypedSimpleExpression::value() const {
    // Data types 0 and 10 answer with the item key, others with the text. listItemKeys() tests the
    // same two types, so change both together: for items 3 and 5 this gives 3, the collection
    // gives both.
    return valueAt(m_comparison, 0, attrDataType() == 0 || attrDataType() == 10);
}

com::Variant TypedSimpleExpression::highValue() const {
    // The upper bound is the second value and goes out as text whatever the data type.
    return m_comparison.op == QueryOp::Between ? valueAt(m_comparison, 1, false) : com::Variant();
}

int32_t TypedSimpleExpression::listItemKey() const {
    // Takes the first value's key without asking for the data type; 0 when there are no values.
    return m_comparison.values.empty() ? 0 : m_comparison.values.front().itemKey;
}

int32_t TypedSimpleExpression::attrDataType() const {
    const QuerySchema* scope = m_data->schema->scope(m_type.pointerKey);
    // An unknown scope, a field of 0 or below and an attribute the scope does not hold all end as
    // -1.
    const QuerySchema::Attr* attr = scope && m_comparison.field > 0 ? scope->attr(m_comparison.field) : nullptr;
    return attr ? attr->dataType : -1;
}

com::Variant TypedSimpleExpression::listItemKeys() const {
    std::vector<com::Variant> keys;
    if (attrDataType() == 0 || attrDataType() == 10)
        for (const QueryValue& v : m_comparison.values)
            keys.emplace_back(v.itemKey);
    return queryCollection(keys);
}

QString TypedSimpleExpression::queryString(int32_t& form) const {
    // The writer takes whole criteria, so the comparison is wrapped as a condition of one Compare
    // node without operands.
    QueryCriteria one{m_type, QueryCondition{QueryCondition::Kind::Compare, m_comparison, {}}};
    return writeQueryCriteria(one, QueryForm(form), *m_data->schema, true);
}

com::Variant TypedSimpleExpression::projStruSpec() const {
    return com::Variant(com::makeObject<ProjStructSpecifier>(structInfoOf(*m_data, m_type)));
}

const com::DispatchTable& TypedSimpleExpression::dispatchTable() {
    using E = TypedSimpleExpression;
    static const auto t = table()
        .get("AttrKey", &E::attrKey)
        .get("BaseType", &E::baseType)
        .get("ExprNot", &E::exprNot)
        .get("Operator", &E::op)
        .method("IsSystemAttr", &E::isSystemAttr)
        .method("IsEdit", &E::isEdit)
        .get("Value", &E::value)
        .get("HighValue", &E::highValue)
        .get("ListItemKey", &E::listItemKey)
        .get("AttrDataType", &E::attrDataType)
        .get("ListItemKeys", &E::listItemKeys)
        .method("QueryString", &E::queryString)
        .method("IsAllExpr", &E::isAllExpr)
        .get("ClassName", &E::className)
        .get("ClassVersion", &E::classVersion)
        .get("ProjStruSpec", &E::projStruSpec)
        .get("BuildErrNumber", &E::buildErrNumber)
        .get("BuildErrString", &E::buildErrString);
    return t;
}

}  // namespace repository
