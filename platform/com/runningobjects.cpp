#include "com/runningobjects.h"

#include "com/error.h"
#include "com/remote/machinerunningobjecttable.h"

#include <mutex>

namespace com {

namespace {

std::mutex g_tableMutex;

std::shared_ptr<RunningObjectTable>& installed() {
    static std::shared_ptr<RunningObjectTable> table = std::make_shared<remote::MachineRunningObjectTable>();
    return table;
}

}  // namespace

std::vector<Ptr<Dispatchable>> RunningObjectTable::findAll(QStringView name) const {
    std::vector<Ptr<Dispatchable>> found;
    if (Ptr<Dispatchable> object = find(name))
        found.push_back(std::move(object));
    return found;
}

RunningObjectTable& runningObjectTable() {
    std::lock_guard lock(g_tableMutex);
    return *installed();
}

void setRunningObjectTable(std::shared_ptr<RunningObjectTable> table) {
    std::lock_guard lock(g_tableMutex);
    installed() = table ? std::move(table) : std::make_shared<remote::MachineRunningObjectTable>();
}

RotCookie registerActiveObject(Ptr<Dispatchable> object, const QString& progId) {
    return runningObjectTable().registerObject(std::move(object), progId);
}

void revokeActiveObject(RotCookie cookie) { runningObjectTable().revoke(cookie); }

Ptr<Dispatchable> getActiveObject(QStringView progId) { return runningObjectTable().find(progId); }

}  // namespace com
