#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"
#include "repository/model/userdirectory.h"

#include <optional>

namespace repository {

class Application;
class Project;

// Veltra40.User: a user of the project. Name is the login name.
class User final : public ModelObject<User, IUser> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.User";
    static constexpr int32_t kClassId = 20;

    User(com::Ptr<Project> project, UserRow row) : m_project(std::move(project)), m_row(std::move(row)) {}

    int32_t key() const { return m_row.key; }
    QString name() const { return m_edits.name.value_or(m_row.loginName); }
    QString fullName() const { return m_edits.fullName.value_or(m_row.fullName); }
    QString emailAddress() const { return m_edits.emailAddress.value_or(m_row.emailAddress); }
    int32_t groupKey() const { return m_edits.groupKey.value_or(m_row.groupKey); }
    bool isActive() const { return m_row.active; }
    QString guid() const { return m_row.guid; }

    // The members the bridges reach (useredits.cpp). A user has no Save: the lets change this
    // object only (IsModified), Revert drops them. Permissions are the user's group's rights on
    // the project; NewDiscussions(criteria) counts the discussions the criteria select that the
    // user has not read. ChangePassword(old, new, confirmation) stores the new password's
    // verifier at once: a user changes his own password giving the old one, an administrator
    // another user's; it answers True. The authentication mode (0 the model's own
    // passwords) is kept in the object.
    void setName(const QString& name) { m_edits.name = name; }
    void setFullName(const QString& name) { m_edits.fullName = name; }
    void setEmailAddress(const QString& address) { m_edits.emailAddress = address; }
    void setGroupKey(int32_t key) { m_edits.groupKey = key; }
    int32_t permissions() const;
    int32_t newDiscussions(const QString& criteria) const;
    com::Ptr<Project> project() const { return m_project; }
    com::Ptr<Application> application() const;
    void revert() { m_edits = {}; }
    com::Variant changePassword(const QString& oldPassword, const QString& newPassword, const QString& confirmation);
    bool isModified() const;
    int32_t authenticationMode() const { return m_edits.authenticationMode.value_or(0); }
    void setAuthenticationModeValue(int32_t mode) { m_edits.authenticationMode = mode; }
    void setAuthenticationMode(int32_t mode, const QString& domain);
    bool isUserAdmin() const;
    bool hasProjectSecurityPermission() const;
    bool setLdapAuthenticationModeForNativeClient(int32_t mode);

    static const com::DispatchTable& dispatchTable();

private:
    struct Edits {
        std::optional<QString> name;
        std::optional<QString> fullName;
        std::optional<QString> emailAddress;
        std::optional<int32_t> groupKey;
        std::optional<int32_t> authenticationMode;
        std::optional<QString> authenticationDomain;
    };

    com::Ptr<Project> m_project;
    UserRow m_row;
    Edits m_edits;
};

}  // namespace repository
