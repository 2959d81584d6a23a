#pragma once

#include "com/guid.h"

namespace repository {

// Class identifiers of the small product components, chosen once (the template manager's is
// the product's own).
inline constexpr com::Guid kClsidTemplateManager = com::Guid::literal("{2EFAD9A5-B66B-4499-8AEF-9ED7C44420BC}");
inline constexpr com::Guid kClsidPkgVersion = com::Guid::literal("{52DF65BD-9863-4DD8-92E9-EBFD02669543}");
inline constexpr com::Guid kClsidTimer = com::Guid::literal("{74EB77BF-AABE-46EA-8371-85BACD8E8608}");
inline constexpr com::Guid kClsidObjectFactory = com::Guid::literal("{126B24A8-3CB4-447D-809F-873BC6298C3E}");

}  // namespace repository
