/*
 * Implements the parts of a response that need its whole thread or the discussion at its root. The
 * message member holds the project and the thread, and everything here starts from it. Priority,
 * status and restriction are read from the thread's root, while the link collections are fetched
 * through a Discussion made for the call.
 */
#include "repository/model/response.h"

#include "repository/model/discussion.h"
#include "repository/model/discussionlinks.h"
#include "repository/model/project.h"
#include "repository/model/responses.h"
#include "repository/model/user.h"
#include "repository/model/users.h"

namespace repository {

// Project and thread are moved into the message, the only place that keeps them; project() asks
// the message for its pointer again.
Response::Response(com::Ptr<Project> project, ThreadPtr thread, int32_t key) : m_message(std::move(project), std::move(thread), key) {}

// Makes a new Discussion on each call, over the thread this response already has. Two reads
// therefore give two objects, so callers should not compare them by address.
com::Ptr<Discussion> Response::rootDiscussion() const {
    return com::makeObject<Discussion>(project(), m_message.thread());
}

// newKey is a non-const reference handed straight to the message, which does the work.
com::Ptr<Response> Response::reply(const QString& subject, const QString& text, com::Variant& newKey) {
    return m_message.reply(subject, text, newKey, "Response");
}

// Read from the root at each call rather than copied into the response, so there is no second
// value to keep in step. The thread pointer is used without a test and must not be null.
int32_t Response::priority() const { return m_message.thread()->root.priority; }
int32_t Response::status() const { return m_message.thread()->root.status; }
int32_t Response::restricted() const { return m_message.thread()->root.restricted; }
// The Discussion lives only for this expression unless something else holds it; the caller is left
// with just the collection.
com::Ptr<DiscussionLinks> Response::discussionUsers() const { return rootDiscussion()->discussionUsers(); }
com::Ptr<DiscussionLinks> Response::discussionGroups() const { return rootDiscussion()->discussionGroups(); }
com::Ptr<DiscussionLinks> Response::discussionRequirements() const { return rootDiscussion()->discussionRequirements(); }

// In the order of the bridged interface's slots; the discussion's values, late-bound only, last.
const com::DispatchTable& Response::dispatchTable() {
    // Built once, on the first call. Subject carries kDispIdValue, COM's default member, so a
    // late-bound read of the object itself gives the subject.
    static const auto table = modelTable<Response>()
        .get("AuthorKey", &Response::authorKey)
        .get("RootDiscussion", &Response::rootDiscussion)
        .get("Parent", &Response::parent)
        .method("Reply", &Response::reply)
        .method("Refresh", &Response::refresh)
        .get("Response", &Response::response)
        .get("Project", &Response::project)
        .get("Application", &Response::application)
        .get("Permissions", &Response::permissions)
        .method("IsModified", &Response::isModified)
        .get("Responses", &Response::responses)
        .get("Subject", &Response::subject, com::kDispIdValue)
        .get("DateTime", &Response::dateTime)
        .get("Author", &Response::author)
        .get("ParentKey", &Response::parentKey)
        .get("RootKey", &Response::rootKey)
        .let("HasCurrentUserRead", &Response::setHasCurrentUserRead)
        .get("HasUserRead", &Response::hasUserRead)
        .get("HasCurrentUserRead", &Response::hasCurrentUserRead)
        .get("HasResponses", &Response::hasResponses)
        .get("Message", &Response::message)
        .get("Key", &Response::key)
        .get("UsersWhoHaveReadResponse", &Response::usersWhoHaveReadResponse)
        .get("WillReplyGenerateEmail", &Response::willReplyGenerateEmail)
        .get("DateTimeAsString", &Response::dateTimeAsString)
        .get("Priority", &Response::priority)
        .get("Status", &Response::status)
        .get("Restricted", &Response::restricted)
        .get("DiscussionUsers", &Response::discussionUsers)
        .get("DiscussionGroups", &Response::discussionGroups)
        .get("DiscussionRequirements", &Response::discussionRequirements);
    return table;
}

}  // namespace repository
