#pragma once

#include "com/guid.h"

namespace repository {

// Class identifiers of the project set-up services (our own; callers create them by ProgID).
inline constexpr com::Guid kClsidDatabaseUpgrade = com::Guid::literal("{6B0C3E61-2F4A-4C1B-9D57-1E2A7F80C201}");
inline constexpr com::Guid kClsidDatastoreServices = com::Guid::literal("{6B0C3E61-2F4A-4C1B-9D57-1E2A7F80C202}");

}  // namespace repository
