#pragma once

#include "com/variant.h"
#include "scripting/dictionary.h"

#include <cstdint>

namespace vlipos {

class ViewBuilderData;

// The identifiers of the base project's related projects that lie in its own database (Nothing without a state).
com::Ptr<scripting::Dictionary> buildInternalRelatedProjects(ViewBuilderData* data);
// The row (1) or column (2) base keys as derived keys, each mapped to itself (Nothing without a state).
com::Ptr<scripting::Dictionary> buildBaseKeysList(ViewBuilderData* data, int32_t queryLocation);
// The numbers above 0 of a one-dimensional array, keyed by their decimal text.
com::Ptr<scripting::Dictionary> CopySingleDimArrayOfLongsToKeyedCollection(const com::Variant& values);

}  // namespace vlipos
