/*
 * A first-in, first-out queue whose methods each lock the same mutex, so threads may share it;
 * takeNext on an empty queue returns false and leaves `result` untouched.
 */
#include "repository/project/scriptedresults.h"

namespace repository {

void ScriptedResults::script(int32_t result) {
    const std::lock_guard lock(m_mutex);
    m_results.push_back(result);
}

void ScriptedResults::clear() {
    const std::lock_guard lock(m_mutex);
    m_results.clear();
}

bool ScriptedResults::takeNext(int32_t& result) {
    const std::lock_guard lock(m_mutex);
    if (m_results.empty())
        return false;
    result = m_results.front();
    m_results.pop_front();
    return true;
}

}  // namespace repository
