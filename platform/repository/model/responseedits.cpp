/*
 * Answers what a response replies to, which application it belongs to, who has read it and whether
 * a reply would send email, working from the wrapped message and its thread.
 */
#include "repository/model/application.h"
#include "repository/model/discussion.h"
#include "repository/model/response.h"
#include "repository/model/users.h"

namespace repository {

com::Ptr<com::Dispatchable> Response::parent() const {
    // A first-level response carries the root's key as its parent key, so the parent is the
    // discussion itself and no Response may be made for that key.
    if (parentKey() == m_message.thread()->root.key)
        return com::Ptr<com::Dispatchable>(rootDiscussion());
    return com::Ptr<com::Dispatchable>(com::makeObject<Response>(project(), m_message.thread(), parentKey()));
}

com::Ptr<Application> Response::application() const { return project()->application(); }

com::Ptr<Users> Response::usersWhoHaveReadResponse() const { return m_message.readers(); }

bool Response::willReplyGenerateEmail() const {
    return !participantAddresses(*project(), m_message.thread()->links).isEmpty();
}

}  // namespace repository
