#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/discussionmessage.h"
#include "repository/model/modelobject.h"
#include "repository/model/responses.h"
#include "repository/model/user.h"
#include "repository/model/project.h"

#include <optional>

namespace repository {

class DiscussionLinks;
class Project;
class Response;
class Responses;
class User;
class Users;
class Application;

// Veltra40.Discussion: a top-level discussion of a project, or a new one (Key 0 until Save).
// Priority, Status, Restricted and the three link collections change the object at once;
// IsModified tells, Save stores, Revert drops.
class Discussion final : public ModelObject<Discussion, IDiscussion> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Discussion";
    static constexpr int32_t kClassId = 22;

    Discussion(com::Ptr<Project> project, ThreadPtr thread);

    int32_t key() const { return m_message.row().key; }
    int32_t rootKey() const { return key(); }
    int32_t parentKey() const { return 0; }
    int32_t authorKey() const { return m_message.row().authorKey; }
    com::Ptr<User> author() const { return m_message.author(); }
    QString subject() const { return m_message.row().subject; }
    QString message() const { return m_message.row().message; }
    com::Date dateTime() const { return m_message.dateTime(); }
    int32_t priority() const { return m_priority.value_or(m_message.row().priority); }
    void setPriority(int32_t value);
    int32_t status() const { return m_status.value_or(m_message.row().status); }
    void setStatus(int32_t value);
    int32_t restricted() const { return m_restricted.value_or(m_message.row().restricted); }
    void setRestricted(int32_t value);
    bool hasCurrentUserRead() const { return m_message.hasCurrentUserRead(); }
    void setHasCurrentUserRead(bool read) { m_message.setHasCurrentUserRead(read, "Discussion"); }
    bool isCurrentUserParticipant() const;
    bool willDiscussionGenerateEmail() const;
    bool hasResponses() const { return m_message.hasResponses(); }
    com::Ptr<Responses> responses() const { return m_message.responses(); }
    com::Ptr<Project> project() const { return m_message.project(); }
    com::Ptr<DiscussionLinks> discussionUsers();
    com::Ptr<DiscussionLinks> discussionGroups();
    com::Ptr<DiscussionLinks> discussionRequirements();
    bool isModified() const;
    // Refusals: 0x800403E8 in a read-only project, or when the current user is neither the
    // author nor an administrator (participants joining or leaving, as DiscussionLinks allows
    // it, are stored for anybody); 0x800407F6 after storing when the notification mail could
    // not be sent.
    void save();
    void revert();
    com::Ptr<Response> reply(const QString& subject, const QString& text, com::Variant& newKey);

    // The members the bridges reach (discussionedits.cpp). Permissions is 0 (rights are the
    // project's); Refresh reads the stored discussion again and drops unsaved changes; the
    // texts are those of the codes (Priority 1 High, 2 Medium, 3 Low; Status 1 Open, 2 Closed;
    // Restricted 1 restricted, 2 open), an unknown code raising error 5.
    bool hasUserRead(const com::Variant& user, int32_t kind) const { return m_message.hasUserRead(user, kind); }
    com::Ptr<Response> response(const com::Variant& value, int32_t kind) const;
    com::Ptr<Application> application() const;
    int32_t permissions() const { return 0; }
    void refresh(bool);
    QString restrictedText(int32_t value) const;
    QString priorityText(int32_t value) const;
    QString statusText(int32_t value) const;
    com::Ptr<Users> usersWhoHaveReadDiscussion() const;
    QString dateTimeAsString() const { return m_message.dateTimeAsString(); }

    // For the link collections and the store.
    DiscussionLinkSets& workingLinks() { return m_links; }
    void linksChanged() { m_linksChanged = true; }
    const ThreadPtr& thread() const { return m_message.thread(); }
    bool isNew() const { return key() == 0; }
    bool mayManage() const;
    // Priority and the restriction of a closed discussion stay as they are, and so do its links.
    bool isClosed() const { return status() == 2; }

    static const com::DispatchTable& dispatchTable();

private:
    void requireManager(const char* member) const;
    void requireOpenDiscussion(const char* member) const;

    DiscussionMessage m_message;
    std::optional<int32_t> m_priority;
    std::optional<int32_t> m_status;
    std::optional<int32_t> m_restricted;
    DiscussionLinkSets m_links;
    bool m_linksChanged = false;
};

}  // namespace repository
