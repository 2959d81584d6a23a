#include "repository/model/discussion.h"

#include "repository/model/discussionlinks.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/response.h"
#include "repository/model/responses.h"
#include "repository/model/user.h"
#include "repository/model/userdirectory.h"

#include <algorithm>

namespace repository {

namespace {
constexpr const char* kClass = "Discussion";

void checkCode(int32_t value, int32_t low, int32_t high, const char* member) {
    if (value < low || value > high)
        throw com::Error(com::kErrInvalidProcedureCall, errorSource(kClass, member),
                         QStringLiteral("%1 is not a valid value.").arg(value));
}
}  // namespace

Discussion::Discussion(com::Ptr<Project> project, ThreadPtr thread)
    : m_message(std::move(project), thread, thread->root.key), m_links(thread->links) {}

bool Discussion::mayManage() const {
    return isNew() || project()->isCurrentUserAdmin() || authorKey() == project()->userKey();
}

void Discussion::requireOpenDiscussion(const char* member) const {
    if (isClosed())
        raiseModelError(modelerr::WriteRefused, kClass, member, QStringLiteral("A closed discussion must be reopened before it is changed."));
}

void Discussion::requireManager(const char* member) const {
    project()->requireWritable(kClass, member);
    if (!mayManage())
        raiseModelError(modelerr::WriteRefused, kClass, member,
                        QStringLiteral("Only the author or an administrator may change this discussion."));
}

void Discussion::setPriority(int32_t value) {
    checkCode(value, 1, 3, "Priority");
    requireManager("Priority");
    requireOpenDiscussion("Priority");
    m_priority = value;
}

void Discussion::setStatus(int32_t value) {
    checkCode(value, 1, 2, "Status");
    requireManager("Status");
    m_status = value;
}

void Discussion::setRestricted(int32_t value) {
    checkCode(value, 1, 2, "Restricted");
    requireManager("Restricted");
    requireOpenDiscussion("Restricted");
    m_restricted = value;
}

bool Discussion::isCurrentUserParticipant() const {
    const int32_t user = project()->userKey();
    const int32_t group = project()->userGroupKey();
    return std::find(m_links.users.begin(), m_links.users.end(), user) != m_links.users.end() ||
           std::find(m_links.groups.begin(), m_links.groups.end(), group) != m_links.groups.end();
}

bool Discussion::willDiscussionGenerateEmail() const {
    return !participantAddresses(*project(), m_links).isEmpty();
}

com::Ptr<DiscussionLinks> Discussion::discussionUsers() {
    return com::makeObject<DiscussionLinks>(com::Ptr<Discussion>(this), DiscussionLinks::Kind::Users);
}

com::Ptr<DiscussionLinks> Discussion::discussionGroups() {
    return com::makeObject<DiscussionLinks>(com::Ptr<Discussion>(this), DiscussionLinks::Kind::Groups);
}

com::Ptr<DiscussionLinks> Discussion::discussionRequirements() {
    return com::makeObject<DiscussionLinks>(com::Ptr<Discussion>(this), DiscussionLinks::Kind::Requirements);
}

bool Discussion::isModified() const {
    return isNew() || m_priority || m_status || m_restricted || m_linksChanged;
}

void Discussion::save() {
    if (!isNew() && !isModified())
        return;
    if (isNew() || m_priority || m_status || m_restricted)
        requireManager("Save");
    else
        project()->requireWritable(kClass, "Save");  // link changes were checked as they were made
    DiscussionThread& t = *thread();
    DiscussionRow row = t.root;
    row.priority = priority();
    row.status = status();
    row.restricted = restricted();
    const bool wasNew = isNew();
    const int32_t key = DiscussionStore(*project()).saveDiscussion(row, m_links, wasNew);
    row.key = key;
    row.rootKey = key;
    if (wasNew) {
        row.authorKey = project()->userKey();
        row.submitted = QDateTime::currentDateTime();
        const bool read = t.readByCurrentUser.contains(0);
        t.readByCurrentUser.erase(0);
        if (read) {
            t.readByCurrentUser.insert(key);
            DiscussionStore(*project()).setRead(key, true);
        }
    }
    t.root = row;
    t.links = m_links;
    if (t.responses)  // when not read yet, they are read with the stored values
        for (DiscussionRow& r : *t.responses) {
            r.priority = row.priority;
            r.status = row.status;
        }
    m_priority.reset();
    m_status.reset();
    m_restricted.reset();
    m_linksChanged = false;
    m_message = DiscussionMessage(project(), thread(), key);
    notifyParticipants(*project(), t, row.subject, kClass, "Save");
}

void Discussion::revert() {
    m_priority.reset();
    m_status.reset();
    m_restricted.reset();
    m_links = thread()->links;
    m_linksChanged = false;
}

com::Ptr<Response> Discussion::reply(const QString& subject, const QString& text, com::Variant& newKey) {
    return m_message.reply(subject, text, newKey, kClass);
}

const com::DispatchTable& Discussion::dispatchTable() {
    static const auto table = modelTable<Discussion>()
        .get("Key", &Discussion::key)
        .get("RootKey", &Discussion::rootKey)
        .get("ParentKey", &Discussion::parentKey)
        .get("AuthorKey", &Discussion::authorKey)
        .get("Author", &Discussion::author)
        .get("Subject", &Discussion::subject, com::kDispIdValue)
        .get("Message", &Discussion::message)
        .get("DateTime", &Discussion::dateTime)
        .get("Priority", &Discussion::priority)
        .let("Priority", &Discussion::setPriority)
        .get("Status", &Discussion::status)
        .let("Status", &Discussion::setStatus)
        .get("Restricted", &Discussion::restricted)
        .let("Restricted", &Discussion::setRestricted)
        .get("HasCurrentUserRead", &Discussion::hasCurrentUserRead)
        .let("HasCurrentUserRead", &Discussion::setHasCurrentUserRead)
        .get("IsCurrentUserParticipant", &Discussion::isCurrentUserParticipant)
        .get("WillDiscussionGenerateEmail", &Discussion::willDiscussionGenerateEmail)
        .get("HasResponses", &Discussion::hasResponses)
        .get("Responses", &Discussion::responses)
        .get("Project", &Discussion::project)
        .get("DiscussionUsers", &Discussion::discussionUsers)
        .get("DiscussionGroups", &Discussion::discussionGroups)
        .get("DiscussionRequirements", &Discussion::discussionRequirements)
        .get("IsModified", &Discussion::isModified)
        .method("Save", &Discussion::save)
        .method("Revert", &Discussion::revert)
        .method("Reply", &Discussion::reply);
    return table;
}

}  // namespace repository
