#include "repository/model/email.h"

#include "repository/model/application.h"
#include "repository/model/project.h"

namespace repository {

com::Ptr<Application> EMail::application() const { return m_project->application(); }

const com::DispatchTable& EMail::dispatchTable() {
    using C = EMail;
    static const auto table = modelTable<C>()
        .let("DiscussionEMailEnabledForProject", &C::setDiscussionEMailEnabledForProject)
        .get("DiscussionEMailConfigurationStatus", &C::discussionEMailConfigurationStatus)
        .method("Refresh", &C::refresh)
        .get("DiscussionEMailEnabledForProject", &C::discussionEMailEnabledForProject)
        .get("Application", &C::application)
        .get("Project", &C::project);
    return table;
}

}  // namespace repository
