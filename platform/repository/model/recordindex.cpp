/*
 * Builds a key-sorted array over the records and answers lookups from a hint the caller keeps,
 * with a binary search as the fallback.
 */
#include "repository/model/recordindex.h"

#include <algorithm>

namespace repository {

RecordIndex::RecordIndex(std::span<const RecordPtr> records) {
    m_entries.reserve(records.size());
    // Entries hold raw pointers, so something else must keep the records alive while the index is
    // used.
    for (const RecordPtr& r : records)
        m_entries.push_back(Entry{r->row.key, r.get()});
    if (!std::ranges::is_sorted(m_entries, {}, &Entry::key))
        std::ranges::sort(m_entries, {}, &Entry::key);
}

// With keys 10, 20, 30 and hint 0, key 20 is met at position 1 without the binary search. A miss
// leaves the hint where it was.
size_t RecordIndex::find(int32_t key, size_t& hint) const {
    // The same record as the last row's, or the next one.
    for (size_t p = hint; p < m_entries.size() && p <= hint + 1; ++p)
        if (m_entries[p].key == key)
            return hint = p;
    const auto it = std::ranges::lower_bound(m_entries, key, {}, &Entry::key);
    if (it == m_entries.end() || it->key != key)
        return npos;
    return hint = size_t(it - m_entries.begin());
}

}  // namespace repository
