/*
 * Keeps the registered hooks in one list per process and calls those that match a record type and
 * event, in the order they were added.
 */
#include "dovrel/dovrelhooks.h"

#include <vector>

namespace dovrel {
namespace {

struct Registered {
    int id;
    QString recordType;
    HookEvent event;
    DovrelHooks::Hook hook;
};

// A static inside the function exists from its first use, so hooks can be added even during static
// initialisation.
std::vector<Registered>& hooks() {
    static std::vector<Registered> list;
    return list;
}

}  // namespace

int DovrelHooks::add(const QString& recordType, HookEvent event, Hook hook) {
    // Numbers start at 1 and are not reused after a removal.
    static int last = 0;
    hooks().push_back({++last, recordType, event, std::move(hook)});
    return last;
}

void DovrelHooks::remove(int id) { std::erase_if(hooks(), [id](const Registered& r) { return r.id == id; }); }

void DovrelHooks::run(const QString& recordType, HookEvent event, DovrelSession& session, DovrelEntity& record) {
    const std::vector<Registered> current = hooks();  // a hook may add or remove hooks
    // A hook removed during this pass still runs in it, and one added waits for the next run.
    for (const Registered& r : current)
        if (r.event == event && r.recordType == recordType)
            r.hook(session, record);
}

}  // namespace dovrel
