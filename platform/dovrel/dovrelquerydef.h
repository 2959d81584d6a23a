#pragma once

#include "dovrel/dovrelstore.h"

#include "com/dispatch.h"

#include <memory>
#include <vector>

namespace dovrel {

// A node of a query's filter tree: filters and nested nodes joined by "and" (1) or "or" (2).
class DovrelQueryFilterNode final : public com::AutomationObject<DovrelQueryFilterNode> {
public:
    explicit DovrelQueryFilterNode(int32_t op);

    com::Ptr<DovrelQueryFilterNode> buildFilterOperator(int32_t op);
    // Comparisons: 1 equal, 11 has no value, 12 has a value, 13 in a list (value: array or one value).
    void buildFilter(const QString& field, int32_t comparison, const com::Variant& value);

    FilterNode spec() const;
    static const com::DispatchTable& dispatchTable();

private:
    int32_t m_op;
    std::vector<Filter> m_filters;
    std::vector<com::Ptr<DovrelQueryFilterNode>> m_nodes;
};

// A query on one record type: its columns in the order added and one filter tree.
class DovrelQueryDef final : public com::AutomationObject<DovrelQueryDef> {
public:
    // The type is the store's; the store is kept alive with the query.
    DovrelQueryDef(std::shared_ptr<DovrelStore> store, const RecordType& type) : m_store(std::move(store)), m_type(&type) {}

    void buildField(const QString& field);
    com::Ptr<DovrelQueryFilterNode> buildFilterOperator(int32_t op);

    QuerySpec spec() const;
    static const com::DispatchTable& dispatchTable();

private:
    std::shared_ptr<DovrelStore> m_store;
    const RecordType* m_type;
    QStringList m_columns;
    com::Ptr<DovrelQueryFilterNode> m_filter;
};

}  // namespace dovrel
