#pragma once

#include "com/latebound.h"

namespace dialogs {

// The dialogs call the repository's automation objects and the outside
// services by their members' names only.
using com::LateBound;

}  // namespace dialogs
