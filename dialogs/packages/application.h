#pragma once

#include "com/dispatch.h"

#include <cstdint>
#include <optional>

namespace vlpackagesgui {

// VlPackagesGUI.Application: the package picker. The caller creates a new
// entry object for every pick; DisplayBrowser shows the project's package
// tree modally with the given package selected and gives back the chosen one.
class Application final : public com::AutomationObject<Application> {
public:
    Application();
    ~Application() override;

    // True when the user confirmed a package other than `packageKey`, which
    // then holds its key; False otherwise, the key unchanged. The picker goes
    // directly behind the window `callerHwnd`, or top-most without one.
    bool displayBrowser(com::Ptr<com::Dispatchable>& project, int32_t& packageKey, std::optional<int32_t> callerHwnd);

    static const com::DispatchTable& dispatchTable();
};

}  // namespace vlpackagesgui
