/*
 * Holds the fixed class identifiers of the three scripting classes as inline compile-time
 * constants, so including files share one definition of each.
 */
#pragma once

#include "com/guid.h"

namespace scripting {

inline constexpr com::Guid kClsidDictionary = com::Guid::literal("{5B4E2C10-8D3F-4A61-9E27-3C1F0A9D7B01}");
inline constexpr com::Guid kClsidFileSystemObject = com::Guid::literal("{5B4E2C10-8D3F-4A61-9E27-3C1F0A9D7B02}");
inline constexpr com::Guid kClsidScriptEncoder = com::Guid::literal("{5B4E2C10-8D3F-4A61-9E27-3C1F0A9D7B03}");

}  // namespace scripting
