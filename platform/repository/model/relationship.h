#pragma once

#include "repository/model/modelobject.h"
#include "repository/model/project.h"
#include "repository/model/requirementrecord.h"

namespace repository {

class Project;
class Requirement;

// Veltra40.Relationship: a trace (kind 0: the source traces to the destination) or a
// hierarchy link (kind 1: the source is the parent of the destination), a view of one row
// of VLTORELATIONSHIPS in the project's database. An end in a related project is reached
// through that project when it is open in the same application.
class Relationship final : public ModelObject<Relationship> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Relationship";
    static constexpr int32_t kClassId = 13;

    Relationship(com::Ptr<Project> project, RelationshipRow row);

    QString derivedKey() const { return m_row.derivedKey(); }
    int32_t sourceKey() const { return m_row.fromKey; }
    int32_t destinationKey() const { return m_row.toKey; }
    int32_t relationshipKind() const { return m_row.type; }
    bool isCrossProject() const { return m_row.fromProject != 0 || m_row.toProject != 0; }
    bool suspect() const { return m_row.state != 0; }
    void setSuspect(bool on);
    // The end that is not `requirement`; Nothing when that end cannot be reached.
    com::Ptr<Requirement> relatedRequirement(const com::Ptr<Requirement>& requirement, std::optional<int32_t> weight);
    // RelatedRequirementInfo(requirement, kind): of the other end, 1 its requirement-type key,
    // 2 its key, 3 its tag; Empty when that end cannot be reached.
    com::Variant relatedRequirementInfo(const com::Ptr<Requirement>& requirement, int32_t kind);
    com::Ptr<Requirement> sourceRequirement(std::optional<int32_t> weight);
    com::Ptr<Requirement> destinationRequirement(std::optional<int32_t> weight);
    // Removes the relationship at once. Refusals: 0x8004047D (no right to remove traces of
    // the requirement, read-only project, or the project's fault switch), 0x8004004B (already
    // removed).
    void remove();

    const RelationshipRow& row() const { return m_row; }

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<Requirement> end(int32_t projectKey, int32_t key) const;

    com::Ptr<Project> m_project;
    RelationshipRow m_row;
};

}  // namespace repository
