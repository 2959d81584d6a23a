#include "repository/model/discussionmessage.h"

#include "com/datetext.h"
#include "repository/database/database.h"
#include "repository/model/modelerrors.h"
#include "repository/model/response.h"
#include "repository/model/responses.h"
#include "repository/model/rowvalues.h"
#include "repository/model/user.h"
#include "repository/model/userdirectory.h"
#include "repository/model/users.h"

#include <algorithm>

namespace repository {

std::vector<int32_t> DiscussionStore::readers(int32_t messageKey) {
    const ResultSet rows = m_project.database().run(
        QStringLiteral("SELECT USERID FROM VLDISCUSSIONSREAD WHERE DISCUSSIONID = ? ORDER BY USERID"), {messageKey});
    std::vector<int32_t> keys;
    keys.reserve(size_t(rows.rowCount()));
    for (qsizetype i = 0; i < rows.rowCount(); ++i)
        keys.push_back(RowReader(rows, i).integer());
    return keys;
}

std::shared_ptr<const UserDirectory> UserDirectory::only(const std::vector<int32_t>& userKeys) const {
    auto directory = std::make_shared<UserDirectory>();
    directory->m_groups = m_groups;
    std::copy_if(m_users.begin(), m_users.end(), std::back_inserter(directory->m_users),
                 [&](const UserRow& u) { return std::find(userKeys.begin(), userKeys.end(), u.key) != userKeys.end(); });
    return directory;
}

bool DiscussionMessage::hasUserRead(const com::Variant& user, int32_t kind) const {
    const com::Ptr<User> found = m_project->user(user, kind);
    if (!found)
        return false;
    if (found->key() == m_project->userKey())
        return hasCurrentUserRead();
    if (m_key == 0)
        return false;
    const std::vector<int32_t> keys = DiscussionStore(*m_project).readers(m_key);
    return std::find(keys.begin(), keys.end(), found->key()) != keys.end();
}

// The stored marks, with the current user's as this thread holds it (a new discussion has none stored).
com::Ptr<Users> DiscussionMessage::readers() const {
    std::vector<int32_t> keys = m_key == 0 ? std::vector<int32_t>() : DiscussionStore(*m_project).readers(m_key);
    std::erase(keys, m_project->userKey());
    if (hasCurrentUserRead())
        keys.push_back(m_project->userKey());
    return com::makeObject<Users>(m_project, m_project->directory()->only(keys));
}

QString DiscussionMessage::dateTimeAsString() const {
    return row().submitted.isValid() ? com::formatDate(dateTime()) : QString();
}

com::Ptr<Response> DiscussionMessage::response(const com::Variant& value, int32_t kind, const char* className) const {
    if (kind == 2)
        return responses()->item(value, 2);
    if (kind != 1)
        raiseBadLookupKind(className, "Response", kind);
    const int32_t wanted = value.toLong();
    const std::vector<DiscussionRow>& rows = DiscussionStore(*m_project).responses(*m_thread);
    const auto parentOf = [&](int32_t key) {
        const auto r = std::find_if(rows.begin(), rows.end(), [key](const DiscussionRow& row) { return row.key == key; });
        return r == rows.end() ? 0 : r->parentKey;
    };
    // Up from the wanted response to the root: it is below this message when the walk passes it.
    for (int32_t key = parentOf(wanted); key != 0 && wanted != m_key; key = key == m_thread->root.key ? 0 : parentOf(key))
        if (key == m_key)
            return com::makeObject<Response>(m_project, m_thread, wanted);
    return {};
}

void DiscussionMessage::refresh() {
    if (m_thread->root.key == 0)
        return;
    if (ThreadPtr stored = DiscussionStore(*m_project).loadOne(m_thread->root.key))
        *m_thread = std::move(*stored);
}

}  // namespace repository
