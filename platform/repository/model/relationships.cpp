/*
 * Keeps the relationships of one requirement, of one type and in one direction, and adds, finds
 * and removes them. The list is a snapshot taken from the owner at construction. Adding a trace
 * appends to it, while hierarchy changes and removals take it from the owner again. Relationship
 * objects are made on demand from a copy of a row, so they outlast a reload of the list.
 */
#include "repository/model/relationships.h"

#include "repository/database/database.h"
#include "repository/model/hierarchy.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/relatedprojectcontexts.h"
#include "repository/model/relationship.h"
#include "repository/model/requirement.h"
#include "repository/model/rowvalues.h"
#include "repository/model/traceentries.h"
#include "repository/model/typecatalog.h"
#include "repository/model/versionnumber.h"

namespace repository {

namespace {
constexpr const char* kClass = "Relationships";
}

// The rows are asked of m_owner, since the parameter has been moved from; m_owner must therefore
// be declared before m_rows.
Relationships::Relationships(com::Ptr<Requirement> owner, int32_t type, bool asSource)
    : m_owner(std::move(owner)), m_type(type), m_asSource(asSource), m_rows(m_owner->relationships(type, asSource)) {}

// The pointer returned points into m_rows and is valid only until the list is next changed. Null
// means not found, while an unknown kind raises under the caller's member name.
const RelationshipRow* Relationships::find(const com::Variant& value, int32_t kind, const char* member) const {
    if (kind == 1) {
        const QString key = value.toString();
        for (const RelationshipRow& row : m_rows)
            if (row.derivedKey() == key)
                return &row;
        return nullptr;
    }
    if (kind == 2) {
        const int32_t position = value.toLong();
        // Positions count from 1. In a list of three, 3 gives the row at index 2, and 0 or 4 gives
        // null.
        return position >= 1 && position <= count() ? &m_rows[size_t(position - 1)] : nullptr;
    }
    raiseBadLookupKind(kClass, member, kind);
}

// Absence is no error here, unlike in remove().
com::Ptr<Relationship> Relationships::item(const com::Variant& value, int32_t kind) {
    const RelationshipRow* row = find(value, kind, "Item");
    return row ? com::makeObject<Relationship>(m_owner->project(), *row) : com::Ptr<Relationship>();
}

// Creates a child link or a trace, depending on the list's type. Hierarchy links are left to
// Hierarchy; traces are checked and inserted here. The checks come before the insert, so a refusal
// leaves both the database and m_rows unchanged.
com::Ptr<Relationship> Relationships::add(const com::Variant& value, int32_t kind, std::optional<com::Variant>,
                                          std::optional<int32_t>, std::optional<bool> suspect) {
    const com::Ptr<Project> project = m_owner->project();
    project->requireWritable(kClass, "Add");
    const auto refuse = [](int32_t number, const QString& why) { raiseModelError(number, kClass, "Add", why); };
    if (m_owner->isDeleted())
        refuse(modelerr::ObjectDeleted, QStringLiteral("The requirement was deleted."));
    // A trace stores the keys of its ends, so the owner has to be saved first; the other end is
    // held to the same rule below.
    if (m_owner->isNew())
        refuse(modelerr::WriteRefused, QStringLiteral("The requirement must be saved before it gets traces."));

    // The other end: a requirement of this project or of an open related one.
    com::Ptr<Requirement> other;
    // Kind 5 passes the requirement itself, which may belong to another project; kind 1 passes a
    // key that is looked up in this project.
    if (kind == 5)
        other = value.toObject().query<Requirement>();
    else if (kind == 1)
        other = project->getRequirement(value, 1);
    else
        raiseBadLookupKind(kClass, "Add", kind);
    if (!other || other->isNew())
        refuse(modelerr::NotFound, QStringLiteral("The requirement %1 does not exist.").arg(value.isObject() ? QString() : value.toString()));

    if (m_type == kHierarchyRelationship) {
        // As the destination of a hierarchy link the owner is the child, so adding here would mean
        // choosing its parent.
        if (!m_asSource)
            refuse(modelerr::WriteRefused, QStringLiteral("A parent is chosen with AssignParent."));
        if (other->project() != project)
            refuse(modelerr::WriteRefused, QStringLiteral("A child must belong to the same project."));
        // The right is asked of the child, since it is the child that gets a new parent.
        if (!other->isPermitted(3))
            refuse(modelerr::WriteRefused, QStringLiteral("You may not change the hierarchy of %1.").arg(other->tag()));
        // The child comes first and the parent second: the owner is the parent here.
        const std::optional<RelationshipRow> row = Hierarchy(*project).assignParent(other->key(), m_owner->key());
        // The list is taken again rather than appended to, as the move is made by Hierarchy. The
        // row returned is a separate copy, so replacing m_rows does not affect it.
        m_rows = m_owner->relationships(m_type, m_asSource);
        return row ? com::makeObject<Relationship>(project, *row) : com::Ptr<Relationship>();
    }

    if (!m_owner->isPermittedFor(7, rightitem::Traceability))
        refuse(modelerr::WriteRefused, QStringLiteral("You may not add traces to %1.").arg(m_owner->tag()));
    // Stays 0 for a requirement of this project, which is how a row marks a local end.
    int32_t otherProject = 0;
    if (other->project() != project) {
        const com::Ptr<Project> related = other->project();
        otherProject = 0;
        // The other project is recognised by its GUID, and the key stored is the one this
        // project's own table gives it, not the key that project has for itself.
        for (const RelatedContextRow& context : RelatedProjectContexts::loadRows(*project))
            if (context.guid.compare(related->guid(), Qt::CaseInsensitive) == 0)
                otherProject = context.externalKey;
        if (otherProject == 0)
            refuse(modelerr::WriteRefused, QStringLiteral("The project %1 is not related to this project.").arg(related->name()));
        // The type is looked up in the other project's catalog, because the type key belongs to
        // that project.
        const ReqTypeDef* type = related->catalog()->reqType(other->reqTypeKey());
        if (!type || !type->allowExternalReferences)
            refuse(modelerr::WriteRefused, QStringLiteral("Requirements of type %1 take no traces from other projects.")
                                               .arg(type ? type->name : QString()));
    } else if (other->key() == m_owner->key()) {
        // Keys are compared only within one project; the same key in a related project is a
        // different requirement.
        refuse(modelerr::WriteRefused, QStringLiteral("A requirement cannot trace to itself."));
    }

    RelationshipRow row;
    row.type = kTraceRelationship;
    row.state = suspect.value_or(false) ? 1 : 0;
    row.versionNumber = firstVersionNumber();
    // The direction of the list decides which end the owner takes. With owner 12 and requirement
    // 40 of related project 5, a source list stores 12 to 40 with toProject 5; a destination list
    // stores 40 to 12 with fromProject 5.
    if (m_asSource) {
        row.fromKey = m_owner->key();
        row.toKey = other->key();
        row.toProject = otherProject;
    } else {
        row.fromKey = other->key();
        row.fromProject = otherProject;
        row.toKey = m_owner->key();
    }
    // Compares with rows asked anew of the owner and not with m_rows, which may lack traces made
    // through another list.
    for (const RelationshipRow& existing : m_owner->relationships(m_type, m_asSource))
        if (existing.derivedKey() == row.derivedKey())
            refuse(modelerr::AlreadyExists, QStringLiteral("The trace between %1 and %2 exists already.").arg(m_owner->tag(), other->tag()));
    // The values are bound by position and must follow the column list. The returned ID is needed
    // before the row is handed on, as Relationship updates and deletes by it.
    row.id = toInt32(project->database().scalar(QStringLiteral(
        "INSERT INTO VLTORELATIONSHIPS (REQUIREMENTID, TOID, EXTERNALPROJECTID, EXTERNALPROJECTTOID, TYPE, STATE, "
        "VERSIONNUMBER, VERSIONUSERID) VALUES (?, ?, ?, ?, 0, ?, ?, ?) RETURNING ID"),
        {row.fromKey, row.toKey, row.fromProject, row.toProject, row.state, row.versionNumber, project->userKey()}));
    project->noteWrite();
    // Appended as the last position, so the positions of the earlier rows do not shift.
    m_rows.push_back(row);
    TraceEntries::created(*project, row);
    return com::makeObject<Relationship>(project, row);
}

void Relationships::remove(const com::Variant& value, int32_t kind) {
    const RelationshipRow* row = find(value, kind, "Delete");
    if (!row)
        raiseModelError(modelerr::NotFound, kClass, "Delete", QStringLiteral("There is no relationship %1.").arg(value.toString()));
    // The work is done by a Relationship, so its checks and trace entries apply here too. If it
    // refuses, the list is left as it was.
    com::makeObject<Relationship>(m_owner->project(), *row)->remove();
    // This invalidates the row pointer, so it has to come after its last use.
    m_rows = m_owner->relationships(m_type, m_asSource);
}

// The cursor counts from 0 and kind 2 from 1, so cursor 0 reads item 1. Past the end the answer is
// Nothing.
com::Ptr<Relationship> Relationships::getCurrentRelationship() {
    return isEOF() ? com::Ptr<Relationship>() : item(m_cursor + 1, 2);
}

// An enumeration yields derived keys, not Relationship objects; each can be passed to item() with
// kind 1.
std::vector<com::Variant> Relationships::entries() const {
    std::vector<com::Variant> entries;
    for (const RelationshipRow& row : m_rows)
        entries.emplace_back(row.derivedKey());
    return entries;
}

com::SafeArray Relationships::newEnum() { return enumerationArray(entries()); }

// In the order of the bridged interface's slots; _NewEnum stays for late-bound For Each.
const com::DispatchTable& Relationships::dispatchTable() {
    using C = Relationships;
    // ItemCurrent and GetCurrentRelationship lead to the same method, one as a property and one as
    // a call.
    static const auto table = modelTable<C>()
        .method("MoveFirst", &C::moveFirst)
        .method("MoveLast", &C::moveLast)
        .method("MoveNext", &C::moveNext)
        .method("MovePrevious", &C::movePrevious)
        .method("IsInKeyset", &C::isInKeyset)
        .get("IsEOF", &C::isEOF)
        .get("IsBOF", &C::isBOF)
        .get("ItemCurrent", &C::getCurrentRelationship)
        .get("CurrentPosition", &C::currentPosition)
        .let("CurrentPosition", &C::setCurrentPosition)
        .get("CurrentDerivedKey", &C::currentDerivedKey)
        .method("GetCurrentRelationship", &C::getCurrentRelationship)
        .method("Add", &C::add)
        .method("Delete", &C::remove)
        .get("RelationshipType", &C::relationshipType)
        .get("RelationshipTypeName", &C::relationshipTypeName)
        .get("Direction", &C::direction)
        .get("DirectionName", &C::directionName)
        .let("Suspect", &C::setSuspect)
        .method("NewEnum", &C::enumerator)
        .method("IsModified", &C::isModified)
        .get("Item", &C::item, com::kDispIdValue)
        .get("Count", &C::count)
        .method("Revert", &C::revert)
        .get("Application", &C::application)
        .get("Project", &C::project)
        .get("Requirement", &C::requirement)
        .method("_NewEnum", &C::newEnum, com::kDispIdNewEnum);
    return table;
}

}  // namespace repository
