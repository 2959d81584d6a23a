#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"
#include "repository/model/project.h"
#include "repository/model/requirementrecord.h"

namespace repository {

class Application;
class Project;
class Requirement;

// "Trace" (0) or "Hierarchy" (1).
QString relationshipTypeName(int32_t type);

// Veltra40.Relationship: a trace (kind 0: the source traces to the destination) or a
// hierarchy link (kind 1: the source is the parent of the destination), a view of one row
// of VLTORELATIONSHIPS in the project's database. An end in a related project is reached
// through that project when it is open in the same application.
class Relationship final : public ModelObject<Relationship, IRelationship> {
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

    // The members the bridges reach (relationshipedits.cpp). A relationship is stored when
    // made, so IsNew and IsModified are False; Revert reads its row again. An end lies in this
    // project (RelKey 0) or in the related project of that key (its Project Nothing unless it
    // is open). The Info members answer as RelatedRequirementInfo for that end; IsPermitted
    // is the right (access) on the traces of the end in this project; nothing stores a date.
    com::Ptr<Application> application() const;
    bool isNew() const { return false; }
    com::Ptr<Project> destinationProject() const { return endProject(m_row.toProject); }
    com::Ptr<Project> sourceProject() const { return endProject(m_row.fromProject); }
    com::Variant destinationRequirementInfo(int32_t kind);
    com::Variant sourceRequirementInfo(int32_t kind);
    int32_t destinationRelKey() const { return m_row.toProject; }
    int32_t sourceRelKey() const { return m_row.fromProject; }
    QString destinationProjectGuid() const { return endProjectGuid(m_row.toProject); }
    QString sourceProjectGuid() const { return endProjectGuid(m_row.fromProject); }
    QString versionDateTime() const { return {}; }
    QString relationshipTypeName() const { return repository::relationshipTypeName(m_row.type); }
    bool isModified() const { return false; }
    bool isPermitted(int32_t access) const;
    int32_t permissions() const { return 0; }
    void revert(bool);
    int32_t state() const { return m_row.state; }
    QString stateName() const;

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<Requirement> end(int32_t projectKey, int32_t key) const;
    com::Ptr<Project> endProject(int32_t projectKey) const;
    QString endProjectGuid(int32_t projectKey) const;
    static com::Variant info(const com::Ptr<Requirement>& end, int32_t kind, const char* member);

    com::Ptr<Project> m_project;
    RelationshipRow m_row;
};

}  // namespace repository
