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
    static std::shared_ptr<const DocumentRequirements> load(Project& project, int32_t docKey);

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
