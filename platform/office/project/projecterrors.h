#pragma once

// The errors the schedule application raises (source "MSProject").

#include "com/error.h"

namespace office::project {

inline constexpr int32_t kErrArgument = 1101;    // "The argument value is not valid."
inline constexpr int32_t kErrFile = 1004;        // a schedule file that cannot be read or written
inline constexpr int32_t kErrNoSchedule = 1100;  // no schedule is open
inline constexpr int32_t kErrReadOnlyField = 1102;

[[noreturn]] void raise(int32_t number, const QString& description);

}  // namespace office::project
