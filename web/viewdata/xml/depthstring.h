#pragma once

#include "vlipos/vlipos.h"

#include <QString>

namespace vlipos {

// "12=1,3=2": items of direction bits, "=" and a depth, joined by ","; unset directions are -1.
// An item without "=" (a trailing "," included) raises 9.
udtReqRelDepths translateReqRelDepthsStringToUDT(const QString& text);
// A copy with the depth of every direction not in `directions` set to 0.
udtReqRelDepths filterReqRelDepthsUDT(const udtReqRelDepths& depths, int32_t directions);

}  // namespace vlipos
