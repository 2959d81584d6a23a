/*
 * Answers from one hash shared by both methods and runs the caller's read only on a miss, so an id
 * and a value stored under the same key would answer for each other.
 */
#include "lookupcache.h"

namespace createprojfrombl {

namespace {
constexpr int32_t kFailed = -1;
}

int32_t LookupCache::id(const QString& key, const std::function<int32_t()>& read) {
    if (const auto kept = m_answers.constFind(key); kept != m_answers.cend())
        return *kept;
    const int32_t answer = read();
    if (answer != kFailed)
        m_answers.insert(key, answer);
    return answer;
}

std::optional<int32_t> LookupCache::value(const QString& key, const std::function<std::optional<int32_t>()>& read) {
    if (const auto kept = m_answers.constFind(key); kept != m_answers.cend())
        return *kept;
    const std::optional<int32_t> answer = read();
    // Unlike id(), a present -1 is kept.
    if (answer)
        m_answers.insert(key, *answer);
    return answer;
}

}  // namespace createprojfrombl
