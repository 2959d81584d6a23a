#pragma once

#include "modelling/shared/pathmatcher.h"

namespace calderaddin {

using PathMatcher = modelling::PathMatcher;

}  // namespace calderaddin
