#pragma once

#include "com/dispatch.h"
#include "com/variant.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace vldiscussiongui::testing {

// The dialog broker as the object model's GUI display method reaches it, registered in the test
// process under "VlGUIServices.GUIService" (the broker itself is another process). For the key
// "VlRequirementGUI.ReqBrowser" it opens the real picker as the broker does: a new
// "VlRequirementGUI.Application" owned by the broker, DisplayBrowser(project, mode, type) by name.
// It records the arguments of every Init.
class TestBroker final : public com::AutomationObject<TestBroker> {
public:
    struct Call {
        QString lookupValue;
        int32_t lookupType = 0;
        int32_t displayMode = 0;
        int32_t displayType = 0;
    };
    static const std::vector<Call>& calls();
    static void reset();

    com::Ptr<com::Dispatchable> init(com::Variant& project, com::Variant& lookupValue, int32_t& lookupType,
                                     int32_t& displayMode, int32_t& displayType, com::Variant& guiLookupValue);

    static const com::DispatchTable& dispatchTable();
};

// Registers the class in this process (once).
void registerTestBroker();

}  // namespace vldiscussiongui::testing
