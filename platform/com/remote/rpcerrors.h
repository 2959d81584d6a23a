#pragma once

#include "com/error.h"
#include "com/hresult.h"

namespace com::remote {

// Failures of calls between processes, besides RPC_E_DISCONNECTED and
// CO_E_SERVER_EXEC_FAILURE (hresult.h).
inline constexpr Hresult RPC_E_WRONG_THREAD = makeHresult(0x8001010E);
inline constexpr Hresult RPC_E_TIMEOUT = makeHresult(0x8001011F);
inline constexpr Hresult CO_E_SERVER_STOPPING = makeHresult(0x80080008);

// The failure of a call whose peer is gone (or that reaches an object the
// peer no longer serves).
Error disconnectedError();
// The failure of a new call whose peer process has already gone.
Error serverUnavailableError();

}  // namespace com::remote
