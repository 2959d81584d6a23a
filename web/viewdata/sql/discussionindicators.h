#pragma once

#include "outside/outside.h"

#include "com/variant.h"
#include "scripting/dictionary.h"

namespace vlipos {

// Which of the keys (a comma-separated text or an array) have a discussion with status 1,
// keyed by their decimal text; one statement whatever the number of keys, the keys bound as one list.
com::Ptr<scripting::Dictionary> buildDisussionIndicatorList(const com::Variant& keys, const Outside& dataServices);

}  // namespace vlipos
