#include "repository/model/response.h"

#include "repository/model/discussion.h"
#include "repository/model/discussionlinks.h"
#include "repository/model/project.h"
#include "repository/model/responses.h"
#include "repository/model/user.h"

namespace repository {

Response::Response(com::Ptr<Project> project, ThreadPtr thread, int32_t key) : m_message(std::move(project), std::move(thread), key) {}

com::Ptr<Discussion> Response::rootDiscussion() const {
    return com::makeObject<Discussion>(project(), m_message.thread());
}

com::Ptr<Response> Response::reply(const QString& subject, const QString& text, com::Variant& newKey) {
    return m_message.reply(subject, text, newKey, "Response");
}

int32_t Response::priority() const { return m_message.thread()->root.priority; }
int32_t Response::status() const { return m_message.thread()->root.status; }
int32_t Response::restricted() const { return m_message.thread()->root.restricted; }
com::Ptr<DiscussionLinks> Response::discussionUsers() const { return rootDiscussion()->discussionUsers(); }
com::Ptr<DiscussionLinks> Response::discussionGroups() const { return rootDiscussion()->discussionGroups(); }
com::Ptr<DiscussionLinks> Response::discussionRequirements() const { return rootDiscussion()->discussionRequirements(); }

const com::DispatchTable& Response::dispatchTable() {
    static const auto table = modelTable<Response>()
        .get("Key", &Response::key)
        .get("RootKey", &Response::rootKey)
        .get("ParentKey", &Response::parentKey)
        .get("RootDiscussion", &Response::rootDiscussion)
        .get("Subject", &Response::subject, com::kDispIdValue)
        .get("Message", &Response::message)
        .get("DateTime", &Response::dateTime)
        .get("AuthorKey", &Response::authorKey)
        .get("Author", &Response::author)
        .get("HasResponses", &Response::hasResponses)
        .get("Responses", &Response::responses)
        .get("HasCurrentUserRead", &Response::hasCurrentUserRead)
        .let("HasCurrentUserRead", &Response::setHasCurrentUserRead)
        .get("Project", &Response::project)
        .method("Reply", &Response::reply)
        .get("Priority", &Response::priority)
        .get("Status", &Response::status)
        .get("Restricted", &Response::restricted)
        .get("DiscussionUsers", &Response::discussionUsers)
        .get("DiscussionGroups", &Response::discussionGroups)
        .get("DiscussionRequirements", &Response::discussionRequirements);
    return table;
}

}  // namespace repository
