#pragma once

#include "com/variant.h"

#include <vector>

namespace repository {

// The collections the query definitions return: the run time's Collection of the items in
// order (Count, Item from 1, _NewEnum), which callers and the Java bridges walk as any other.
com::Variant queryCollection(const std::vector<com::Variant>& items);

}  // namespace repository
