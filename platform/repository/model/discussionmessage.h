#pragma once

#include "repository/model/discussionstore.h"
#include "repository/model/project.h"

#include "com/object.h"
#include "com/oledate.h"

namespace repository {

class Project;
class Response;
class Responses;
class User;
class Users;

// What discussions and responses share: one message of a thread, read from the thread both
// objects hold. Reply stores a response at once; read marks are stored at once (they are the
// user's own state, kept also in a project opened read-only).
class DiscussionMessage {
public:
    DiscussionMessage(com::Ptr<Project> project, ThreadPtr thread, int32_t key);

    const DiscussionRow& row() const;
    int32_t key() const { return m_key; }
    const com::Ptr<Project>& project() const { return m_project; }
    const ThreadPtr& thread() const { return m_thread; }
    com::Ptr<User> author() const;
    com::Date dateTime() const;
    bool hasResponses() const;
    com::Ptr<Responses> responses() const;
    bool hasCurrentUserRead() const;
    void setHasCurrentUserRead(bool read, const char* className);
    // Stores a response to this message; `newKey` receives its key. Raises 0x800403E8 in a
    // read-only project or for an unsaved discussion, 0x800407F6 after storing when the
    // notification mail could not be sent.
    com::Ptr<Response> reply(const QString& subject, const QString& text, com::Variant& newKey, const char* className);

    // The members the bridges reach (discussionreaders.cpp). HasUserRead(user, kind): the
    // user by key (1) or login name (2); Response(value, kind): a response below this message
    // by key (1) or a direct response by position (2); Refresh reads the thread again.
    bool hasUserRead(const com::Variant& user, int32_t kind) const;
    com::Ptr<Users> readers() const;
    QString dateTimeAsString() const;
    com::Ptr<Response> response(const com::Variant& value, int32_t kind, const char* className) const;
    void refresh();

private:
    com::Ptr<Project> m_project;
    ThreadPtr m_thread;
    int32_t m_key;
};

// Sends (records) the notification of a change of a thread to its participants other than the
// current user; raises 0x800407F6 when mail is not configured or the project's fault switch
// says it fails. Nothing happens when no participant has an address.
void notifyParticipants(Project& project, const DiscussionThread& thread, const QString& subject, const char* className,
                        const char* member);
// The participants' addresses (users and members of the groups), the current user left out.
QStringList participantAddresses(Project& project, const DiscussionLinkSets& links);

}  // namespace repository
