/*
 * Fixes the class and interface ids of the integration's COM classes as compile-time constants.
 * They come in pairs, a kClsid for the class and a kIid for its interface, and both are part of
 * the contract with clients: a program or registration that holds an id finds the class only while
 * that id stays the same. As inline constants they have one definition however many sources
 * include them, and no two entries may share a value.
 */
#pragma once

#include "com/guid.h"

namespace plexorintegration {

inline constexpr com::Guid kClsidConnector = com::Guid::literal("{371B00C6-0196-4102-9B74-0F038E0DAA0B}");
inline constexpr com::Guid kIidConnector = com::Guid::literal("{7F97EDC6-EFFC-4B66-8136-3BC173D2AC71}");
inline constexpr com::Guid kClsidIntegration = com::Guid::literal("{C7CF23A4-7768-40B2-9382-55771C10380C}");
inline constexpr com::Guid kIidIntegration = com::Guid::literal("{95420A14-B5B3-46BF-A025-4D6ACEBCE29B}");
inline constexpr com::Guid kClsidYLLogonDlg = com::Guid::literal("{5C3E24F0-3552-47C4-8A1D-218EBDA5DA56}");
inline constexpr com::Guid kIidYLLogonDlg = com::Guid::literal("{C2D8D9CD-B1B6-4769-A287-CF1A96DE6DDD}");
inline constexpr com::Guid kClsidDovrelTool = com::Guid::literal("{42EBB04A-5E17-4249-9090-D37BCD7BD858}");
inline constexpr com::Guid kIidDovrelTool = com::Guid::literal("{5C930D47-3AD4-482A-9A65-1270D126A25D}");
inline constexpr com::Guid kClsidVeltraTool = com::Guid::literal("{34C95AD1-B16B-4AD4-90DE-12CCB5FA9C74}");
inline constexpr com::Guid kIidVeltraTool = com::Guid::literal("{ABA4F7E1-3E9D-4B74-96FA-258C22515F88}");
inline constexpr com::Guid kClsidSetup = com::Guid::literal("{6C54D217-8D1B-424E-9370-518782E6502D}");
inline constexpr com::Guid kIidSetup = com::Guid::literal("{E847FDF0-1C2A-4BA7-A70D-9B86576E0821}");
inline constexpr com::Guid kClsidRefreshTool = com::Guid::literal("{C1F36690-6B0D-4361-BF32-AE6CA8FF0361}");
inline constexpr com::Guid kIidRefreshTool = com::Guid::literal("{BF8B1049-5B08-467A-B557-D42B5824E5F9}");

}  // namespace plexorintegration
