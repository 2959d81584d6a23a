#pragma once

#include "repository/model/modelobject.h"
#include "repository/model/requirementrecord.h"

#include <vector>

namespace repository {

class Relationship;
class Requirement;

// Veltra40.Relationships: the traces to or from a requirement, or its children. Enumerates
// derived keys. Add and Delete store at once.
class Relationships final : public ModelObject<Relationships> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Relationships";
    static constexpr int32_t kClassId = 13;

    // type 0 traces, 1 hierarchy; asSource: the owner is the source (TracesTo, Children).
    Relationships(com::Ptr<Requirement> owner, int32_t type, bool asSource);

    int32_t count() const { return int32_t(m_rows.size()); }
    // Item(x, k): k 1 derived key (an enumeration entry), 2 position from 1; Nothing when absent.
    com::Ptr<Relationship> item(const com::Variant& value, int32_t kind);
    // Add(value, kind 1 key / 5 Requirement object (also of an open related project),
    // [project], [relKind 0], [suspect]). Refusals: 0x800403E8 no right to add traces, a trace
    // of a requirement to itself, a related project's type that takes no traces from other
    // projects, a project that is not related; 0x80040492 the trace exists; 0x800403F4 no such
    // requirement.
    com::Ptr<Relationship> add(const com::Variant& value, int32_t kind, std::optional<com::Variant> project,
                               std::optional<int32_t> relationshipKind, std::optional<bool> suspect);
    // Delete(derivedKey, 1): as Relationship::Delete.
    void remove(const com::Variant& value, int32_t kind);
    com::SafeArray newEnum();
    // A cursor over the positions; IsEOF is True past the last (also when there are none).
    void moveFirst() { m_cursor = 0; }
    void moveNext() { ++m_cursor; }
    bool isEOF() const { return m_cursor >= count(); }
    com::Ptr<Relationship> getCurrentRelationship();

    static const com::DispatchTable& dispatchTable();

private:
    const RelationshipRow* find(const com::Variant& value, int32_t kind, const char* member) const;

    com::Ptr<Requirement> m_owner;
    int32_t m_type;
    bool m_asSource;
    std::vector<RelationshipRow> m_rows;
    int32_t m_cursor = 0;
};

}  // namespace repository
