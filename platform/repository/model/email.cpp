#include "repository/model/email.h"

#include "repository/model/project.h"

namespace repository {

const com::DispatchTable& EMail::dispatchTable() {
    static const auto table = modelTable<EMail>()
        .get("DiscussionEMailConfigurationStatus", &EMail::discussionEMailConfigurationStatus)
        .method("Refresh", &EMail::refresh);
    return table;
}

}  // namespace repository
