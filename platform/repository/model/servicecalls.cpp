/*
 * Keeps one mutex-guarded list of call texts for the process; readers get a copy, so later
 * recording or clearing cannot disturb what they hold.
 */
#include "repository/model/servicecalls.h"

#include <mutex>

namespace repository {

namespace {
std::mutex& lock() {
    static std::mutex m;
    return m;
}
QStringList& calls() {
    static QStringList list;
    return list;
}
}  // namespace

void recordServiceCall(const QString& call) {
    std::lock_guard guard(lock());
    calls() << call;
}

QStringList serviceCalls() {
    std::lock_guard guard(lock());
    return calls();
}

void clearServiceCalls() {
    std::lock_guard guard(lock());
    calls().clear();
}

}  // namespace repository
