/*
 * Answers questions about a loaded set of relationships from m_rows and reads those rows again
 * through the owning requirement after a change or a revert. Neither reload moves the cursor.
 */
#include "repository/model/application.h"
#include "repository/model/project.h"
#include "repository/model/relationship.h"
#include "repository/model/relationships.h"
#include "repository/model/requirement.h"

#include "com/enumerator.h"

namespace repository {

// Project 0 marks this project, so an equal key in a related project does not match.
bool Relationships::isInKeyset(int32_t key) const {
    return std::any_of(m_rows.begin(), m_rows.end(), [&](const RelationshipRow& row) {
        return m_asSource ? row.toProject == 0 && row.toKey == key : row.fromProject == 0 && row.fromKey == key;
    });
}

// A cursor before the first or past the last row gives a null string.
QString Relationships::currentDerivedKey() const {
    return m_cursor >= 0 && m_cursor < count() ? m_rows[size_t(m_cursor)].derivedKey() : QString();
}

// The qualification is needed: unqualified, the name would find this member, which takes no
// argument.
QString Relationships::relationshipTypeName() const { return repository::relationshipTypeName(m_type); }

QString Relationships::directionName() const { return m_asSource ? QStringLiteral("To") : QStringLiteral("From"); }

void Relationships::setSuspect(bool on) {
    for (const RelationshipRow& row : m_rows)
        com::makeObject<Relationship>(project(), row)->setSuspect(on);
    // The flags were changed through separate Relationship objects, so the rows are read again to
    // show them.
    m_rows = m_owner->relationships(m_type, m_asSource);
}

com::Variant Relationships::enumerator() const { return com::Variant(com::makeObject<com::VariantEnumerator>(entries())); }

void Relationships::revert(bool) { m_rows = m_owner->relationships(m_type, m_asSource); }

com::Ptr<Application> Relationships::application() const { return project()->application(); }

com::Ptr<Project> Relationships::project() const { return m_owner->project(); }

}  // namespace repository
