/*
 * Both functions rest on one active-object lookup by ProgID; nothing is kept between calls.
 */
#include "desktopapplication.h"

#include "com/runningobjects.h"

namespace vlguiservices {

bool DesktopApplication::isRunning() {
    return bool(running());
}

com::Ptr<com::Dispatchable> DesktopApplication::running() {
    return com::getActiveObject(kProgId);
}

}  // namespace vlguiservices
