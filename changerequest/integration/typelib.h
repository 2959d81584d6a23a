#pragma once

#include "classids.h"

#include <cstdint>

// The enumerations of the library's type library.
namespace plexorintegration {

// enumPlexorIntegrationReturns.
enum class Returns : int32_t { Empty = 0, OK = 1, Cancel = 2, Error = 3 };
// enumPlexorIntegrationRefreshReturn.
enum class RefreshReturn : int32_t { Error = -1, None = 0, YLReq = 1, DVReq = 2, Both = 3 };
// enumGetProperties.
enum class PropertiesResult : int32_t { Empty = 0, OK = 1, Error = 2, Removed = 3 };

}  // namespace plexorintegration
