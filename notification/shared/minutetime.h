#pragma once

#include "com/variant.h"

#include <cstdint>

namespace notification {

// Settings time stamps: whole minutes since 2004-01-01 00:00 local time,
// counted as minute boundaries on the calendar (no time-zone or daylight
// adjustment; seconds dropped; negative before the base).
com::Date minuteBase();
int64_t minutesSince2004(com::Date date);
com::Date dateFromMinutes(int64_t minutes);

// The stored 32-bit form; a moment outside its range raises overflow (6).
int32_t storedMinutes(com::Date date);

}  // namespace notification
