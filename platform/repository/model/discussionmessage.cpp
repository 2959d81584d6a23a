#include "repository/model/discussionmessage.h"

#include "com/variant.h"
#include "repository/model/mailsettings.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/response.h"
#include "repository/model/responses.h"
#include "repository/model/user.h"
#include "repository/model/userdirectory.h"

#include <algorithm>

namespace repository {

DiscussionMessage::DiscussionMessage(com::Ptr<Project> project, ThreadPtr thread, int32_t key)
    : m_project(std::move(project)), m_thread(std::move(thread)), m_key(key) {}

const DiscussionRow& DiscussionMessage::row() const {
    if (m_key == m_thread->root.key)
        return m_thread->root;
    for (const DiscussionRow& r : DiscussionStore(*m_project).responses(*m_thread))
        if (r.key == m_key)
            return r;
    return m_thread->root;
}

com::Ptr<User> DiscussionMessage::author() const {
    return m_project->user(row().authorKey, 1);
}

com::Date DiscussionMessage::dateTime() const {
    const QDateTime& t = row().submitted;
    return t.isValid() ? com::Date::fromParts(t.date(), t.time()) : com::Date();
}

bool DiscussionMessage::hasResponses() const {
    if (m_key == m_thread->root.key && !m_thread->responses)
        return m_thread->rootAnswered;
    const std::vector<DiscussionRow>& responses = DiscussionStore(*m_project).responses(*m_thread);
    return std::any_of(responses.begin(), responses.end(), [this](const DiscussionRow& r) { return r.parentKey == m_key; });
}

com::Ptr<Responses> DiscussionMessage::responses() const {
    return com::makeObject<Responses>(m_project, m_thread, m_key);
}

bool DiscussionMessage::hasCurrentUserRead() const {
    return m_thread->readByCurrentUser.contains(m_key);
}

void DiscussionMessage::setHasCurrentUserRead(bool read, const char* className) {
    m_project->requireOpen(className, "HasCurrentUserRead");
    if (m_key != 0)
        DiscussionStore(*m_project).setRead(m_key, read);
    if (read)
        m_thread->readByCurrentUser.insert(m_key);
    else
        m_thread->readByCurrentUser.erase(m_key);
}

com::Ptr<Response> DiscussionMessage::reply(const QString& subject, const QString& text, com::Variant& newKey,
                                            const char* className) {
    m_project->requireWritable(className, "Reply");
    if (m_key == 0)
        raiseModelError(modelerr::WriteRefused, className, "Reply", QStringLiteral("The discussion must be saved before it is answered."));
    DiscussionStore store(*m_project);
    std::vector<DiscussionRow>& responses = store.responses(*m_thread);  // read before the new one is stored
    const DiscussionRow response = store.insertResponse(row(), m_thread->root.key, subject, text);
    responses.push_back(response);
    if (m_key == m_thread->root.key) {
        m_thread->root.hasResponses = true;
        m_thread->rootAnswered = true;
    } else {
        for (DiscussionRow& r : responses)
            if (r.key == m_key)
                r.hasResponses = true;
    }
    newKey.assign(com::Variant(response.key));
    notifyParticipants(*m_project, *m_thread, subject, className, "Reply");
    return com::makeObject<Response>(m_project, m_thread, response.key);
}

QStringList participantAddresses(Project& project, const DiscussionLinkSets& links) {
    const auto directory = project.directory();
    QStringList addresses;
    for (const UserRow& user : directory->users()) {
        if (user.key == project.userKey() || user.emailAddress.trimmed().isEmpty() || !user.active)
            continue;
        const bool named = std::find(links.users.begin(), links.users.end(), user.key) != links.users.end();
        const bool inGroup = std::find(links.groups.begin(), links.groups.end(), user.groupKey) != links.groups.end();
        if ((named || inGroup) && !addresses.contains(user.emailAddress.trimmed()))
            addresses << user.emailAddress.trimmed();
    }
    return addresses;
}

void notifyParticipants(Project& project, const DiscussionThread& thread, const QString& subject, const char* className,
                        const char* member) {
    const QStringList addresses = participantAddresses(project, thread.links);
    if (addresses.isEmpty())
        return;
    if (project.faults().mailFails() || !MailSettings::read().configured())
        raiseModelError(modelerr::MailNotSent, className, member,
                        QStringLiteral("The discussion was stored, but the notification mail could not be sent."));
    project.recordNotification(QStringLiteral("To: %1; Subject: %2").arg(addresses.join(QStringLiteral(", ")), subject));
}

}  // namespace repository
