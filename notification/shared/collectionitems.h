#pragma once

#include "com/dispatch.h"

#include <vector>

namespace notification {

// The objects a collection's _NewEnum hands out (an enumerator or an array of
// the items), in its order; items that are no objects are left out.
std::vector<com::Ptr<com::Dispatchable>> collectionItems(com::Dispatchable& collection);

}  // namespace notification
