#include "office/wordenvironment.h"

#include <mutex>

#include "office/worderrors.h"

namespace office {

namespace {
// Documents are opened from several threads at once (the web tier publishes concurrently).
std::mutex g_callsMutex;
}  // namespace

void WordEnvironment::enter(const QString& typeName, const QString& member) {
    const QString key = typeName + QLatin1Char('.') + member;
    if (observer)
        observer(key);
    std::lock_guard lock(g_callsMutex);
    if (logCalls)
        callLog.push_back(key);
    const int32_t call = ++calls[key];
    if (faults.empty())
        return;
    const auto fault = faults.find(key);
    if (fault != faults.end() && fault->second.onCall == call)
        raiseWordError(fault->second.number, fault->second.description);
}

WordEnvironment& wordEnvironment() {
    // Never destroyed: documents and applications that other statics hold (a Java handle, the
    // running-applications list) still count their calls while the process ends.
    static WordEnvironment& environment = *new WordEnvironment;
    return environment;
}

void resetWordEnvironment() { wordEnvironment() = WordEnvironment(); }

}  // namespace office
