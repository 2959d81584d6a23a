#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace vldiscussiongui {

// The discussion query text for Project::GetDiscussions(text, 13):
//   "" (no criterion) or discussion.criteria(<clause> AND <clause> ...)
// with the clauses subject, requirements, user, priority, status and read status in that
// order, each at most once. The text is data only: every number is written from an integer
// and the subject is written between quotes with its own quotes doubled, so nothing in a value
// can change the structure of the text.
class DiscussionQuery {
public:
    // The subject value as it goes between the quotes (AND markers in the protected form).
    std::optional<QString> subject;
    std::vector<int32_t> requirementKeys;
    // The user clause: the user's key and the key of the user's group.
    std::optional<int32_t> userKey;
    int32_t groupKey = 0;
    int32_t priority = 0;  // 1 high, 2 medium, 3 low; 0: no clause
    int32_t status = 0;    // 1 open, 2 closed; 0: no clause
    // The read-status clause for the current user: read (false) or unread (true).
    std::optional<bool> unread;
    int32_t currentUserKey = 0;

    // "" when no clause takes part.
    QString text() const;

    // "%" or "_" in the value: the subject compares with Like.
    static bool isWildCardPresent(const QString& value);
    // The value between quotes: every quote doubled, as the query language reads it.
    static QString quoted(const QString& value);
    // A quoted value as written (without its outer quotes) back to the value.
    static QString unquoted(const QString& written);
    // The clauses of the text between "discussion.criteria(" and ")": cut at the word AND
    // (any letter case) where it stands outside quoted values, each clause trimmed. A body
    // without such an AND is one clause as it stands.
    static QStringList splitClauses(const QString& body);
};

}  // namespace vldiscussiongui
