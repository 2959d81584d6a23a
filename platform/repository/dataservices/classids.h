#pragma once

#include "com/guid.h"

namespace repository {

// Class identifiers of the product services this layer provides (our own; callers create the
// classes by ProgID).
inline constexpr com::Guid kClsidDataServices = com::Guid::literal("{6B0C3E61-2F4A-4C1B-9D57-1E2A7F80C101}");
inline constexpr com::Guid kClsidResourceServices = com::Guid::literal("{6B0C3E61-2F4A-4C1B-9D57-1E2A7F80C102}");

}  // namespace repository
