#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace repository {

class Database;

struct UserRow {
    int32_t key = 0;
    QString guid;
    QString loginName;
    bool active = true;
    QString fullName;
    QString emailAddress;
    int32_t groupKey = 0;
};

struct GroupRow {
    int32_t key = 0;
    QString name;
    QString guid;
};

// The users and groups of a project (the groups that are members of it, VLPROJECTUSERS, with
// their users; every group and user of the database when the project names no members), read
// with two statements and shared until the project drops them.
class UserDirectory {
public:
    static std::shared_ptr<const UserDirectory> load(Database& database, int32_t projectKey);

    const std::vector<UserRow>& users() const { return m_users; }
    const std::vector<GroupRow>& groups() const { return m_groups; }
    const UserRow* user(int32_t key) const;
    const UserRow* userNamed(const QString& loginName) const;
    const GroupRow* group(int32_t key) const;
    const GroupRow* groupNamed(const QString& name) const;
    // The users of these keys (in this directory's order) and every group (discussionreaders.cpp).
    std::shared_ptr<const UserDirectory> only(const std::vector<int32_t>& userKeys) const;

private:
    std::vector<UserRow> m_users;
    std::vector<GroupRow> m_groups;
};

}  // namespace repository
