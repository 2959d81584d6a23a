#pragma once

// The type library of VlWebDVInt.

#include "com/guid.h"

#include <cstdint>

namespace vlwebdvint {

inline constexpr com::Guid kClsidIntegrationEXEWrapper = com::Guid::literal("{BD7F2089-B384-437F-9811-543420197E70}");
inline constexpr com::Guid kIidIntegrationEXEWrapper = com::Guid::literal("{EAF4502A-B70B-4EB9-AD7C-B1897A514C7D}");
inline constexpr com::Guid kEnumRefreshReturn = com::Guid::literal("{2A317B91-FFD4-450D-A69C-091B4F5AF731}");

// The engine's refresh codes, passed on unchanged.
enum enumVlWebDVIntRefreshReturn : int32_t {
    eRefresh_Error = -1,
    eRefresh_None = 0,
    eRefresh_YLReq = 1,
    eRefresh_DVReq = 2,
    eRefresh_Both = 3,
};

// The engine's result of a creation that failed.
inline constexpr int32_t kEngineError = 3;

}  // namespace vlwebdvint
