/*
 * Hands out ids from a rising counter; once that has passed kMaxUniqueId, it searches upward from
 * the least candidate for an id neither held nor retired.
 */
#include "office/project/uniqueids.h"

#include <algorithm>

namespace office::project {

// Added in 64 bits, since 2147483647 + 1 would overflow an int32_t.
void UniqueIds::noteRead(int32_t id) { m_next = std::max(m_next, int64_t(id) + 1); }

std::optional<int32_t> UniqueIds::next(const std::function<bool(int32_t)>& inUse) {
    if (m_next <= kMaxUniqueId)
        return int32_t(m_next++);
    for (; m_leastCandidate <= kMaxUniqueId; ++m_leastCandidate) {
        const auto id = int32_t(m_leastCandidate);
        if (!inUse(id) && !m_retired.contains(id)) {
            ++m_leastCandidate;  // handed out: never again, even once its record goes
            return id;
        }
    }
    return std::nullopt;
}

}  // namespace office::project
