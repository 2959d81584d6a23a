#pragma once

#include "repository/model/modelobject.h"

#include <QString>

namespace repository {

class Project;

// Veltra40.LDAP: the project's directory logon setting, the [LDAP] section of its database link
// file ("Server", "BaseSearch", "LDAPAttribute", "YLAttribute"). Configured when the section
// names a server.
class LDAP final : public ModelObject<LDAP> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.LDAP";
    static constexpr int32_t kClassId = 24;

    LDAP(com::Ptr<Project> project, QString linkFilePath);

    com::Ptr<Project> project() const { return m_project; }
    QString configFilePath() const { return m_linkFile; }
    QString init() const { return value(QStringLiteral("Server")); }
    QString baseSearch() const { return value(QStringLiteral("BaseSearch")); }
    QString ldapAttribute() const { return value(QStringLiteral("LDAPAttribute")); }
    QString ylAttribute() const { return value(QStringLiteral("YLAttribute")); }
    bool isLdapConfigured() const { return !init().trimmed().isEmpty(); }

    static const com::DispatchTable& dispatchTable();

private:
    QString value(const QString& key) const;

    com::Ptr<Project> m_project;
    QString m_linkFile;
};

}  // namespace repository
