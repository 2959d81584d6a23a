#pragma once

#include "com/dispatchable.h"
#include "com/object.h"

namespace vlguiservices {

// The running desktop application ("Veltra40.GUIApp"), as the desktop
// process registers it in this user's running-object table. Window titles
// are not looked at: any process can take any title.
class DesktopApplication {
public:
    static constexpr const char16_t* kProgId = u"Veltra40.GUIApp";

    // IsMainWindowOpen: the desktop application runs.
    static bool isRunning();
    // Its automation object, or Nothing when it does not run.
    static com::Ptr<com::Dispatchable> running();
};

}  // namespace vlguiservices
