/*
 * Keeps edits to a discussion's priority, status, restriction and links aside until they are
 * saved. The setters check range, rights and, except for the status, that the discussion is open,
 * then hold the new value in a pending member. save() writes the merged row and links through
 * DiscussionStore, copies them into the shared thread, clears the pending members and notifies the
 * participants, while revert() drops them. Replies are handed to the message object, which works
 * on the same thread.
 */
#include "repository/model/discussion.h"

#include "repository/model/discussionlinks.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/response.h"
#include "repository/model/responses.h"
#include "repository/model/user.h"
#include "repository/model/userdirectory.h"
#include "repository/model/users.h"

#include <algorithm>

namespace repository {

namespace {
constexpr const char* kClass = "Discussion";

// Both limits are valid: with 1 and 3, the values 1, 2 and 3 pass while 0 and 4 raise an error.
void checkCode(int32_t value, int32_t low, int32_t high, const char* member) {
    if (value < low || value > high)
        throw com::Error(com::kErrInvalidProcedureCall, errorSource(kClass, member),
                         QStringLiteral("%1 is not a valid value.").arg(value));
}
}  // namespace

// The thread is passed on by copy and not moved, because its root key and links are still read
// here. m_links is this object's own copy, so link edits stay out of the thread until save().
Discussion::Discussion(com::Ptr<Project> project, ThreadPtr thread)
    : m_message(std::move(project), thread, thread->root.key), m_links(thread->links) {}

// A new discussion comes first because its author is set only when it is saved; until then the
// current user may manage it.
bool Discussion::mayManage() const {
    return isNew() || project()->isCurrentUserAdmin() || authorKey() == project()->userKey();
}

void Discussion::requireOpenDiscussion(const char* member) const {
    if (isClosed())
        raiseModelError(modelerr::WriteRefused, kClass, member, QStringLiteral("A closed discussion must be reopened before it is changed."));
}

// Checks that the project is writable before asking about rights, so a project that cannot be
// written reports that reason even to the author.
void Discussion::requireManager(const char* member) const {
    project()->requireWritable(kClass, member);
    if (!mayManage())
        raiseModelError(modelerr::WriteRefused, kClass, member,
                        QStringLiteral("Only the author or an administrator may change this discussion."));
}

// The checks run before the assignment, so a refused value leaves any earlier pending one in
// place.
void Discussion::setPriority(int32_t value) {
    checkCode(value, 1, 3, "Priority");
    requireManager("Priority");
    requireOpenDiscussion("Priority");
    m_priority = value;
}

// Has no check for a closed discussion, as setting the status is how one is reopened; with that
// check it would stay closed for good.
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

// Being listed as a user or through the group is enough. Link changes not yet saved count too,
// since m_links is searched and not the thread.
bool Discussion::isCurrentUserParticipant() const {
    const int32_t user = project()->userKey();
    const int32_t group = project()->userGroupKey();
    return std::find(m_links.users.begin(), m_links.users.end(), user) != m_links.users.end() ||
           std::find(m_links.groups.begin(), m_links.groups.end(), group) != m_links.groups.end();
}

bool Discussion::willDiscussionGenerateEmail() const {
    return !participantAddresses(*project(), m_links).isEmpty();
}

// Each call makes a new collection tied to this discussion; the three accessors differ only in the
// kind of link they show.
com::Ptr<DiscussionLinks> Discussion::discussionUsers() {
    return com::makeObject<DiscussionLinks>(com::Ptr<Discussion>(this), DiscussionLinks::Kind::Users);
}

com::Ptr<DiscussionLinks> Discussion::discussionGroups() {
    return com::makeObject<DiscussionLinks>(com::Ptr<Discussion>(this), DiscussionLinks::Kind::Groups);
}

com::Ptr<DiscussionLinks> Discussion::discussionRequirements() {
    return com::makeObject<DiscussionLinks>(com::Ptr<Discussion>(this), DiscussionLinks::Kind::Requirements);
}

// A pending value counts as a change even if it equals the stored one, so setting the priority to
// what it already is still leads to a write.
bool Discussion::isModified() const {
    return isNew() || m_priority || m_status || m_restricted || m_linksChanged;
}

void Discussion::save() {
    if (!isNew() && !isModified())
        return;
    // A change to links alone needs only a writable project here, while changes to the row need
    // the author or an administrator.
    if (isNew() || m_priority || m_status || m_restricted)
        requireManager("Save");
    else
        project()->requireWritable(kClass, "Save");  // link changes were checked as they were made
    DiscussionThread& t = *thread();
    // A copy is edited, so if the store throws, the thread keeps its old row and the pending
    // changes can be saved again or reverted.
    DiscussionRow row = t.root;
    row.priority = priority();
    row.status = status();
    row.restricted = restricted();
    const bool wasNew = isNew();
    const int32_t key = DiscussionStore(*project()).saveDiscussion(row, m_links, wasNew);
    row.key = key;
    // A discussion is the root of its own thread, so both keys are the same.
    row.rootKey = key;
    if (wasNew) {
        row.authorKey = project()->userKey();
        row.submitted = QDateTime::currentDateTime();
        // Before the first save the read mark is kept under key 0. If the discussion is stored as
        // 41, the mark moves from 0 to 41 and is written only now, when there is a key to write it
        // for.
        const bool read = t.readByCurrentUser.contains(0);
        t.readByCurrentUser.erase(0);
        if (read) {
            t.readByCurrentUser.insert(key);
            DiscussionStore(*project()).setRead(key, true);
        }
    }
    t.root = row;
    t.links = m_links;
    // Loaded responses carry their own copies of priority and status, which would go stale if only
    // the root changed.
    if (t.responses)  // when not read yet, they are read with the stored values
        for (DiscussionRow& r : *t.responses) {
            r.priority = row.priority;
            r.status = row.status;
        }
    m_priority.reset();
    m_status.reset();
    m_restricted.reset();
    m_linksChanged = false;
    // Rebuilt because the old message object was made with the key from before the save, which for
    // a new discussion is not the stored one.
    m_message = DiscussionMessage(project(), thread(), key);
    // Comes last, so participants hear only of changes that are stored, and the object is already
    // in its saved state.
    notifyParticipants(*project(), t, row.subject, kClass, "Save");
}

void Discussion::revert() {
    m_priority.reset();
    m_status.reset();
    m_restricted.reset();
    // The thread holds the links as last saved or read, so copying them back undoes every edit
    // since.
    m_links = thread()->links;
    m_linksChanged = false;
}

com::Ptr<Response> Discussion::reply(const QString& subject, const QString& text, com::Variant& newKey) {
    return m_message.reply(subject, text, newKey, kClass);
}

// In the order of the bridged interface's slots; ParentKey, late-bound only, last.
const com::DispatchTable& Discussion::dispatchTable() {
    using C = Discussion;
    // Built on the first call and shared by all discussions. A name with both get and let can be
    // read and assigned; Subject is the default member, used when a caller names none.
    static const auto table = modelTable<C>()
        .get("AuthorKey", &C::authorKey)
        .get("RootKey", &C::rootKey)
        .get("HasCurrentUserRead", &C::hasCurrentUserRead)
        .let("HasCurrentUserRead", &C::setHasCurrentUserRead)
        .get("HasUserRead", &C::hasUserRead)
        .get("IsCurrentUserParticipant", &C::isCurrentUserParticipant)
        .get("DiscussionUsers", &C::discussionUsers)
        .get("DiscussionGroups", &C::discussionGroups)
        .get("DiscussionRequirements", &C::discussionRequirements)
        .method("Reply", &C::reply)
        .get("Response", &C::response)
        .get("Project", &C::project)
        .get("Application", &C::application)
        .get("Permissions", &C::permissions)
        .get("WillDiscussionGenerateEmail", &C::willDiscussionGenerateEmail)
        .get("IsModified", &C::isModified)
        .get("Responses", &C::responses)
        .get("Subject", &C::subject, com::kDispIdValue)
        .get("HasResponses", &C::hasResponses)
        .get("Priority", &C::priority)
        .let("Priority", &C::setPriority)
        .method("Refresh", &C::refresh)
        .get("Status", &C::status)
        .let("Status", &C::setStatus)
        .method("Revert", &C::revert)
        .get("Restricted", &C::restricted)
        .let("Restricted", &C::setRestricted)
        .method("RestrictedText", &C::restrictedText)
        .method("PriorityText", &C::priorityText)
        .method("StatusText", &C::statusText)
        .get("DateTime", &C::dateTime)
        .get("Author", &C::author)
        .method("Save", &C::save)
        .get("Message", &C::message)
        .get("Key", &C::key)
        .get("UsersWhoHaveReadDiscussion", &C::usersWhoHaveReadDiscussion)
        .get("DateTimeAsString", &C::dateTimeAsString)
        .get("ParentKey", &C::parentKey);
    return table;
}

}  // namespace repository
