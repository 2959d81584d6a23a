#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/groupwriter.h"
#include "repository/model/modelobject.h"
#include "repository/model/rights.h"
#include "repository/model/userdirectory.h"

#include <optional>

namespace repository {

class Application;
class Permission;
class Permissions;
class Project;
class Users;

// The rights of a user group in a project as the project stores them (an administrator's group
// has every right).
Rights groupRights(Project& project, int32_t groupKey);

// Veltra40.Group: a user group of the project ("Administrators" and "<Deleted Users>" are special).
class Group final : public ModelObject<Group, IGroup> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Group";
    static constexpr int32_t kClassId = 21;

    Group(com::Ptr<Project> project, GroupRow row) : m_project(std::move(project)), m_row(std::move(row)) {}
    // A group Groups::Add made, with the rights it was given.
    Group(com::Ptr<Project> project, GroupRow row, QString description, GroupRights defaults)
        : m_project(std::move(project)), m_row(std::move(row)), m_description(std::move(description)), m_defaults(defaults) {}

    int32_t key() const { return m_row.key; }
    QString name() const { return m_edits.name.value_or(m_row.name); }
    QString guid() const { return m_row.guid; }
    // The description and the default rights a new group was given (the group table keeps
    // neither: a group read from the project answers "" and 0).
    QString description() const { return m_edits.description.value_or(m_description); }
    int32_t defProjPermissions() const { return m_edits.defaults.project.value_or(m_defaults.project); }
    int32_t defDocTypePermissions() const { return m_edits.defaults.docTypes.value_or(m_defaults.docTypes); }
    int32_t defReqTypePermissions() const { return m_edits.defaults.reqTypes.value_or(m_defaults.reqTypes); }
    int32_t defAttrPermissions() const { return m_edits.defaults.attrs.value_or(m_defaults.attrs); }
    int32_t defListItemPermissions() const { return m_edits.defaults.listItems.value_or(m_defaults.listItems); }

    // The members the bridges reach (groupedits.cpp). A group has no Save: the lets change this
    // object only (IsModified), Revert drops them. The permission members answer the rights the
    // project stores for the group: one object by its lookup (Nothing when there is none) or
    // all of a kind; the list entries are those of the attribute (reqTypeKey, attrKey), an
    // entry by key (1) or position (3); ReqTypePropertyPermission(item, ...) is the right on a
    // part of the type's requirements (item codes of rights.h: 2 text, 5 traces, 7 name) and
    // ReqTraceabilityPermission that on traces (its first argument is not used). GroupUsers
    // are the users of the group; a group is always active.
    void setName(const QString& name) { m_edits.name = name; }
    void setDescription(const QString& text) { m_edits.description = text; }
    void setDefProjPermissions(int32_t value) { m_edits.defaults.project = value; }
    void setDefDocTypePermissions(int32_t value) { m_edits.defaults.docTypes = value; }
    void setDefReqTypePermissions(int32_t value) { m_edits.defaults.reqTypes = value; }
    void setDefAttrPermissions(int32_t value) { m_edits.defaults.attrs = value; }
    void setDefListItemPermissions(int32_t value) { m_edits.defaults.listItems = value; }
    int32_t projPermissions() const;
    void setProjPermissions(int32_t value) { m_edits.project = value; }
    bool isActive() const { return true; }
    bool isModified() const;
    void revert() { m_edits = {}; }
    com::Ptr<Application> application() const;
    com::Ptr<Project> project() const { return m_project; }
    com::Ptr<Users> groupUsers() const;
    com::Ptr<Permission> reqTypePermission(const com::Variant& value, int32_t kind) const;
    com::Ptr<Permissions> reqTypePermissions() const;
    com::Ptr<Permission> attrPermission(int32_t reqTypeKey, const com::Variant& value, int32_t kind) const;
    com::Ptr<Permissions> attrPermissions(int32_t reqTypeKey) const;
    com::Ptr<Permission> reqTraceabilityPermission(int32_t reserved, const com::Variant& value, int32_t kind) const;
    com::Ptr<Permissions> reqTraceabilityPermissions(int32_t reserved) const;
    com::Ptr<Permission> reqTypePropertyPermission(int32_t item, const com::Variant& value, int32_t kind) const;
    com::Ptr<Permissions> reqTypePropertyPermissions(int32_t item) const;
    com::Ptr<Permission> docTypePermission(const com::Variant& value, int32_t kind) const;
    com::Ptr<Permissions> docTypePermissions() const;
    com::Ptr<Permission> listItemPermission(int32_t reqTypeKey, int32_t attrKey, const com::Variant& value, int32_t kind) const;
    com::Ptr<Permissions> listItemPermissions(int32_t reqTypeKey, int32_t attrKey) const;

    static const com::DispatchTable& dispatchTable();

private:
    struct Edits {
        std::optional<QString> name;
        std::optional<QString> description;
        std::optional<int32_t> project;
        struct {
            std::optional<int32_t> project, docTypes, reqTypes, attrs, listItems;
        } defaults;
    };

    com::Ptr<Permission> permission(const char* typeName, int32_t key, int32_t rights) const;
    com::Ptr<Permissions> permissions(const char* typeName, std::vector<std::pair<int32_t, int32_t>> entries) const;
    // Each requirement type's key with what `rights` gives for it.
    template <class F>
    std::vector<std::pair<int32_t, int32_t>> perReqType(F rights) const;
    std::vector<std::pair<int32_t, int32_t>> listItemRights(int32_t attrKey) const;

    com::Ptr<Project> m_project;
    GroupRow m_row;
    QString m_description;
    GroupRights m_defaults;
    Edits m_edits;
};

}  // namespace repository
