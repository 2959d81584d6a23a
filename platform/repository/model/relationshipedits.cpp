/*
 * Answers for the ends of a relationship beyond the requirements themselves: their projects,
 * GUIDs, details and rights. It also refreshes the row from the database.
 */
#include "repository/database/database.h"
#include "repository/model/application.h"
#include "repository/model/project.h"
#include "repository/model/relatedprojectcontext.h"
#include "repository/model/relatedprojectcontexts.h"
#include "repository/model/relationship.h"
#include "repository/model/requirement.h"
#include "repository/model/rights.h"
#include "repository/model/rowvalues.h"

namespace repository {

QString relationshipTypeName(int32_t type) {
    return type == kHierarchyRelationship ? QStringLiteral("Hierarchy") : QStringLiteral("Trace");
}

com::Ptr<Application> Relationship::application() const { return m_project->application(); }

// Key 0 is this project. Another key gives a project only while it is open, and null otherwise.
com::Ptr<Project> Relationship::endProject(int32_t projectKey) const {
    if (projectKey == 0)
        return m_project;
    const com::Ptr<RelatedProjectContext> context = m_project->relatedProjectContexts()->item(projectKey, 1);
    return context ? context->thisProject() : com::Ptr<Project>();
}

// Reads the stored rows and does not ask an open project, so the GUID is known for a closed one
// too. Each call for a key other than 0 runs a statement; an unlisted key gives an empty string.
QString Relationship::endProjectGuid(int32_t projectKey) const {
    if (projectKey == 0)
        return m_project->guid();
    for (const RelatedContextRow& context : RelatedProjectContexts::loadRows(*m_project))
        if (context.externalKey == projectKey)
            return context.guid;
    return {};
}

com::Variant Relationship::destinationRequirementInfo(int32_t kind) {
    return info(destinationRequirement({}), kind, "DestinationRequirementInfo");
}

com::Variant Relationship::sourceRequirementInfo(int32_t kind) { return info(sourceRequirement({}), kind, "SourceRequirementInfo"); }

// Asks the same end as remove() does. A local end that is not found counts as not permitted.
bool Relationship::isPermitted(int32_t access) const {
    const com::Ptr<Requirement> local = m_row.fromProject == 0 ? end(0, m_row.fromKey) : end(0, m_row.toKey);
    return local && local->isPermittedFor(access, rightitem::Traceability);
}

// Only the state and version number are read again; the keys and type stay as they were.
void Relationship::revert(bool) {
    const ResultSet rows = m_project->database().run(
        QStringLiteral("SELECT STATE, VERSIONNUMBER FROM VLTORELATIONSHIPS WHERE ID = ?"), {m_row.id});
    // A row that was removed meanwhile leaves this object's values unchanged, without an error.
    if (rows.rowCount() == 0)
        return;
    RowReader r(rows, 0);
    m_row.state = r.integer();
    m_row.versionNumber = r.text();
}

QString Relationship::stateName() const { return m_row.state != 0 ? QStringLiteral("Suspect") : QStringLiteral("Normal"); }

}  // namespace repository
