#pragma once

#include "repository/model/modelobject.h"
#include "repository/model/userdirectory.h"

namespace repository {

// Veltra40.User: a user of the project. Name is the login name.
class User final : public ModelObject<User> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.User";
    static constexpr int32_t kClassId = 20;

    explicit User(UserRow row) : m_row(std::move(row)) {}

    int32_t key() const { return m_row.key; }
    QString name() const { return m_row.loginName; }
    QString fullName() const { return m_row.fullName; }
    QString emailAddress() const { return m_row.emailAddress; }
    int32_t groupKey() const { return m_row.groupKey; }
    bool isActive() const { return m_row.active; }
    QString guid() const { return m_row.guid; }

    static const com::DispatchTable& dispatchTable();

private:
    UserRow m_row;
};

}  // namespace repository
