#pragma once

// The type library of VlWebCreateProj.

#include "com/guid.h"

namespace vlwebcreateproj {

inline constexpr com::Guid kClsidVlWebCreateProjApp = com::Guid::literal("{730C34A8-3E16-4280-B466-B949C95FBFE6}");
inline constexpr com::Guid kIidVlWebCreateProjApp = com::Guid::literal("{6E34BBBC-5AD8-4060-B7E3-9782FA468353}");
// The repository product's template manager.
inline constexpr com::Guid kClsidTemplateManager = com::Guid::literal("{2EFAD9A5-B66B-4499-8AEF-9ED7C44420BC}");

}  // namespace vlwebcreateproj
