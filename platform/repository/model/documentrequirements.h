#pragma once

#include "repository/model/requirementrecord.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace repository {

class Project;

// The requirements of one document by bookmark, read with one statement, so that a pass over
// a document's bookmarks (GetRequirement kind 7, GetRequirementFlags) reads the database once.
// Bookmark names compare without case, as the word processor compares them.
class DocumentRequirements {
public:
    static std::shared_ptr<DocumentRequirements> load(Project& project, int32_t docKey);

    // After the project's own save of one requirement (its only write since `generation`): the
    // saved record takes the place of the one read, or joins the list when the requirement is
    // new in the document, so the list stays current without a new read. False, and nothing
    // changed, when the save may have changed the list otherwise (the requirement moved out of
    // the document or to another bookmark, its bookmark is held already, or other writes came
    // between).
    bool takeSaved(const RecordPtr& saved, uint64_t generation, uint64_t current);
    // After the project's own removal of these requirements (its only write since
    // `generation`, changing no other requirement's row): they leave the list. False when
    // other writes came between.
    bool dropRemoved(const std::vector<int32_t>& keys, uint64_t generation, uint64_t current);

    int32_t docKey() const { return m_docKey; }
    uint64_t generation() const { return m_generation; }
    // The record of the requirement holding the bookmark; null when none.
    RecordPtr find(const QString& bookmark) const;

private:
    int32_t m_docKey = 0;
    uint64_t m_generation = 0;
    std::vector<RecordPtr> m_records;
    QHash<QString, size_t> m_byBookmark;  // upper-case name -> index
};

}  // namespace repository
