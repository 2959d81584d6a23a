#include "bridges/core/bridgemodule.h"

namespace {
constexpr com::Guid kClsid = com::Guid::literal("{0BEEFF84-9EC6-4739-B5BB-65EAF8FBAFA9}");

struct VeltraBridgeIdentity {
    static const bridge::BridgeIdentity& identity() {
        static const bridge::BridgeIdentity id{u"VeltraBridge", u" 3/6/2012 1:41:33 PM"};
        return id;
    }
};
}  // namespace

BRIDGE_MODULE(VeltraBridge, VeltraBridgeIdentity, "VeltraBridge.VeltraBridge", ".1", kClsid, "VeltraBridge Class")
