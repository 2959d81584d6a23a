/*
 * Collects the columns and the filter tree that automation callers add piece by piece and turns
 * them into a plain QuerySpec. A query hands out a root filter node, and that node hands out
 * nested ones, so callers fill the tree through pointers they share with it. Nothing runs here:
 * spec() copies the state at that moment, and a result set executes the copy.
 */
#include "dovrel/dovrelquerydef.h"

#include "dovrel/dovrelerrors.h"
#include "dovrel/dovrelfaults.h"
#include "dovrel/dovrelfieldinfo.h"

namespace dovrel {
namespace {

// Runs in the constructor's initializer list, so a node with an operator other than 1 or 2 never
// comes into being.
int32_t checkedOperator(int32_t op) {
    if (op != 1 && op != 2)
        raise(dverr::Failure, QStringLiteral("The filter operator %1 is not known (1 and, 2 or).").arg(op));
    return op;
}

}  // namespace

DovrelQueryFilterNode::DovrelQueryFilterNode(int32_t op) : m_op(checkedOperator(op)) {}

com::Ptr<DovrelQueryFilterNode> DovrelQueryFilterNode::buildFilterOperator(int32_t op) {
    DovrelFaults::instance().enter(QStringLiteral("BuildFilterOperator"));
    // If the constructor raises, nothing has been added to m_nodes, so the tree stays as it was.
    m_nodes.push_back(com::makeObject<DovrelQueryFilterNode>(op));
    return m_nodes.back();
}

void DovrelQueryFilterNode::buildFilter(const QString& field, int32_t comparison, const com::Variant& value) {
    DovrelFaults::instance().enter(QStringLiteral("BuildFilter"));
    if (comparison != 1 && comparison != 11 && comparison != 12 && comparison != 13)
        raise(dverr::Failure, QStringLiteral("The comparison %1 is not known.").arg(comparison));
    // The value becomes texts here, when the filter is added, not when the query runs.
    m_filters.push_back({field, comparison, textsOf(value)});
}

FilterNode DovrelQueryFilterNode::spec() const {
    // Recurses depth first. An "or" node with two filters and one "and" child yields {2, two
    // filters, one nested node}, all copied by value.
    FilterNode node{m_op, m_filters, {}};
    for (const auto& child : m_nodes)
        node.nodes.push_back(child->spec());
    return node;
}

const com::DispatchTable& DovrelQueryFilterNode::dispatchTable() {
    static const auto table = com::DispatchTable::of<DovrelQueryFilterNode>(QStringLiteral("DovrelQueryFilterNode"))
        .method("BuildFilterOperator", &DovrelQueryFilterNode::buildFilterOperator, 1)
        .method("BuildFilter", &DovrelQueryFilterNode::buildFilter, 2);
    return table;
}

void DovrelQueryDef::buildField(const QString& field) {
    DovrelFaults::instance().enter(QStringLiteral("BuildField"));
    if (!m_type->hasField(field))
        raise(dverr::Failure, QStringLiteral("The record type %1 has no field %2.").arg(m_type->name, field));
    m_columns.append(field);
}

com::Ptr<DovrelQueryFilterNode> DovrelQueryDef::buildFilterOperator(int32_t op) {
    DovrelFaults::instance().enter(QStringLiteral("BuildFilterOperator"));
    // Replaces the root: a node from an earlier call still works for whoever holds it, but spec()
    // no longer includes it.
    m_filter = com::makeObject<DovrelQueryFilterNode>(op);
    return m_filter;
}

QuerySpec DovrelQueryDef::spec() const {
    // Without a root filter the spec carries a default FilterNode.
    return {m_type->name, m_columns, m_filter ? m_filter->spec() : FilterNode{}};
}

const com::DispatchTable& DovrelQueryDef::dispatchTable() {
    static const auto table = com::DispatchTable::of<DovrelQueryDef>(QStringLiteral("DovrelQueryDef"))
        .method("BuildField", &DovrelQueryDef::buildField, 9)
        .method("BuildFilterOperator", &DovrelQueryDef::buildFilterOperator, 10);
    return table;
}

}  // namespace dovrel
