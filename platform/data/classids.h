/*
 * Holds two compile-time class identifiers that differ only in their last digit.
 */
#pragma once

#include "com/guid.h"

namespace data {

inline constexpr com::Guid kClsidCommand = com::Guid::literal("{8A3F1D20-5C6B-4E19-A7D2-1B9E0C4F6A01}");
inline constexpr com::Guid kClsidRecordset = com::Guid::literal("{8A3F1D20-5C6B-4E19-A7D2-1B9E0C4F6A02}");

}  // namespace data
