#pragma once

#include "utilities/latebound.h"

#include "com/variant.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace vldiscussiongui {

// A comma list of requirement tags as a comma list of their keys, in the tags' order: each tag is
// looked up in the project (GetRequirement(tag, 2, 2, 0)); tags that find nothing are left out.
// The text after each comma is trimmed of blanks. A failure is reported and gives "".
QString resolveReqKeys(const QString& tags, const dialogs::LateBound& project);

// The first key of a comma list, as a 32-bit number; the rest of the list stays in `keys` (""
// after the last key). A piece that is not a number is reported; the result is then 0 and
// `keys` is left as it was.
int32_t takeFirstKey(QString& keys);

// A comma list of keys as a Variant holding a 0-based array of 32-bit numbers; an empty list
// gives one element holding 0.
com::Variant keyListToArray(const QString& keys);

// The keys a requirement picker returns in RequirementKeys: an (n x 1) array with the keys in
// its first dimension (element (k, 0)). Arrays laid out along the second dimension (1 x n) and
// one-dimensional arrays are read as well. Empty (nothing picked) gives no keys.
std::vector<int32_t> pickedRequirementKeys(const com::Variant& requirementKeys);

}  // namespace vldiscussiongui
