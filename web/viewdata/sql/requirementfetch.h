#pragma once

#include "outside/outside.h"

#include <cstdint>

namespace vlipos {

class IPOS;
class ViewBuilderData;

// The project's requirements of a comma-separated key list (criteria kind 12), refreshed when the build's flags ask.
Outside getYLXRequirements(const Outside& project, const com::Variant& criteria, int32_t weight, ViewBuilderData& data,
                           bool reserved = false);
// Sweeps the project's requirement bucket (flag 1) or else the collection (flag 2).
void cleanupYLXRequirements(IPOS* ipos, const Outside& requirements, int32_t flags);

}  // namespace vlipos
