#pragma once

// The resident memory of a process of this user, as Linux counts it
// (/proc/<pid>/status), for the tests and benchmarks that bound it.

#include <cstdint>

#include <sys/types.h>

namespace vltest {

// Resident bytes now (VmRSS) and at their peak (VmHWM); -1 when unreadable.
int64_t residentBytes(pid_t pid);
int64_t peakResidentBytes(pid_t pid);
// Starts a new peak at the resident bytes of now; false when refused.
bool resetPeakResident(pid_t pid);

}  // namespace vltest
