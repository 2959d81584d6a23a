#pragma once

#include "scripting/dictionary.h"

#include <cstdint>

namespace vlipos {

class ViewBuilderData;

// The row (1) or column (other) requirement records grouped into project records, keyed by
// project key in the order met; completes each requirement record with its project's prefix,
// GUID and, for related and submitted ones, location.
com::Ptr<scripting::Dictionary> buildReqsByProjectList(ViewBuilderData& data, int32_t queryLocation);

}  // namespace vlipos
