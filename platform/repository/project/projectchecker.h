#pragma once

#include <QString>

#include <cstdint>
#include <deque>
#include <mutex>

namespace repository {

class DataServices;

// Examines a project before a tool works on it: its project file and the open data-services
// object bound to its database. Answers 0 when the project opens as it is, 4 when its database's
// schema needs an upgrade (tables missing or an older version), and 99 when it cannot be opened
// (no readable project file, no open database, a database the schema check cannot read, or a
// database that holds no project with the file's key). Nothing is written.
class ProjectChecker {
public:
    static constexpr int32_t kAccepted = 0;
    static constexpr int32_t kNeedsUpgrade = 4;
    static constexpr int32_t kCannotOpen = 99;

    void CheckProject(const QString& projectFilePath, const DataServices* dataServices, int32_t& result) const;
};

// Answers a test switches on for its process: each scripted result is given by one
// CheckProject, in order, instead of the examination. Cleared by clear() or
// ScopedProjectCheckerAnswers.
class ProjectCheckerAnswers {
public:
    static ProjectCheckerAnswers& current();

    void script(int32_t result);
    void clear();
    bool takeNext(int32_t& result);

private:
    std::mutex m_mutex;
    std::deque<int32_t> m_results;
};

class ScopedProjectCheckerAnswers {
public:
    ScopedProjectCheckerAnswers() = default;
    ~ScopedProjectCheckerAnswers() { ProjectCheckerAnswers::current().clear(); }
    ScopedProjectCheckerAnswers(const ScopedProjectCheckerAnswers&) = delete;
    ScopedProjectCheckerAnswers& operator=(const ScopedProjectCheckerAnswers&) = delete;
    ProjectCheckerAnswers* operator->() { return &ProjectCheckerAnswers::current(); }
};

}  // namespace repository
