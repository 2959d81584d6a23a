#pragma once

#include "utilities/latebound.h"

namespace vldiscussiongui {

// The running desktop application ("Veltra40.GUIApp"). It is found through the user's own
// running-object table, where the desktop application registers itself; no window title is
// trusted for it.
class DesktopLink {
public:
    static constexpr const char16_t* kProgId = u"Veltra40.GUIApp";

    // modDiscuss::IsMainWindowOpen: the desktop application is running.
    static bool isRunning();
    // The running desktop application; error 429 when there is none.
    static dialogs::LateBound running();
};

}  // namespace vldiscussiongui
