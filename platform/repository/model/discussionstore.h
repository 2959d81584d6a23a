#pragma once

#include "repository/model/keyfilter.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace repository {

class Project;

// One row of VLDISCUSSIONS: a discussion (ParentKey 0) or a response.
struct DiscussionRow {
    int32_t key = 0;
    int32_t rootKey = 0;
    int32_t parentKey = 0;
    QString subject;
    int32_t authorKey = 0;
    QDateTime submitted;
    int32_t priority = 2;
    int32_t status = 1;
    bool hasResponses = false;
    int32_t restricted = 2;
    QString message;
};

// Links of a discussion: participants and linked requirements.
struct DiscussionLinkSets {
    std::vector<int32_t> users;
    std::vector<int32_t> groups;
    std::vector<int32_t> requirements;
};

// A discussion with everything the model shows of it: its responses, its links and the
// current user's read marks on its messages.
struct DiscussionThread {
    DiscussionRow root;
    // In key order (the order they were written); read when first asked for
    // (DiscussionStore::responses), with their read marks, as a list shows most threads
    // without them.
    std::optional<std::vector<DiscussionRow>> responses;
    bool rootAnswered = false;  // a response answers the discussion itself
    DiscussionLinkSets links;
    std::set<int32_t> readByCurrentUser;  // keys of messages of the thread (of responses once read)
};
using ThreadPtr = std::shared_ptr<DiscussionThread>;

// Reads and writes discussions of one project. Reading a set of discussions takes four
// statements whatever its size; a thread's responses take one more when first asked for.
class DiscussionStore {
public:
    explicit DiscussionStore(Project& project) : m_project(project) {}

    // The discussions of the project the predicate on VLDISCUSSIONS D selects (empty: all).
    std::vector<ThreadPtr> load(const QString& predicate, const std::vector<QVariant>& parameters);
    ThreadPtr loadOne(int32_t key);
    // The thread's responses, read when first asked for (none for a discussion not stored yet).
    std::vector<DiscussionRow>& responses(DiscussionThread& thread);

    // Stores a new discussion (key assigned) or the changed row and links of one.
    int32_t saveDiscussion(const DiscussionRow& row, const DiscussionLinkSets& links, bool isNew);
    DiscussionRow insertResponse(const DiscussionRow& parent, int32_t rootKey, const QString& subject, const QString& text);
    void setRead(int32_t messageKey, bool read);
    // The keys of the users whose read mark the message carries (discussionreaders.cpp).
    std::vector<int32_t> readers(int32_t messageKey);
    void deleteThread(int32_t rootKey);

private:
    Project& m_project;
};

}  // namespace repository
