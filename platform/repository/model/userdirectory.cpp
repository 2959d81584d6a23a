/*
 * Reads the groups and users of a project into a directory that is constant once loaded, and looks
 * them up by key or name. Groups and users are filtered by the same membership condition, so the
 * two lists agree on which groups count. The lookups scan the lists in key order and return
 * pointers into them, valid only while the directory lives, or null when nothing matches.
 */
#include "repository/model/userdirectory.h"

#include "repository/database/database.h"
#include "repository/model/rowvalues.h"

namespace repository {

std::shared_ptr<const UserDirectory> UserDirectory::load(Database& database, int32_t projectKey) {
    auto directory = std::make_shared<UserDirectory>();
    // True for every row when the project has no rows in VLPROJECTUSERS, otherwise only for groups
    // listed there. %1 takes the column holding the group key. The two question marks are why each
    // statement binds projectKey twice.
    const QString membership = QStringLiteral(
        "(NOT EXISTS (SELECT 1 FROM VLPROJECTUSERS M WHERE M.PROJECTID = ?) OR "
        "EXISTS (SELECT 1 FROM VLPROJECTUSERS M WHERE M.PROJECTID = ? AND M.USERGROUPID = %1))");
    const ResultSet groups = database.run(QStringLiteral("SELECT G.ID, G.NAME, G.VLGUID FROM VLUSERGROUPS G WHERE ") +
                                              membership.arg(QStringLiteral("G.ID")) + QStringLiteral(" ORDER BY G.ID"),
                                          {projectKey, projectKey});
    for (qsizetype i = 0; i < groups.rowCount(); ++i) {
        // RowReader hands out values one after the other, so the reads must follow the order of
        // the SELECT list.
        RowReader r(groups, i);
        GroupRow g;
        g.key = r.integer();
        g.name = r.text();
        g.guid = r.text();
        directory->m_groups.push_back(std::move(g));
    }
    // Users are chosen through their group: one whose GROUPID is not a member group is left out.
    const ResultSet users = database.run(QStringLiteral(
        "SELECT U.ID, U.VLGUID, U.LOGINNAME, U.ACTIVE, U.FULLNAME, U.EMAILADDRESS, U.GROUPID FROM VLUSERS U WHERE ") +
        membership.arg(QStringLiteral("U.GROUPID")) + QStringLiteral(" ORDER BY U.ID"), {projectKey, projectKey});
    for (qsizetype i = 0; i < users.rowCount(); ++i) {
        RowReader r(users, i);
        UserRow u;
        u.key = r.integer();
        // Here the GUID comes second, before the login name, while the group statement has it
        // last.
        u.guid = r.text();
        u.loginName = r.text();
        u.active = r.integer(1) != 0;
        u.fullName = r.text();
        u.emailAddress = r.text();
        u.groupKey = r.integer();
        directory->m_users.push_back(std::move(u));
    }
    return directory;
}

const UserRow* UserDirectory::user(int32_t key) const {
    for (const UserRow& u : m_users)
        if (u.key == key)
            return &u;
    return nullptr;
}

// Ignores case but not spaces; if two names differ only in case, the one with the lower key is
// found.
const UserRow* UserDirectory::userNamed(const QString& loginName) const {
    for (const UserRow& u : m_users)
        if (u.loginName.compare(loginName, Qt::CaseInsensitive) == 0)
            return &u;
    return nullptr;
}

const GroupRow* UserDirectory::group(int32_t key) const {
    for (const GroupRow& g : m_groups)
        if (g.key == key)
            return &g;
    return nullptr;
}

const GroupRow* UserDirectory::groupNamed(const QString& name) const {
    for (const GroupRow& g : m_groups)
        if (g.name.compare(name, Qt::CaseInsensitive) == 0)
            return &g;
    return nullptr;
}

}  // namespace repository
