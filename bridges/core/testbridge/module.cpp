#include "probe.h"

#include "bridges/core/bridgemodule.h"

namespace {
struct TestBridgeIdentity {
    static const bridge::BridgeIdentity& identity() {
        static const bridge::BridgeIdentity id{u"VlTestBridge", u" 3/6/2012 1:41:33 PM"};
        return id;
    }
};
}  // namespace

BRIDGE_MODULE(VlTestBridge, TestBridgeIdentity, "VlTestBridge.VlTestBridge", ".1", bridgetest::kClsidBridge,
              "VlTestBridge Class",
              COM_CLASS("VlTestBridge.Probe", bridgetest::Probe, bridgetest::kClsidProbe),
              COM_CLASS("VlTestBridge.Other", bridgetest::Other, bridgetest::kClsidOther),
              COM_CLASS("VlTestBridge.ReorderedProbe", bridgetest::ReorderedProbe, bridgetest::kClsidReorderedProbe))
