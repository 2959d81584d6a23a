/*
 * Keeps the requirements of one document in a list with an index by upper-case bookmark. The list
 * is tied to the project's write generation. After a single write by the project itself,
 * takeSaved() or dropRemoved() brings the list and its generation forward, and when they answer
 * false the list is out of date and has to be loaded anew.
 */
#include "repository/model/documentrequirements.h"

#include "repository/model/keyfilter.h"
#include "repository/model/project.h"
#include "repository/model/requirementstore.h"

#include <algorithm>

namespace repository {

std::shared_ptr<DocumentRequirements> DocumentRequirements::load(Project& project, int32_t docKey) {
    auto loaded = std::make_shared<DocumentRequirements>();
    loaded->m_docKey = docKey;
    // Taken before the query, so a write noted during the read leaves the list marked as older,
    // never as newer than its records.
    loaded->m_generation = project.writeGeneration();
    loaded->m_records = RequirementStore(project).load(
        KeyFilter::projectRequirements(project.key(), QStringLiteral("R.BOOKMARKDOCUMENTID = ?"), {docKey}),
        weight::Core | weight::VersionData);
    // If two records share a bookmark, the later one wins the index entry, though both stay in the
    // list.
    for (size_t i = 0; i < loaded->m_records.size(); ++i)
        loaded->m_byBookmark.insert(loaded->m_records[i]->row.bookmark.toUpper(), i);
    return loaded;
}

bool DocumentRequirements::takeSaved(const RecordPtr& saved, uint64_t generation, uint64_t current) {
    // Exactly one write may lie between: a list at generation 7 accepts a call with 7 and 8, but
    // not with 7 and 9.
    if (m_generation != generation || current != generation + 1)
        return false;
    const auto held = std::find_if(m_records.begin(), m_records.end(),
                                   [&](const RecordPtr& r) { return r->row.key == saved->row.key; });
    if (held == m_records.end()) {
        if (saved->row.docKey == m_docKey) {
            const QString name = saved->row.bookmark.toUpper();
            // Tested before anything is inserted, so a refusal leaves the list and the index as
            // they were.
            if (m_byBookmark.contains(name))
                return false;
            // The size before push_back() is the index the new record will get, so these two steps
            // must keep their order.
            m_byBookmark.insert(name, m_records.size());
            m_records.push_back(saved);
        }
    } else {
        // With document and bookmark unchanged, the record can be swapped in place and the index
        // entry stays right.
        if (saved->row.docKey != m_docKey || (*held)->row.bookmark.compare(saved->row.bookmark, Qt::CaseInsensitive) != 0)
            return false;
        *held = saved;
    }
    // Also reached when the saved requirement belongs to another document: the list has not
    // changed, but it is current for the new generation.
    m_generation = current;
    return true;
}

bool DocumentRequirements::dropRemoved(const std::vector<int32_t>& keys, uint64_t generation, uint64_t current) {
    if (m_generation != generation || current != generation + 1)
        return false;
    const auto removed = [&](const RecordPtr& r) { return std::find(keys.begin(), keys.end(), r->row.key) != keys.end(); };
    if (std::any_of(m_records.begin(), m_records.end(), removed)) {
        m_records.erase(std::remove_if(m_records.begin(), m_records.end(), removed), m_records.end());
        // Erasing shifts the records behind it, so the stored indexes no longer fit. Removing
        // index 1 of four moves 2 and 3 to 1 and 2.
        m_byBookmark.clear();
        for (size_t i = 0; i < m_records.size(); ++i)
            m_byBookmark.insert(m_records[i]->row.bookmark.toUpper(), i);
    }
    m_generation = current;
    return true;
}

RecordPtr DocumentRequirements::find(const QString& bookmark) const {
    const auto it = m_byBookmark.constFind(bookmark.trimmed().toUpper());
    return it == m_byBookmark.constEnd() ? RecordPtr() : m_records[*it];
}

}  // namespace repository
