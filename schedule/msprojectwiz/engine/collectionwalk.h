#pragma once

#include "com/latebound.h"
#include "com/variant.h"

#include <vector>

namespace msprojectwiz {

// The members of a late-bound collection, in its order (For Each): what its _NewEnum
// enumerator hands out, or the values of the array it answers.
std::vector<com::Variant> membersOf(const com::LateBound& collection);

}  // namespace msprojectwiz
