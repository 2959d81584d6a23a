#pragma once

#include "repository/model/modelobject.h"
#include "repository/model/userdirectory.h"

#include <memory>

namespace repository {

class Group;
class Project;

// Veltra40.Groups: the groups of a project, in key order.
class Groups final : public ModelObject<Groups> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Groups";
    static constexpr int32_t kClassId = 21;

    Groups(com::Ptr<Project> project, std::shared_ptr<const UserDirectory> directory)
        : m_project(std::move(project)), m_directory(std::move(directory)) {}

    int32_t count() const { return int32_t(m_directory->groups().size()); }
    // Item(x, k): k 1 key, 2 name (without regard to case); Nothing when absent.
    com::Ptr<Group> item(const com::Variant& value, std::optional<int32_t> kind);
    com::SafeArray newEnum();
    // Add(name, projectRights, description, projectRights, docTypeRights, reqTypeRights,
    // attrRights, listItemRights): stored at once (groupwriter.h); the first project rights are
    // the group's on the project, the second its members' default (DefProjPermissions).
    com::Ptr<Group> add(const QString& name, int32_t projectRights, const QString& description, int32_t defaultProjectRights,
                        int32_t docTypeRights, int32_t reqTypeRights, int32_t attrRights, int32_t listItemRights);

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<Project> m_project;
    std::shared_ptr<const UserDirectory> m_directory;
};

}  // namespace repository
