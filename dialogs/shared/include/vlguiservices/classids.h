/*
 * Gives the class ids and programmatic ids as compile-time constants, so that code naming a class
 * in different places can use the same values. The class ids share their text up to the last two
 * hex digits, which alone tell the classes apart. A changed value no longer matches entries
 * already registered under the former one.
 */
#pragma once

// Class identifiers and programmatic identifiers of the dialog deliverables,
// chosen once for the whole system.

#include "com/guid.h"

namespace vlguiservices {

// VlGUIServices (the broker program).
inline constexpr com::Guid kClsidGUIService = com::Guid::literal("{8A4D2C10-5B3E-4F71-A6C2-0D1E5F7A9B10}");
inline constexpr com::Guid kClsidDialog = com::Guid::literal("{8A4D2C10-5B3E-4F71-A6C2-0D1E5F7A9B11}");
inline constexpr const char16_t* kProgIdGUIService = u"VlGUIServices.GUIService";
inline constexpr const char16_t* kProgIdDialog = u"VlGUIServices.IDialog";

// VlDocumentGUI.
inline constexpr com::Guid kClsidDocumentApplication = com::Guid::literal("{8A4D2C10-5B3E-4F71-A6C2-0D1E5F7A9B20}");
inline constexpr const char16_t* kProgIdDocumentApplication = u"VlDocumentGUI.Application";

// VlPackagesGUI.
inline constexpr com::Guid kClsidPackagesApplication = com::Guid::literal("{8A4D2C10-5B3E-4F71-A6C2-0D1E5F7A9B30}");
inline constexpr const char16_t* kProgIdPackagesApplication = u"VlPackagesGUI.Application";

// VlRequirementGUI.
inline constexpr com::Guid kClsidRequirementApplication = com::Guid::literal("{8A4D2C10-5B3E-4F71-A6C2-0D1E5F7A9B40}");
inline constexpr const char16_t* kProgIdRequirementApplication = u"VlRequirementGUI.Application";
// Ends in 51, next to the discussion application's 50 rather than the requirement application's
// 40, so a new id must be compared with the whole list and not just with its own group.
inline constexpr com::Guid kClsidRequirementPicker = com::Guid::literal("{8A4D2C10-5B3E-4F71-A6C2-0D1E5F7A9B51}");
inline constexpr const char16_t* kProgIdRequirementPicker = u"VlRequirementGUI.ReqBrowser";

// VlDiscussionGUI.
inline constexpr com::Guid kClsidDiscussionApplication = com::Guid::literal("{8A4D2C10-5B3E-4F71-A6C2-0D1E5F7A9B50}");
inline constexpr const char16_t* kProgIdDiscussionApplication = u"VlDiscussionGUI.Application";

}  // namespace vlguiservices
