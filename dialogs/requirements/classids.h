#pragma once

// Identifiers of the requirement dialog component's classes.

#include "vlguiservices/classids.h"

namespace vlrequirementgui {

inline constexpr com::Guid kClsidApplication = vlguiservices::kClsidRequirementApplication;
inline constexpr const char16_t* kProgIdApplication = vlguiservices::kProgIdRequirementApplication;

// The component's name and resource library, as the resource object binds them.
inline constexpr const char16_t* kComponentName = u"VlRequirementGUI";
inline constexpr const char16_t* kResourceLibrary = u"VlRequirementRes.dll";

// ClassID of the entry object, the dialog classes and the attribute lists.
inline constexpr int32_t kClassIdApplication = 101;
inline constexpr int32_t kClassIdDialog = 502;
inline constexpr int32_t kClassIdAttributeList = 501;

}  // namespace vlrequirementgui
