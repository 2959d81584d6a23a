#pragma once

#include "win/filelock.h"

#include <QString>

#include <vector>

namespace repository {

class Project;

// The project locks of one application (LockProject / UnlockProject): one lock per project
// and holder, seen across processes. While a lock lives its holder keeps the file
// "<project file>.lck" beside the project file locked (win::ExclusiveFile); another holder, in
// this process or another, is refused with 0x80040482 until the lock is given back
// (UnlockProject, the project closing, the holder's process ending).
class ProjectLocks {
public:
    ProjectLocks() = default;
    ProjectLocks(const ProjectLocks&) = delete;
    ProjectLocks& operator=(const ProjectLocks&) = delete;
    ~ProjectLocks();

    // The lock's id (a GUID text); the same id while this holder holds the project's lock.
    // Refusals: 0x80040482 another holder has it; 0x80040000 the folder takes no lock file.
    QString lock(const Project& project);
    // Gives the lock back when `id` is this holder's lock of the project; no effect otherwise.
    void unlock(const QString& id, const Project& project) noexcept;
    // Gives back every lock taken through `project`.
    void releaseFor(const Project* project) noexcept;

    // What this holder has: whether `id` is its lock of the project,
    // how many locks of the project it has (0 or 1), whether it has any.
    bool holds(const QString& id, const Project& project) const;
    int32_t count(const Project& project) const;
    bool empty() const noexcept { return m_held.empty(); }

private:
    struct Held {
        const Project* project = nullptr;
        QString id;
        QString path;
        win::ExclusiveFile file;
    };
    static void release(Held& held) noexcept;

    std::vector<Held> m_held;
};

}  // namespace repository
