#pragma once

// The type library of VlWebServices: its classes and interfaces.

#include "com/guid.h"

namespace vlwebservices {

inline constexpr com::Guid kClsidApplication = com::Guid::literal("{8588A929-36DB-437E-B5B9-56231392FE27}");
inline constexpr com::Guid kIidApplication = com::Guid::literal("{2CA2A8D9-1C34-4A9D-B3D5-9B386A600AFC}");
inline constexpr com::Guid kClsidCatalog = com::Guid::literal("{6E540DF1-4C08-45D5-B06C-5C0948683183}");
inline constexpr com::Guid kIidCatalog = com::Guid::literal("{0C0B7498-B2AC-413B-ADA0-A7EE72C8EEFC}");

// The repository API's Application interface, the one setYLX accepts.
inline constexpr com::Guid kIidRepositoryApplication = com::Guid::literal("{8958F683-D304-4286-BAA6-03E3E37BD491}");

inline constexpr int32_t kResNoApplication = 10013;
inline constexpr int32_t kResNoCatalog = 10015;
inline constexpr int32_t kResNoProjectFile = 10016;

}  // namespace vlwebservices
