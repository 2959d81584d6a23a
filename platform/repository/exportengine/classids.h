/*
 * Fixes the GUIDs by which COM callers create the engine's classes and ask for their interfaces.
 * The values are a binary contract: a changed digit compiles, but callers built with the old value
 * no longer find the class or interface.
 */
#pragma once

#include "com/guid.h"

namespace repository {

// Class identifiers of the export engine, as its callers create the classes.
inline constexpr com::Guid kClsidProjectSource = com::Guid::literal("{610229A7-ACF5-4916-A880-FD7ADE01655B}");
// Differs from the next name by a single "s"; both are com::Guid, so the compiler does not catch a
// mix-up.
inline constexpr com::Guid kClsidExportRequests = com::Guid::literal("{C5017368-2546-4903-9386-851A8CFE1895}");
inline constexpr com::Guid kClsidExportRequest = com::Guid::literal("{11B91D37-2855-40BB-8563-8D750B8B2C58}");
inline constexpr com::Guid kClsidElementSource = com::Guid::literal("{5D114C3F-78BA-49FC-BCA6-462966A1052E}");
inline constexpr com::Guid kClsidExportOptions = com::Guid::literal("{2CE3BADE-BD3E-4669-8242-8B54F7F0F125}");
// Has no interface identifier of the same name below, unlike the other classes here.
inline constexpr com::Guid kClsidViewPropertyTools = com::Guid::literal("{30403994-1DE5-4CB6-BDF4-9C5152921E0B}");

// Interfaces callers name.
inline constexpr com::Guid kIidProjectSource = com::Guid::literal("{4CAB9C72-2CFD-4A57-8007-7F8C36B89377}");
inline constexpr com::Guid kIidExportRequests = com::Guid::literal("{4317EAE7-FEDD-4E6E-B0AF-BBD16E388406}");
inline constexpr com::Guid kIidExportRequest = com::Guid::literal("{162D9279-DDB5-4F25-A93C-3FF69D5533AE}");
inline constexpr com::Guid kIidElementSource = com::Guid::literal("{4F73E253-EFA3-44FC-B576-10F846BA7073}");
inline constexpr com::Guid kIidExportOptions = com::Guid::literal("{CEA9C66E-D591-46C9-9DE7-39F3951906C6}");

}  // namespace repository
