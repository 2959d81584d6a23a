/*
 * Finds the desktop application by its programmatic identifier, either as a yes-or-no test or as
 * an object to call.
 */
#include "desktoplink.h"

#include "com/activation.h"
#include "com/runningobjects.h"

#include <optional>

namespace vldiscussiongui {

bool DesktopLink::isRunning() {
    return bool(com::getActiveObject(kProgId));
}

dialogs::LateBound DesktopLink::running() {
    return dialogs::LateBound(com::getObject(std::nullopt, kProgId));
}

}  // namespace vldiscussiongui
