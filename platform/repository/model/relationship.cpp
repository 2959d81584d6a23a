/*
 * Resolves the two ends of one relationship row, and changes or removes that row in the database.
 * An end with project key 0 lies in this project; another key goes through the related project
 * contexts and gives a requirement only while that project is open. Both writes take their
 * permission from an end in this project, preferring the source, and finish their checks before
 * changing data. The object works on its own copy of the row, which setSuspect() brings up to date
 * after its statement.
 */
#include "repository/model/relationship.h"

#include "repository/database/database.h"
#include "repository/model/hierarchy.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/relatedprojectcontext.h"
#include "repository/model/relatedprojectcontexts.h"
#include "repository/model/requirement.h"
#include "repository/model/traceentries.h"

namespace repository {

namespace {
constexpr const char* kClass = "Relationship";
}

Relationship::Relationship(com::Ptr<Project> project, RelationshipRow row)
    : m_project(std::move(project)), m_row(std::move(row)) {}

// Null has several causes that callers cannot tell apart: the related project is not listed, it is
// not open, or it does not have the requirement.
com::Ptr<Requirement> Relationship::end(int32_t projectKey, int32_t key) const {
    if (projectKey == 0)
        return m_project->getRequirement(key, 1);
    const com::Ptr<RelatedProjectContext> context = m_project->relatedProjectContexts()->item(projectKey, 1);
    const com::Ptr<Project> related = context ? context->thisProject() : com::Ptr<Project>();
    return related ? related->getRequirement(key, 1) : com::Ptr<Requirement>();
}

// When the requirement given is not the source, null included, the source is returned; it is not
// checked that the requirement belongs to this relationship.
com::Ptr<Requirement> Relationship::relatedRequirement(const com::Ptr<Requirement>& requirement, std::optional<int32_t>) {
    // The key alone is not enough, since two projects may use the same one. For a trace from 12
    // here to 12 in related project 5, the local 12 is the source, while the other 12 fails the
    // project comparison and so gets the source as its answer.
    const bool isSource = requirement && m_row.fromKey == requirement->key() &&
                          (m_row.fromProject == 0) == (requirement->project() == m_project);
    return isSource ? end(m_row.toProject, m_row.toKey) : end(m_row.fromProject, m_row.fromKey);
}

com::Variant Relationship::relatedRequirementInfo(const com::Ptr<Requirement>& requirement, int32_t kind) {
    return info(relatedRequirement(requirement, {}), kind, "RelatedRequirementInfo");
}

// The kind is checked before the end, so a wrong kind is refused even when the end cannot be
// reached. The member name is passed in so that the error names the property that was called.
com::Variant Relationship::info(const com::Ptr<Requirement>& end, int32_t kind, const char* member) {
    if (kind < 1 || kind > 3)
        raiseBadLookupKind(kClass, member, kind);
    if (!end)
        return {};
    if (kind == 1)
        return com::Variant(end->reqTypeKey());
    if (kind == 2)
        return com::Variant(end->key());
    return com::Variant(end->tag(2));
}

com::Ptr<Requirement> Relationship::sourceRequirement(std::optional<int32_t>) {
    return end(m_row.fromProject, m_row.fromKey);
}

com::Ptr<Requirement> Relationship::destinationRequirement(std::optional<int32_t>) {
    return end(m_row.toProject, m_row.toKey);
}

void Relationship::setSuspect(bool on) {
    m_project->requireWritable(kClass, "Suspect");
    // A related project's end may be out of reach, so the right is asked of the end stored here:
    // the source if it is local, else the destination.
    const com::Ptr<Requirement> local = m_row.fromProject == 0 ? sourceRequirement({}) : destinationRequirement({});
    if (!local || !local->isPermittedFor(3, rightitem::Traceability))
        raiseModelError(modelerr::WriteRefused, kClass, "Suspect", QStringLiteral("You may not change this trace."));
    m_project->database().run(QStringLiteral("UPDATE VLTORELATIONSHIPS SET STATE = ? WHERE ID = ?"), {on ? 1 : 0, m_row.id});
    // The copy follows the statement, so that suspect() and state() agree with the database
    // without a new read.
    m_row.state = on ? 1 : 0;
    m_project->noteWrite();
}

// The checks run in a fixed order, which decides the error a caller sees: the fault switch, then a
// read-only or closed project, then a row already gone, then the missing right.
void Relationship::remove() {
    const auto refuse = [](const QString& why) { raiseModelError(modelerr::RemovalRefused, kClass, "Delete", why); };
    if (m_project->faults().relationshipDeleteRefused())
        refuse(QStringLiteral("The relationship cannot be removed."));
    if (m_project->isOpenedReadOnly() || !m_project->isProjectOpen())
        refuse(QStringLiteral("The project is open read-only."));
    Database& db = m_project->database();
    // Another object may have removed the row since this one was made, as each holds only a copy.
    // Asking first lets that case be reported as ObjectDeleted instead of as a refusal.
    if (!db.scalar(QStringLiteral("SELECT ID FROM VLTORELATIONSHIPS WHERE ID = ?"), {m_row.id}).isValid())
        raiseModelError(modelerr::ObjectDeleted, kClass, "Delete", QStringLiteral("The relationship was already removed."));
    const com::Ptr<Requirement> local = m_row.fromProject == 0 ? end(0, m_row.fromKey) : end(0, m_row.toKey);
    if (!local || !local->isPermittedFor(right::All, rightitem::Traceability))
        refuse(QStringLiteral("You may not remove traces of this requirement."));
    if (m_row.type == kHierarchyRelationship) {
        // The destination of a hierarchy link is the child, so the link is removed by giving that
        // child parent 0, which leaves the change to Hierarchy.
        Hierarchy(*m_project).assignParent(m_row.toKey, 0);
    } else {
        // The entries are made while the row still exists and added only after the DELETE has run;
        // keep this order.
        const TraceEntries::Entries entries = TraceEntries::deletedEntries(*m_project, m_row);
        db.run(QStringLiteral("DELETE FROM VLTORELATIONSHIPS WHERE ID = ?"), {m_row.id});
        m_project->traceEntries().add(entries);
    }
    m_project->noteWrite();
}

// In the order of the bridged interface's slots; RelationshipKind, late-bound only, last.
const com::DispatchTable& Relationship::dispatchTable() {
    using C = Relationship;
    static const auto table = modelTable<C>()
        .get("Application", &C::application)
        .method("IsNew", &C::isNew)
        .get("IsCrossProject", &C::isCrossProject)
        .get("DestinationProject", &C::destinationProject)
        .get("SourceProject", &C::sourceProject)
        .get("Suspect", &C::suspect)
        .let("Suspect", &C::setSuspect)
        .method("Delete", &C::remove)
        .get("RelatedRequirement", &C::relatedRequirement)
        .get("RelatedRequirementInfo", &C::relatedRequirementInfo)
        .get("DestinationRequirement", &C::destinationRequirement)
        .get("DestinationRequirementInfo", &C::destinationRequirementInfo)
        .get("SourceRequirement", &C::sourceRequirement)
        .get("SourceRequirementInfo", &C::sourceRequirementInfo)
        .get("DestinationKey", &C::destinationKey)
        .get("SourceKey", &C::sourceKey)
        .get("DestinationRelKey", &C::destinationRelKey)
        .get("SourceRelKey", &C::sourceRelKey)
        .get("DestinationProjectGUID", &C::destinationProjectGuid)
        .get("SourceProjectGUID", &C::sourceProjectGuid)
        .get("VersionDateTime", &C::versionDateTime)
        .get("RelationshipTypeName", &C::relationshipTypeName)
        .get("RelationshipType", &C::relationshipKind)
        .method("IsModified", &C::isModified)
        .method("IsPermitted", &C::isPermitted)
        .get("Permissions", &C::permissions)
        .get("DerivedKey", &C::derivedKey)
        .method("Revert", &C::revert)
        .get("State", &C::state)
        .get("StateName", &C::stateName)
        .get("RelationshipKind", &C::relationshipKind);
    return table;
}

}  // namespace repository
