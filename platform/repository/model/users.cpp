/*
 * Serves the project's users as a collection that clients index and enumerate. It works on its own
 * copy of the directory's rows, so adding or deleting here leaves the shared directory untouched.
 * Lookups and enumeration wrap rows in new User objects on each call.
 */
#include "repository/model/users.h"

#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/user.h"

namespace repository {

// m_rows copies from the member m_directory, as the parameter has been moved from by then. This
// relies on m_directory being declared before m_rows. The directory must not be null.
Users::Users(com::Ptr<Project> project, std::shared_ptr<const UserDirectory> directory)
    : m_project(std::move(project)), m_directory(std::move(directory)), m_rows(m_directory->users()) {}

// The pointer returned points into m_rows, so it is good only until the list next changes.
const UserRow* Users::find(const com::Variant& value, int32_t kind) const {
    // Checked before the search, so a wrong kind raises an error even when the list is empty.
    if (kind != 1 && kind != 2)
        raiseBadLookupKind("Users", "Item", kind);
    for (const UserRow& row : m_rows)
        if (kind == 1 ? row.key == value.toLong() : row.loginName.compare(value.toString(), Qt::CaseInsensitive) == 0)
            return &row;
    return nullptr;
}

// Without a kind the value is taken as a key. The User holds a copy of the row, so edits made to
// it do not show in a later Item call.
com::Ptr<User> Users::item(const com::Variant& value, std::optional<int32_t> kind) {
    const UserRow* row = find(value, kind.value_or(1));
    return row ? com::makeObject<User>(m_project, *row) : com::Ptr<User>();
}

std::vector<com::Variant> Users::entries() {
    std::vector<com::Variant> entries;
    for (const UserRow& row : m_rows)
        entries.emplace_back(com::makeObject<User>(m_project, row));
    return entries;
}

com::SafeArray Users::newEnum() { return enumerationArray(entries()); }

// In the order of the bridged interface's slots; _NewEnum stays for late-bound For Each.
const com::DispatchTable& Users::dispatchTable() {
    using C = Users;
    static const auto table = modelTable<C>()
        .get("Item", &C::item, com::kDispIdValue)
        .method("Add", &C::add)
        .get("Project", &C::project)
        .method("Revert", &C::revert)
        .method("NewEnum", &C::enumerator)
        .method("Delete", &C::remove)
        .get("Application", &C::application)
        .method("IsModified", &C::isModified)
        .get("Count", &C::count)
        .method("IsEmailUniqueForLDAPUsers", &C::isEmailUniqueForLdapUsers)
        .method("IsFullNameUniqueForLDAPUsers", &C::isFullNameUniqueForLdapUsers)
        .method("_NewEnum", &C::newEnum, com::kDispIdNewEnum);
    return table;
}

}  // namespace repository
