/*
 * Presents one message of a discussion's thread as a COM object. Nearly every member forwards to
 * the DiscussionMessage inside, which supplies the row, the read marks and the replies. Values
 * that belong to the discussion as a whole come from the thread's root instead. The only property
 * that can be put is HasCurrentUserRead; new text enters through reply.
 */
#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/discussionmessage.h"
#include "repository/model/modelobject.h"
#include "repository/model/responses.h"
#include "repository/model/user.h"
#include "repository/model/project.h"

namespace repository {

// These types appear below mostly as com::Ptr results, for which a declaration is enough. Code
// that goes on to use such an object needs its full definition.
class Discussion;
class DiscussionLinks;
class Project;
class Responses;
class User;
class Users;
class Application;

// Veltra40.Response: a response in a discussion's thread. Priority, Status, Restricted and the
// link collections are its discussion's.
class Response final : public ModelObject<Response, IResponse> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Response";
    static constexpr int32_t kClassId = 22;

    // The thread must not be null, since priority, status and restricted dereference it unchecked.
    // The key says which message of the thread this object stands for.
    Response(com::Ptr<Project> project, ThreadPtr thread, int32_t key);

    int32_t key() const { return m_message.key(); }
    int32_t rootKey() const { return m_message.row().rootKey; }
    int32_t parentKey() const { return m_message.row().parentKey; }
    com::Ptr<Discussion> rootDiscussion() const;
    QString subject() const { return m_message.row().subject; }
    QString message() const { return m_message.row().message; }
    com::Date dateTime() const { return m_message.dateTime(); }
    int32_t authorKey() const { return m_message.row().authorKey; }
    com::Ptr<User> author() const { return m_message.author(); }
    bool hasResponses() const { return m_message.hasResponses(); }
    com::Ptr<Responses> responses() const { return m_message.responses(); }
    bool hasCurrentUserRead() const { return m_message.hasCurrentUserRead(); }
    // Passes the class name along, as reply and response do, because the message code is handed
    // the name of the class it acts for.
    void setHasCurrentUserRead(bool read) { m_message.setHasCurrentUserRead(read, "Response"); }
    com::Ptr<Project> project() const { return m_message.project(); }
    com::Ptr<Response> reply(const QString& subject, const QString& text, com::Variant& newKey);
    int32_t priority() const;
    int32_t status() const;
    int32_t restricted() const;
    com::Ptr<DiscussionLinks> discussionUsers() const;
    com::Ptr<DiscussionLinks> discussionGroups() const;
    com::Ptr<DiscussionLinks> discussionRequirements() const;

    // The members the bridges reach (responseedits.cpp). Parent is the discussion or response
    // answered; a response is stored by Reply, so IsModified is False and Refresh reads the
    // thread again; Permissions is 0 (rights are the project's).
    com::Ptr<com::Dispatchable> parent() const;
    // The argument is unnamed and ignored: Refresh(True) and Refresh(False) do the same.
    void refresh(bool) { m_message.refresh(); }
    com::Ptr<Response> response(const com::Variant& value, int32_t kind) const { return m_message.response(value, kind, "Response"); }
    com::Ptr<Application> application() const;
    int32_t permissions() const { return 0; }
    bool isModified() const { return false; }
    bool hasUserRead(const com::Variant& user, int32_t kind) const { return m_message.hasUserRead(user, kind); }
    com::Ptr<Users> usersWhoHaveReadResponse() const;
    bool willReplyGenerateEmail() const;
    QString dateTimeAsString() const { return m_message.dateTimeAsString(); }

    static const com::DispatchTable& dispatchTable();

private:
    // The only data member. The response keeps no copy of a subject, key or read mark beside it,
    // so each getter shows what the message holds at that moment, also after refresh.
    DiscussionMessage m_message;
};

}  // namespace repository
