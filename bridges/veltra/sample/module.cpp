#include "requirementdialogs.h"
#include "sample.h"

#include "bridges/core/bridgemodule.h"

namespace {
struct SampleBridgeIdentity {
    static const bridge::BridgeIdentity& identity() {
        static const bridge::BridgeIdentity id{u"VeltraBridgeSample", u" 3/6/2012 1:41:33 PM"};
        return id;
    }
};
}  // namespace

BRIDGE_MODULE(VeltraBridgeSample, SampleBridgeIdentity, "VeltraBridgeSample.VeltraBridgeSample", ".1",
              veltrabridgetest::kClsidSampleBridge, "VeltraBridgeSample Class",
              COM_CLASS("VeltraBridgeSample.Sample", veltrabridgetest::Sample, veltrabridgetest::kClsidSample),
              COM_CLASS("VlRequirementGUI.Application", veltrabridgetest::RequirementDialogs,
                        veltrabridgetest::kClsidRequirementDialogs),
              COM_CLASS("VlGUIServices.GUIService", veltrabridgetest::SampleBroker, veltrabridgetest::kClsidSampleBroker))
