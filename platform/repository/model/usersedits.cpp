/*
 * Implements the changes to the Users collection and the checks on it. Add and Delete alter only
 * the object's row list and set its modified mark; Revert replaces the list and clears the mark.
 */
#include "repository/model/application.h"
#include "repository/model/project.h"
#include "repository/model/user.h"
#include "repository/model/users.h"

#include "com/enumerator.h"

#include <algorithm>

namespace repository {

namespace {
// The member pointer selects the column to compare, so one function serves both uniqueness checks.
// True for an empty list.
bool noneHas(const std::vector<UserRow>& rows, QString UserRow::*field, const QString& text) {
    return std::none_of(rows.begin(), rows.end(), [&](const UserRow& u) { return (u.*field).compare(text, Qt::CaseInsensitive) == 0; });
}
}  // namespace

com::Ptr<User> Users::add(const QString& name, int32_t groupKey, const QString& fullName, const QString& email,
                          const QString&) {
    // Key and GUID keep their defaults, so the new user has key 0 and counts as active.
    UserRow row;
    row.loginName = name;
    row.groupKey = groupKey;
    row.fullName = fullName;
    row.emailAddress = email;
    m_rows.push_back(row);
    m_modified = true;
    return com::makeObject<User>(m_project, row);
}

void Users::remove(const com::Variant& value, int32_t kind) {
    if (const UserRow* row = find(value, kind)) {
        // find returned a pointer into m_rows, so subtracting the start gives the row's index. A
        // value that is not found leaves both the list and the mark as they were.
        m_rows.erase(m_rows.begin() + (row - m_rows.data()));
        m_modified = true;
    }
}

void Users::revert() {
    // Asks the project again instead of reusing the old directory, so users reloaded by the
    // project meanwhile appear.
    m_directory = m_project->directory();
    m_rows = m_directory->users();
    m_modified = false;
}

com::Variant Users::enumerator() { return com::Variant(com::makeObject<com::VariantEnumerator>(entries())); }

com::Ptr<Application> Users::application() const { return m_project->application(); }

bool Users::isEmailUniqueForLdapUsers(const com::Variant&, const QString& email) const {
    // Looks at the list as it stands now, with added users and without deleted ones.
    return noneHas(m_rows, &UserRow::emailAddress, email);
}

bool Users::isFullNameUniqueForLdapUsers(const com::Variant&, const QString& fullName) const {
    return noneHas(m_rows, &UserRow::fullName, fullName);
}

}  // namespace repository
