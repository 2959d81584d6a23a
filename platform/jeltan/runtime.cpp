/*
 * Carries out the handshake with a bridge object and holds the version reported in it. The bridge
 * is stored only after it has accepted the handshake and its registered library path is known.
 */
#include "jeltan/runtime.h"

#include "jeltan/javahelper.h"

#include "com/activation.h"
#include "com/error.h"
#include "com/registration.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace jeltan {
namespace {
// Both halves share one atomic, so a reader never pairs an old major with a new minor. Major 1 and
// minor 11 pack to 4294967296 + 11 = 4294967307.
std::atomic<int64_t> g_version{(int64_t(1) << 32) | 11};

std::mutex g_bridgesMutex;
std::vector<com::Ptr<IJeltanBridgeObject>>& bridges() {
    static std::vector<com::Ptr<IJeltanBridgeObject>> list;
    return list;
}
}  // namespace

RuntimeVersion runtimeVersion() noexcept {
    const int64_t packed = g_version.load();
    return {int32_t(packed >> 32), int32_t(uint32_t(packed))};
}

void setRuntimeVersion(RuntimeVersion version) noexcept {
    // The cast to unsigned keeps a negative minor from spreading its sign bits over the major.
    g_version.store((int64_t(version.major) << 32) | int64_t(uint32_t(version.minor)));
}

QString initializeBridge(const QString& progId, const QString& jarStamp) {
    const com::Ptr<com::Dispatchable> created = com::createObject(progId);
    com::Ptr<IJeltanBridgeObject> bridge = created.query<IJeltanBridgeObject>();
    if (!bridge)
        throw com::Error(com::E_NOINTERFACE, QStringLiteral("Jeltan"), QString());
    const RuntimeVersion version = runtimeVersion();
    const char16_t* stamp = jarStamp.isNull() ? nullptr : reinterpret_cast<const char16_t*>(jarStamp.utf16());
    // Drops error information left by earlier calls, so that it is not taken for the bridge's.
    com::clearErrorInfo();
    com::checkHresult(bridge->initialize(0, &JavaHelper::instance(), version.major, version.minor, stamp));
    const std::optional<com::ClassRegistration> registration = com::findClassRegistration(progId);
    if (!registration || registration->inprocServer.isEmpty())
        throw com::Error(com::REGDB_E_CLASSNOTREG, QStringLiteral("Jeltan"), QString());
    std::lock_guard lock(g_bridgesMutex);
    bridges().push_back(std::move(bridge));
    return registration->inprocServer;
}

}  // namespace jeltan
