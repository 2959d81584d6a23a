#pragma once

#include "repository/model/modelobject.h"
#include "repository/model/userdirectory.h"

namespace repository {

// Veltra40.Group: a user group of the project ("Administrators" and "<Deleted Users>" are special).
class Group final : public ModelObject<Group> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Group";
    static constexpr int32_t kClassId = 21;

    explicit Group(GroupRow row) : m_row(std::move(row)) {}

    int32_t key() const { return m_row.key; }
    QString name() const { return m_row.name; }
    QString guid() const { return m_row.guid; }

    static const com::DispatchTable& dispatchTable();

private:
    GroupRow m_row;
};

}  // namespace repository
