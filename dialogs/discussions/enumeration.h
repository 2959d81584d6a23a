#pragma once

#include "utilities/latebound.h"

#include <vector>

namespace vldiscussiongui {

// The members of an object-model collection in its order, as For Each walks it (_NewEnum).
std::vector<dialogs::LateBound> membersOf(const dialogs::LateBound& collection);

}  // namespace vldiscussiongui
