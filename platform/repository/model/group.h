#pragma once

#include "repository/model/modelobject.h"
#include "repository/model/groupwriter.h"
#include "repository/model/userdirectory.h"

namespace repository {

// Veltra40.Group: a user group of the project ("Administrators" and "<Deleted Users>" are special).
class Group final : public ModelObject<Group> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Group";
    static constexpr int32_t kClassId = 21;

    explicit Group(GroupRow row) : m_row(std::move(row)) {}
    // A group Groups::Add made, with the rights it was given.
    Group(GroupRow row, QString description, GroupRights defaults)
        : m_row(std::move(row)), m_description(std::move(description)), m_defaults(defaults) {}

    int32_t key() const { return m_row.key; }
    QString name() const { return m_row.name; }
    QString guid() const { return m_row.guid; }
    // The description and the default rights a new group was given (the group table keeps
    // neither: a group read from the project answers "" and 0).
    QString description() const { return m_description; }
    int32_t defProjPermissions() const { return m_defaults.project; }
    int32_t defDocTypePermissions() const { return m_defaults.docTypes; }
    int32_t defReqTypePermissions() const { return m_defaults.reqTypes; }
    int32_t defAttrPermissions() const { return m_defaults.attrs; }
    int32_t defListItemPermissions() const { return m_defaults.listItems; }

    static const com::DispatchTable& dispatchTable();

private:
    GroupRow m_row;
    QString m_description;
    GroupRights m_defaults;
};

}  // namespace repository
