#pragma once

#include "com/latebound.h"

namespace web {

// The resource-text object shared by the session objects of the calling thread: started and bound to
// "VlWebComRes.dll" (set "VlWebServices") on first use, and again once it reports itself uninitialised.
// A failure to start or bind it reaches the caller.
com::LateBound resourceObject();
// Replaces the thread's object (Nothing releases it).
void setResourceObject(com::LateBound object);

}  // namespace web
