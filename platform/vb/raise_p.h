#pragma once

#include "com/error.h"

namespace vb::detail {

// Throws the run time's error `number` with its standard text, as the
// language functions do for a bad argument (5), an overflow (6) and so on.
[[noreturn]] inline void raiseError(int32_t number) { throw com::Error(number); }

}  // namespace vb::detail
