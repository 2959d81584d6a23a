#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"
#include "repository/model/userdirectory.h"

#include <memory>
#include <optional>
#include <vector>

namespace repository {

class Application;
class Group;
class Project;

// Veltra40.Groups: the groups of a project, in key order.
class Groups final : public ModelObject<Groups, IGroups> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Groups";
    static constexpr int32_t kClassId = 21;

    Groups(com::Ptr<Project> project, std::shared_ptr<const UserDirectory> directory)
        : m_project(std::move(project)), m_directory(std::move(directory)), m_rows(m_directory->groups()) {}

    int32_t count() const { return int32_t(m_rows.size()); }
    // Item(x, k): k 1 key, 2 name (without regard to case); Nothing when absent.
    com::Ptr<Group> item(const com::Variant& value, std::optional<int32_t> kind);
    com::SafeArray newEnum();
    // Add(name, projectRights, description, projectRights, docTypeRights, reqTypeRights,
    // attrRights, listItemRights): stored at once (groupwriter.h); the first project rights are
    // the group's on the project, the second its members' default (DefProjPermissions).
    com::Ptr<Group> add(const QString& name, int32_t projectRights, const QString& description, int32_t defaultProjectRights,
                        int32_t docTypeRights, int32_t reqTypeRights, int32_t attrRights, int32_t listItemRights);

    // The members the bridges reach (groupsedits.cpp). Delete takes the group out of this
    // object's list only (IsModified); Revert reads the list again.
    void remove(const com::Variant& value, int32_t kind);
    void revert();
    com::Variant enumerator();
    com::Ptr<Application> application() const;
    com::Ptr<Project> project() const { return m_project; }
    bool isModified() const { return m_modified; }

    static const com::DispatchTable& dispatchTable();

private:
    const GroupRow* find(const com::Variant& value, int32_t kind) const;
    std::vector<com::Variant> entries();

    com::Ptr<Project> m_project;
    std::shared_ptr<const UserDirectory> m_directory;
    std::vector<GroupRow> m_rows;
    bool m_modified = false;
};

}  // namespace repository
