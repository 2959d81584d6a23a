#pragma once

#include "repository/model/requirementrecord.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace repository {

// The records of one read by key, for the rows of their groups: an array sorted by key, searched
// from where the same reader's last search ended, since each group's rows arrive mostly in key
// order. No node per record, and a position per record for what a reader counts.
class RecordIndex {
public:
    static constexpr size_t npos = size_t(-1);

    // The records are of distinct requirements.
    explicit RecordIndex(std::span<const RecordPtr> records);

    size_t size() const { return m_entries.size(); }
    RequirementRecord& record(size_t position) const { return *m_entries[position].record; }

    // The position of the record of `key`, or npos. `hint` is the reader's place: where its last
    // search ended, moved to this one's result.
    size_t find(int32_t key, size_t& hint) const;

private:
    struct Entry {
        int32_t key;
        RequirementRecord* record;
    };
    std::vector<Entry> m_entries;
};

}  // namespace repository
