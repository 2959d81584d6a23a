#pragma once

#include "com/dispatch.h"

namespace common {

// The process's help viewer ("VlUtilities.HelpViewer"), made on first use and kept.
com::Ptr<com::Dispatchable> helpViewer();

}  // namespace common
