#pragma once

#include "builder/modmain.h"

namespace vlipos {

// An error the library cannot raise to its caller, as a critical message (style 16) of a
// library that runs unattended: number, source and description on lines of their own, to the
// system log; no window opens.
void logCriticalMessage(const CapturedError& error);

}  // namespace vlipos
