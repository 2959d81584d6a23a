#pragma once

#include "vlguiservices/classids.h"

namespace vldiscussiongui {

// The creatable class of VlDiscussionGUI.
inline constexpr com::Guid kClsidApplication = vlguiservices::kClsidDiscussionApplication;
inline constexpr const char16_t* kProgIdApplication = vlguiservices::kProgIdDiscussionApplication;

}  // namespace vldiscussiongui
