/*
 * Reads the directory logon settings on demand from the database link file and exposes them by
 * name. The typed getters in the header all go through value(), which looks up one key and keeps
 * no copy, so there is no state to refresh.
 */
#include "repository/model/ldap.h"

#include "repository/model/project.h"
#include "win/profile.h"

namespace repository {

LDAP::LDAP(com::Ptr<Project> project, QString linkFilePath)
    : m_project(std::move(project)), m_linkFile(std::move(linkFilePath)) {}

QString LDAP::value(const QString& key) const {
    // An unset setting reads as "" (not a null string).
    if (m_linkFile.isEmpty())
        return QStringLiteral("");
    // The third argument is the answer for an absent key, which makes ylAttribute 0 and
    // isLdapConfigured false.
    return win::getPrivateProfileString(QStringLiteral("LDAP"), key, QStringLiteral(""), m_linkFile);
}

const com::DispatchTable& LDAP::dispatchTable() {
    // In the order of the bridged interface's slots.
    static const auto table = modelTable<LDAP>()
        .get("Application", &LDAP::application)
        .get("Project", &LDAP::project)
        .method("ConfigureProject", &LDAP::configureProject)
        .get("ConfigFilePath", &LDAP::configFilePath)
        .get("Init", &LDAP::init)
        .get("BaseSearch", &LDAP::baseSearch)
        .get("LDAPAttribute", &LDAP::ldapAttribute)
        .get("YLAttribute", &LDAP::ylAttribute)
        .method("IsLDAPConfigured", &LDAP::isLdapConfigured);
    return table;
}

}  // namespace repository
