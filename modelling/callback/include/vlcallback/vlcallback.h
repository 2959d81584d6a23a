#pragma once

// The type library of VlCallback: the class, its interfaces and its programmatic identifier.

#include "com/guid.h"

namespace vlcallback {

inline constexpr char kProgIdCallback[] = "VlCallback.Callback";
inline constexpr com::Guid kClsidCallback = com::Guid::literal("{FAF7D314-78FC-440F-ABE9-4F65965EAD6D}");
// _Callback, the default dual interface.
inline constexpr com::Guid kIidCallback = com::Guid::literal("{B03DFD91-8E9F-42FB-9B22-061DDC2F83E2}");
// __Callback, the outgoing events (done, projectOpened).
inline constexpr com::Guid kIidCallbackEvents = com::Guid::literal("{4F11C8BF-C84C-4A2C-BAB9-CF4F8031950C}");

}  // namespace vlcallback
