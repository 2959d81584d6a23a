#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"
#include "repository/model/requirementrecord.h"

#include <algorithm>
#include <vector>

namespace repository {

class Application;
class Project;
class Relationship;
class Requirement;

// Veltra40.Relationships: the traces to or from a requirement, or its children. Enumerates
// derived keys. Add and Delete store at once.
class Relationships final : public ModelObject<Relationships, IRelationships> {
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

    // The members the bridges reach (relationshipsedits.cpp). Add, Delete and Suspect store at
    // once, so IsModified is False and Revert reads the rows again. Direction 1: the owner is
    // the source (TracesTo, Children), 2: the destination (TracesFrom). IsInKeyset(key): a
    // relationship of the collection has that requirement of this project at its other end.
    // CurrentPosition counts from 1 (0 before the first).
    void moveLast() { m_cursor = count() - 1; }
    void movePrevious() { m_cursor = std::max(m_cursor - 1, -1); }
    bool isBOF() const { return m_cursor < 0 || count() == 0; }
    bool isInKeyset(int32_t key) const;
    int32_t currentPosition() const { return m_cursor + 1; }
    void setCurrentPosition(int32_t position) { m_cursor = position - 1; }
    QString currentDerivedKey() const;
    int32_t relationshipType() const { return m_type; }
    QString relationshipTypeName() const;
    int32_t direction() const { return m_asSource ? 1 : 2; }
    QString directionName() const;
    void setSuspect(bool on);
    com::Variant enumerator() const;
    bool isModified() const { return false; }
    void revert(bool);
    com::Ptr<Application> application() const;
    com::Ptr<Project> project() const;
    com::Ptr<Requirement> requirement() const { return m_owner; }

    static const com::DispatchTable& dispatchTable();

private:
    std::vector<com::Variant> entries() const;
    const RelationshipRow* find(const com::Variant& value, int32_t kind, const char* member) const;

    com::Ptr<Requirement> m_owner;
    int32_t m_type;
    bool m_asSource;
    std::vector<RelationshipRow> m_rows;
    int32_t m_cursor = 0;
};

}  // namespace repository
