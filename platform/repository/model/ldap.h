#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"

#include <QString>

#include <vector>

namespace repository {

class Application;
class Project;

// Veltra40.LDAP: the project's directory logon setting, the [LDAP] section of its database link
// file ("Server", "BaseSearch", "LDAPAttribute", "YLAttribute"). Configured when the section
// names a server.
class LDAP final : public ModelObject<LDAP, ILDAP> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.LDAP";
    static constexpr int32_t kClassId = 24;

    LDAP(com::Ptr<Project> project, QString linkFilePath);

    com::Ptr<Project> project() const { return m_project; }
    QString configFilePath() const { return m_linkFile; }
    QString init() const { return value(QStringLiteral("Server")); }
    QString baseSearch() const { return value(QStringLiteral("BaseSearch")); }
    QString ldapAttribute() const { return value(QStringLiteral("LDAPAttribute")); }
    // The number of the repository attribute the directory attribute fills (0 when unset).
    int32_t ylAttribute() const { return value(QStringLiteral("YLAttribute")).trimmed().toInt(); }
    bool isLdapConfigured() const { return !init().trimmed().isEmpty(); }

    // The members the bridges reach (ldapedits.cpp). ConfigureProject is recorded only: the
    // settings stay those of the link file.
    com::Ptr<Application> application() const;
    void configureProject(const QString& settings);
    const std::vector<QString>& callsRecorded() const { return m_recorded; }

    static const com::DispatchTable& dispatchTable();

private:
    QString value(const QString& key) const;

    com::Ptr<Project> m_project;
    QString m_linkFile;
    std::vector<QString> m_recorded;
};

}  // namespace repository
