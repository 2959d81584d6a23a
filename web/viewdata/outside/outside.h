#pragma once

#include "com/latebound.h"

namespace vlipos {

// An outside object (the repository's automation objects, the data, general and
// resource services, ADO), reached only by its members' names.
using Outside = com::LateBound;

}  // namespace vlipos
