/*
 * Names the class identifiers as compile-time constants, which being inline can be included in
 * many sources and still be one object each. Clients find a class by its identifier, so changing a
 * value cuts off those that hold the old one.
 */
#pragma once

#include "com/guid.h"

namespace repository {

// Class identifiers of the general services, chosen once.
inline constexpr com::Guid kClsidFiles = com::Guid::literal("{F0DF05E9-B3F5-4785-BD92-1C4EE6B17139}");
// Identifiers must differ from each other; a new class needs a newly generated one.
inline constexpr com::Guid kClsidBuffer = com::Guid::literal("{3EF608BC-6DA4-4275-BBDC-0256B366BFEC}");
inline constexpr com::Guid kClsidVeltraTools = com::Guid::literal("{720F6F60-28C1-4376-9F06-247A01BB451A}");
inline constexpr com::Guid kClsidTypedValue = com::Guid::literal("{5E0A4B71-2C3D-4F6A-8B19-7D2C4E6F1A36}");
inline constexpr com::Guid kClsidRestricted = com::Guid::literal("{B298E4EA-DCEC-4199-BBD5-DC2D77EC9964}");
inline constexpr com::Guid kClsidRegUtil = com::Guid::literal("{DD516DBB-3832-4FD4-9320-57948981E5B7}");
inline constexpr com::Guid kClsidRegValue = com::Guid::literal("{2094F212-F48F-43DC-BB59-50C4605DDC30}");
inline constexpr com::Guid kClsidGeneral = com::Guid::literal("{03EB3237-2AC3-4EBD-8897-27E119B2CDB3}");
inline constexpr com::Guid kClsidConversion = com::Guid::literal("{68ADD764-861D-4983-AFEE-AE5D47E85F86}");

}  // namespace repository
