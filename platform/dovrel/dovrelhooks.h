#pragma once

#include <QString>

#include <functional>

namespace dovrel {

class DovrelEntity;
class DovrelSession;

enum class HookEvent { Commit, Delete };

// The tracker's own hook code: callbacks per record type and event, run in the committing
// session before the record is stored (a hook that raises stops the commit; nothing is
// stored). They read the session's variables as the tracker's hooks do.
class DovrelHooks {
public:
    using Hook = std::function<void(DovrelSession& session, DovrelEntity& record)>;
    // Answers a number for remove().
    static int add(const QString& recordType, HookEvent event, Hook hook);
    static void remove(int id);
    static void run(const QString& recordType, HookEvent event, DovrelSession& session, DovrelEntity& record);
};

}  // namespace dovrel
