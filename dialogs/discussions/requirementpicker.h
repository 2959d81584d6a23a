#pragma once

#include "utilities/latebound.h"

#include <cstdint>
#include <vector>

#include <QString>

namespace vldiscussiongui {

// The requirement picker of the requirement component as the component's windows use it, and
// the requirements of the keys it gives.

// At most this many keys go into one requirement key query.
inline constexpr int kKeysPerRequirementQuery = 254;

// The picker for the project, unshown, from the object model's GUI display method (the broker).
dialogs::LateBound openRequirementPicker(const dialogs::LateBound& project);
// "Requirement.Criteria(-1 in k1,k2,...)".
QString requirementKeyQuery(const std::vector<int32_t>& keys);
// The project's requirements of the keys, in the order of the queries (chunks of
// kKeysPerRequirementQuery keys); keys that find nothing are left out.
std::vector<dialogs::LateBound> requirementsOfKeys(const dialogs::LateBound& project, const std::vector<int32_t>& keys);

}  // namespace vldiscussiongui
