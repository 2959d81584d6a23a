#include "sample.h"

#include "repository/model/discussionlinks.h"
#include "repository/model/discussions.h"
#include "repository/model/relatedprojectcontexts.h"
#include "repository/model/response.h"
#include "repository/model/responses.h"
#include "repository/model/veltracollection.h"

namespace veltrabridgetest {

Sample::Sample()
    : m_model(std::make_unique<repository::testing::SampleModel>(repository::Engine::SQLite)), m_project(m_model->open()) {}

com::Ptr<com::Dispatchable> Sample::relatedProjectContexts() const {
    return com::Ptr<com::Dispatchable>(m_project->relatedProjectContexts());
}

com::Ptr<repository::Discussion> Sample::firstDiscussion() {
    const com::Ptr<repository::Discussions> all = m_project->getDiscussions(1, 1);
    if (m_discussionKey != 0)
        if (com::Ptr<repository::Discussion> found = all->item(m_discussionKey, 1))
            return found;
    const com::Ptr<repository::Discussion> made =
        all->add(QStringLiteral("Sample discussion"), QStringLiteral("Opening message"), 2, 2, nullptr, nullptr, nullptr);
    made->save();
    com::Variant key;
    made->reply(QStringLiteral("Re: Sample discussion"), QStringLiteral("A response"), key);
    m_discussionKey = made->key();
    return made;
}

com::Ptr<com::Dispatchable> Sample::discussions() {
    firstDiscussion();
    return com::Ptr<com::Dispatchable>(m_project->getDiscussions(1, 1));
}

com::Ptr<com::Dispatchable> Sample::discussionUsers() { return com::Ptr<com::Dispatchable>(firstDiscussion()->discussionUsers()); }

com::Ptr<com::Dispatchable> Sample::responses() { return com::Ptr<com::Dispatchable>(firstDiscussion()->responses()); }

const com::DispatchTable& Sample::dispatchTable() {
    static const auto table = com::DispatchTable::of<Sample>(QStringLiteral("Sample"))
        .get("Project", &Sample::project)
        .get("RelatedProjectContexts", &Sample::relatedProjectContexts)
        .get("Discussions", &Sample::discussions)
        .get("DiscussionUsers", &Sample::discussionUsers)
        .get("Responses", &Sample::responses)
        .get("DiscussionKey", &Sample::discussionKey)
        .get("UserKey", &Sample::userKey);
    return table;
}

}  // namespace veltrabridgetest
