#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"
#include "repository/model/userdirectory.h"

#include <memory>
#include <optional>
#include <vector>

namespace repository {

class Application;
class Project;
class User;

// Veltra40.Users: the users of a project, in key order. Nothing saves the collection: Add and
// Delete change this object's list (IsModified), Revert reads it again.
class Users final : public ModelObject<Users, IUsers> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Users";
    static constexpr int32_t kClassId = 20;

    Users(com::Ptr<Project> project, std::shared_ptr<const UserDirectory> directory);

    int32_t count() const { return int32_t(m_rows.size()); }
    // Item(x, k): k 1 key, 2 login name (without regard to case); Nothing when absent.
    com::Ptr<User> item(const com::Variant& value, std::optional<int32_t> kind);
    com::SafeArray newEnum();

    // The members the bridges reach (usersedits.cpp). Add(name, groupKey, fullName, email,
    // password): a new user (key 0) in the list; the password is not kept, as nothing stores
    // the user. The uniqueness checks compare without regard to case, the directory object
    // aside.
    com::Ptr<User> add(const QString& name, int32_t groupKey, const QString& fullName, const QString& email,
                       const QString& password);
    void remove(const com::Variant& value, int32_t kind);
    void revert();
    com::Variant enumerator();
    com::Ptr<Project> project() const { return m_project; }
    com::Ptr<Application> application() const;
    bool isModified() const { return m_modified; }
    bool isEmailUniqueForLdapUsers(const com::Variant& directory, const QString& email) const;
    bool isFullNameUniqueForLdapUsers(const com::Variant& directory, const QString& fullName) const;

    static const com::DispatchTable& dispatchTable();

private:
    const UserRow* find(const com::Variant& value, int32_t kind) const;
    std::vector<com::Variant> entries();

    com::Ptr<Project> m_project;
    std::shared_ptr<const UserDirectory> m_directory;
    std::vector<UserRow> m_rows;
    bool m_modified = false;
};

}  // namespace repository
