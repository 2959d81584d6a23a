#pragma once

#include <cstdint>
#include <deque>
#include <mutex>

namespace repository {

// Results a test scripts for a stand-in service of its process: each is given by one call, in
// order, instead of the service's own answer. Cleared by clear() or ScopedScriptedResults.
class ScriptedResults {
public:
    void script(int32_t result);
    void clear();
    bool takeNext(int32_t& result);

private:
    std::mutex m_mutex;
    std::deque<int32_t> m_results;
};

// Clears the results when it goes out of scope (for tests).
class ScopedScriptedResults {
public:
    explicit ScopedScriptedResults(ScriptedResults& results) : m_results(results) {}
    ~ScopedScriptedResults() { m_results.clear(); }
    ScopedScriptedResults(const ScopedScriptedResults&) = delete;
    ScopedScriptedResults& operator=(const ScopedScriptedResults&) = delete;
    ScriptedResults* operator->() { return &m_results; }

private:
    ScriptedResults& m_results;
};

}  // namespace repository
