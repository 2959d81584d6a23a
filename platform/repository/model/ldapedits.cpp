/*
 * Reaches the application through the project, Nothing without one, and records ConfigureProject
 * by name, dropping its argument.
 */
#include "repository/model/application.h"
#include "repository/model/ldap.h"
#include "repository/model/project.h"

namespace repository {

com::Ptr<Application> LDAP::application() const { return m_project ? m_project->application() : com::Ptr<Application>(); }

void LDAP::configureProject(const QString&) { m_recorded.push_back(QStringLiteral("ConfigureProject")); }

}  // namespace repository
