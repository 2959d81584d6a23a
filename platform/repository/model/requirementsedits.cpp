/*
 * Changes which requirements the collection holds and answers questions about the whole set.
 * Additions go through append and removals through erase, the two places that resize the vectors;
 * both keep records and objects in step and drop the key index. Work that concerns edits looks at
 * the objects already made, while Requery and HasRelationships make the missing ones through at.
 */
#include "repository/model/application.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/query.h"
#include "repository/model/relationships.h"
#include "repository/model/requirement.h"
#include "repository/model/requirements.h"

#include "com/datetext.h"
#include "com/enumerator.h"

namespace repository {

void Requirements::append(const com::Ptr<Requirement>& requirement) {
    m_records.push_back(requirement->state().record);
    m_objects.push_back(requirement);
    m_indexed = false;
}

// The position must exist. Later entries move down by one and m_cursor keeps its number, so a
// cursor on the erased entry then stands on the one that followed.
void Requirements::erase(size_t position) {
    m_records.erase(m_records.begin() + qsizetype(position));
    m_objects.erase(m_objects.begin() + qsizetype(position));
    m_indexed = false;
}

int32_t Requirements::currentKey() const {
    return m_cursor >= 0 && m_cursor < count() ? m_records[size_t(m_cursor)]->row.key : 0;
}

// The time is taken when the collection is constructed, and Refresh and Requery leave it as it is.
QString Requirements::queryDateTime() const {
    return com::formatDate(com::Date::fromParts(m_fetched.date(), m_fetched.time()));
}

com::Ptr<Requirements> Requirements::hasRelationships(int32_t type) {
    if (type != kTraceRelationship && type != kHierarchyRelationship)
        raiseBadLookupKind("Requirements", "HasRelationships", type);
    auto subset = com::makeObject<Requirements>(m_project, std::vector<RecordPtr>());
    for (size_t i = 0; i < m_records.size(); ++i) {
        const com::Ptr<Requirement> r = at(i);
        // Either direction is enough, and the second is looked up only when the first is empty.
        // The subset receives this collection's own objects, so an edit made through one shows in
        // the other.
        if (!r->isNew() && (!r->relationships(type, true).empty() || !r->relationships(type, false).empty()))
            subset->append(r);
    }
    return subset;
}

com::Ptr<Query> Requirements::saveQuery(const QString&, const QString&, const QString&) const { return {}; }

com::Ptr<Application> Requirements::application() const { return m_project->application(); }

bool Requirements::isModified() const {
    return std::any_of(m_objects.begin(), m_objects.end(), [](const com::Ptr<Requirement>& r) { return r && r->isModified(); });
}

void Requirements::refresh(int32_t scope) {
    for (const com::Ptr<Requirement>& r : m_objects)
        if (r && !r->isNew())
            r->refresh(scope);
}

// Both arguments are ignored. The members and their order stay; each requirement that is not new
// is refreshed, including those not read before.
void Requirements::requery(int32_t, bool) {
    for (size_t i = 0; i < m_records.size(); ++i)
        if (!at(i)->isNew())
            at(i)->refresh(0);
}

com::Ptr<Requirement> Requirements::add(const QString& name, const QString& text, const com::Variant& type, int32_t typeKind,
                                        const QString& versionLabel, const QString& versionReason,
                                        const com::Variant& packageKey, int32_t flags) {
    com::Ptr<Requirement> made = m_project->createRequirement(name, text, type, typeKind, versionLabel, versionReason, packageKey, flags);
    if (made)
        append(made);
    return made;
}

void Requirements::setInsertByRef(const com::Variant& requirement) {
    const com::Ptr<Requirement> r = requirement.isObject() ? requirement.toObject().query<Requirement>() : com::Ptr<Requirement>();
    if (!r)
        throw com::Error(com::kErrTypeMismatch, errorSource("Requirements", "InsertByRef"), QStringLiteral("A requirement is expected."));
    // A new requirement is compared by identity alone; any other also counts as present when its
    // key is listed. Inserting a second object for key 7 thus keeps the first.
    for (size_t i = 0; i < m_objects.size(); ++i)
        if (m_objects[i] == r || (!r->isNew() && m_records[i]->row.key == r->key()))
            return;
    append(r);
}

void Requirements::deleteRequirement(const com::Variant& value, int32_t kind) {
    deleteRequirementHierarchy(value, kind, 2, {}, 0);
}

void Requirements::deleteRequirementHierarchy(const com::Variant& value, int32_t kind, int32_t childOption, const com::Variant&,
                                              int32_t) {
    const com::Ptr<Requirement> r = item(value, kind);
    if (!r)
        return;
    r->removeHierarchy(childOption);
    // Searches for the object itself, which works whichever lookup kind found it.
    for (size_t i = 0; i < m_objects.size(); ++i)
        if (m_objects[i] == r) {
            erase(i);
            break;
        }
}

// The keys are collected at the call, so later additions or removals do not disturb an enumeration
// under way.
com::Variant Requirements::enumerator() { return com::Variant(com::makeObject<com::VariantEnumerator>(entries())); }

}  // namespace repository
