#pragma once

// The interfaces of the run time's objects, answered by id (the Java bridge
// asks for them); their members are reached late-bound.

#include "com/lateboundinterface.h"

namespace vb {

using IErrObject = com::LateBoundInterface<"{6A3F0B52-1C7D-4E29-8B14-5D2E9F7A4C01}">;
using ICollection = com::LateBoundInterface<"{6A3F0B52-1C7D-4E29-8B14-5D2E9F7A4C02}">;

}  // namespace vb
