#pragma once

#include "com/latebound.h"
#include "com/variant.h"

#include <cstdint>
#include <optional>

namespace modelling {

// The picker of that class, unshown, through the project's GUI gateway (the dialog broker);
// Nothing when the gateway gives none. The gateway's failures reach the caller.
com::LateBound unshownPicker(const com::LateBound& project, const char* progId);
// The picker's first chosen key, element (0, 0) of its n x 1 array; none when nothing was chosen.
std::optional<int32_t> firstChosenKey(const com::Variant& keys);
// The project's server information asked `question` ("OKToWrite", "OKToCreate") about the
// logged-in user's rights on a type, which the project's `permissionsMember` gives for its key.
bool permitted(const com::LateBound& project, const char* question, const char* permissionsMember,
               const com::Variant& typeKey);

}  // namespace modelling
