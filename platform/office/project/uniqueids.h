#pragma once

// The unique ids of one kind of record in a schedule (tasks, resources, assignments). A new id
// is above every id handed out or read; once that would pass the highest id a schedule file may
// hold, it is the least id that no record holds and none held while the schedule was open, so a
// new id always reads back and a removed record's id never comes back for another record.

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <unordered_set>

namespace office::project {

// The highest unique id a schedule file may hold: it leaves room for the next id.
inline constexpr int32_t kMaxUniqueId = std::numeric_limits<int32_t>::max() - 1;

class UniqueIds {
public:
    // Ids from `first` up; below it are ids of the schedule's own (0 is the summary task).
    explicit UniqueIds(int32_t first) : m_next(first), m_leastCandidate(first) {}

    // An id read from a file: later new ids go above it.
    void noteRead(int32_t id);
    // An id whose record went: it is never handed out again while the schedule is open.
    void retire(int32_t id) { m_retired.insert(id); }
    // The next new id, given which ids records hold now; nullopt when every id is taken.
    std::optional<int32_t> next(const std::function<bool(int32_t)>& inUse);

private:
    int64_t m_next;
    // Once above the highest id: every id below this one is held or retired.
    int64_t m_leastCandidate;
    std::unordered_set<int32_t> m_retired;
};

}  // namespace office::project
