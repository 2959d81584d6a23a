#pragma once

#include <cstdint>

namespace web {

// The session objects living on the calling thread. When the last one goes, the thread's resource object
// is released.
void registerInstance();
void unregisterInstance();
int32_t instanceCount();

}  // namespace web
