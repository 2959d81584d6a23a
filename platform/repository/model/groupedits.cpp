/*
 * Answers what a user group may do in its project, from the rights the project stores. A single
 * lookup resolves the object through the project, takes the group's right on it from groupRights
 * and wraps both in a Permission; a plural one walks the type catalog and wraps key and right
 * pairs in a Permissions. Rights are loaded again on each call, so a Group keeps no copy of them.
 * Edits pending on the object affect only projPermissions and isModified here, not the other
 * permission lookups.
 */
#include "repository/model/application.h"
#include "repository/model/attr.h"
#include "repository/model/doctype.h"
#include "repository/model/group.h"
#include "repository/model/listitems.h"
#include "repository/model/modelerrors.h"
#include "repository/model/permission.h"
#include "repository/model/permissions.h"
#include "repository/model/project.h"
#include "repository/model/reqtype.h"
#include "repository/model/typecatalog.h"
#include "repository/model/users.h"

namespace repository {

// Loads the rights for one group key. The load also receives the project's key and whether project
// security is on, so the result belongs to this project alone.
Rights groupRights(Project& project, int32_t groupKey) {
    const GroupRow* group = project.directory()->group(groupKey);
    // The comparison is exact, so a group called "administrators" is not the special one. A key
    // the directory does not know gives false here and is loaded as an ordinary group.
    const bool administrators = group && group->name == QLatin1String("Administrators");
    return Rights::load(project.database(), Rights::Subject{project.key(), groupKey, administrators, project.securityEnabled(), false});
}

// A pending let wins over the stored value. After setProjPermissions(3) this answers 3, until
// revert drops the edit and the stored right shows again.
int32_t Group::projPermissions() const { return m_edits.project.value_or(groupRights(*m_project, key()).project()); }

// Tests whether a value was set, not whether it differs: assigning the current name again, or a
// right of 0, still counts as a modification until revert.
bool Group::isModified() const {
    const Edits& e = m_edits;
    return e.name || e.description || e.project || e.defaults.project || e.defaults.docTypes || e.defaults.reqTypes ||
           e.defaults.attrs || e.defaults.listItems;
}

com::Ptr<Application> Group::application() const { return m_project->application(); }

com::Ptr<Users> Group::groupUsers() const {
    // One directory is held for the whole method, so the keys collected and the users picked by
    // them come from the same state.
    const auto directory = m_project->directory();
    std::vector<int32_t> keys;
    for (const UserRow& u : directory->users())
        if (u.groupKey == key())
            keys.push_back(u.key);
    // With no matching user the key list is empty, and the caller still gets a Users object rather
    // than Nothing.
    return com::makeObject<Users>(m_project, directory->only(keys));
}

// Wraps a right that is already worked out. The object carries the group's key, the kind as text,
// the key of the thing the right is on and the right bits.
com::Ptr<Permission> Group::permission(const char* typeName, int32_t objectKey, int32_t rights) const {
    return com::makeObject<Permission>(m_project, key(), QString::fromLatin1(typeName), objectKey, rights);
}

// The plural counterpart of permission; each entry is a pair of object key first, right second.
com::Ptr<Permissions> Group::permissions(const char* typeName, std::vector<std::pair<int32_t, int32_t>> entries) const {
    return com::makeObject<Permissions>(m_project, key(), QString::fromLatin1(typeName), std::move(entries));
}

// Defined in this source file, which is enough because its callers are here too. The callable
// takes a requirement type's key and returns the right to pair with it.
template <class F>
std::vector<std::pair<int32_t, int32_t>> Group::perReqType(F rights) const {
    std::vector<std::pair<int32_t, int32_t>> entries;
    for (const ReqTypeDef& type : m_project->catalog()->reqTypes())
        entries.emplace_back(type.key, rights(type.key));
    return entries;
}

com::Ptr<Permission> Group::reqTypePermission(const com::Variant& value, int32_t kind) const {
    const com::Ptr<ReqType> type = m_project->reqType(value, kind);
    // A failed lookup gives Nothing before any rights are loaded.
    return type ? permission("Requirement type", type->key(), groupRights(*m_project, key()).reqType(type->key())) : nullptr;
}

com::Ptr<Permissions> Group::reqTypePermissions() const {
    const Rights rights = groupRights(*m_project, key());
    // The lambda may capture the local rights by reference because perReqType calls it before
    // returning and does not keep it.
    return permissions("Requirement type", perReqType([&](int32_t type) { return rights.reqType(type); }));
}

com::Ptr<Permission> Group::attrPermission(int32_t reqTypeKey, const com::Variant& value, int32_t kind) const {
    // The requirement type is looked up by key (kind 1); the caller's kind applies only to the
    // attribute within that type.
    const com::Ptr<ReqType> type = m_project->reqType(reqTypeKey, 1);
    const com::Ptr<Attr> attr = type ? type->attr(value, kind) : nullptr;
    if (!attr)
        return {};
    const Rights rights = groupRights(*m_project, key());
    // The right on an attribute is worked out from the attribute and the right on its requirement
    // type together, so the same attribute can be asked about under different types.
    return permission("Attribute", attr->key(), rights.attr(attr->key(), rights.reqType(reqTypeKey)));
}

com::Ptr<Permissions> Group::attrPermissions(int32_t reqTypeKey) const {
    const Rights rights = groupRights(*m_project, key());
    std::vector<std::pair<int32_t, int32_t>> entries;
    for (const AttrDef* attr : m_project->catalog()->attrsOf(reqTypeKey))
        entries.emplace_back(attr->key, rights.attr(attr->key, rights.reqType(reqTypeKey)));
    return permissions("Attribute", std::move(entries));
}

com::Ptr<Permission> Group::reqTraceabilityPermission(int32_t, const com::Variant& value, int32_t kind) const {
    // Reuses the property lookup with the traces item, then wraps the same key and right again so
    // that the result is labelled "Traceability" instead of "Requirement type property".
    const com::Ptr<Permission> right = reqTypePropertyPermission(rightitem::Traceability, value, kind);
    return right ? permission("Traceability", right->key(), right->permissions()) : nullptr;
}

com::Ptr<Permissions> Group::reqTraceabilityPermissions(int32_t) const {
    const Rights rights = groupRights(*m_project, key());
    return permissions("Traceability", perReqType([&](int32_t type) { return rights.reqTypeItem(type, rightitem::Traceability); }));
}

com::Ptr<Permission> Group::reqTypePropertyPermission(int32_t item, const com::Variant& value, int32_t kind) const {
    const com::Ptr<ReqType> type = m_project->reqType(value, kind);
    return type ? permission("Requirement type property", type->key(), groupRights(*m_project, key()).reqTypeItem(type->key(), item))
                : nullptr;
}

com::Ptr<Permissions> Group::reqTypePropertyPermissions(int32_t item) const {
    const Rights rights = groupRights(*m_project, key());
    return permissions("Requirement type property", perReqType([&](int32_t type) { return rights.reqTypeItem(type, item); }));
}

com::Ptr<Permission> Group::docTypePermission(const com::Variant& value, int32_t kind) const {
    const com::Ptr<DocType> type = m_project->docType(value, kind);
    return type ? permission("Document type", type->key(), groupRights(*m_project, key()).docType(type->key())) : nullptr;
}

com::Ptr<Permissions> Group::docTypePermissions() const {
    const Rights rights = groupRights(*m_project, key());
    std::vector<std::pair<int32_t, int32_t>> entries;
    for (const DocTypeDef& type : m_project->catalog()->docTypes())
        entries.emplace_back(type.key, rights.docType(type.key));
    return permissions("Document type", std::move(entries));
}

// Shared by the single and the plural list entry lookup, so both see the same entries in the same
// order. An unknown attribute key gives an empty list.
std::vector<std::pair<int32_t, int32_t>> Group::listItemRights(int32_t attrKey) const {
    const Rights rights = groupRights(*m_project, key());
    std::vector<std::pair<int32_t, int32_t>> entries;
    if (const AttrDef* attr = m_project->catalog()->attr(attrKey))
        for (const ListItemDef& item : attr->listItems)
            entries.emplace_back(item.key, rights.listItem(item.key));
    return entries;
}

com::Ptr<Permission> Group::listItemPermission(int32_t, int32_t attrKey, const com::Variant& value, int32_t kind) const {
    // Checked before anything is read, so a wrong kind raises even for an attribute without
    // entries.
    if (kind != 1 && kind != 3)
        raiseBadLookupKind("Group", "ListItemPermission", kind);
    const std::vector<std::pair<int32_t, int32_t>> entries = listItemRights(attrKey);
    for (size_t i = 0; i < entries.size(); ++i)
        if (kind == 1 ? entries[i].first == value.toLong() : int32_t(i) + 1 == value.toLong())
            return permission("List item", entries[i].first, entries[i].second);
    return {};
}

com::Ptr<Permissions> Group::listItemPermissions(int32_t, int32_t attrKey) const {
    return permissions("List item", listItemRights(attrKey));
}

}  // namespace repository
