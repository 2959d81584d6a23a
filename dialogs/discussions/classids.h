#pragma once

#include "com/guid.h"

namespace vldiscussiongui {

// The creatable class of VlDiscussionGUI.
inline constexpr com::Guid kClsidApplication = com::Guid::literal("{8A4D2C10-5B3E-4F71-A6C2-0D1E5F7A9B40}");
inline constexpr const char16_t* kProgIdApplication = u"VlDiscussionGUI.Application";

}  // namespace vldiscussiongui
