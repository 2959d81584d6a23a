#include "repository/model/ldap.h"

#include "repository/model/project.h"
#include "win/profile.h"

namespace repository {

LDAP::LDAP(com::Ptr<Project> project, QString linkFilePath)
    : m_project(std::move(project)), m_linkFile(std::move(linkFilePath)) {}

QString LDAP::value(const QString& key) const {
    if (m_linkFile.isEmpty())
        return {};
    return win::getPrivateProfileString(QStringLiteral("LDAP"), key, QString(), m_linkFile);
}

const com::DispatchTable& LDAP::dispatchTable() {
    static const auto table = modelTable<LDAP>()
        .get("Project", &LDAP::project)
        .get("ConfigFilePath", &LDAP::configFilePath)
        .get("Init", &LDAP::init)
        .get("BaseSearch", &LDAP::baseSearch)
        .get("LDAPAttribute", &LDAP::ldapAttribute)
        .get("YLAttribute", &LDAP::ylAttribute)
        .method("IsLDAPConfigured", &LDAP::isLdapConfigured);
    return table;
}

}  // namespace repository
