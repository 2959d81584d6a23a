#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"

#include <optional>

namespace repository {

class Application;
class Project;

// Veltra40.Permission: a user group's rights (bits of rights.h) on one object of a kind
// (PermissionTypeName: "Project", "Requirement type", "Attribute", "List item", "Document
// type", "Traceability", "Requirement type property"). Nothing saves an entry: Permissions
// changes this object only (IsModified), Revert drops it.
class Permission final : public ModelObject<Permission, IPermission> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Permission";
    static constexpr int32_t kClassId = 21;

    Permission(com::Ptr<Project> project, int32_t groupKey, QString typeName, int32_t key, int32_t permissions)
        : m_project(std::move(project)), m_groupKey(groupKey), m_typeName(std::move(typeName)), m_key(key),
          m_permissions(permissions) {}

    int32_t permissions() const { return m_edited.value_or(m_permissions); }
    void setPermissions(int32_t value) { m_edited = value; }
    QString permissionTypeName() const { return m_typeName; }
    void revert() { m_edited.reset(); }
    com::Ptr<Application> application() const;
    com::Ptr<Project> project() const { return m_project; }
    int32_t groupKey() const { return m_groupKey; }
    bool isModified() const { return m_edited.has_value(); }
    int32_t key() const { return m_key; }

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<Project> m_project;
    int32_t m_groupKey;
    QString m_typeName;
    int32_t m_key;
    int32_t m_permissions;
    std::optional<int32_t> m_edited;
};

}  // namespace repository
