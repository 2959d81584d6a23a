#pragma once

// The back link on a requirement: three hidden text attributes of its type (modelling::backlink,
// labels matched without letter case); empty values mean no link.
#include "modelling/shared/backlinkattrs.h"

namespace calderaddin {

namespace backlink = modelling::backlink;

// The kind written for a use case.
inline constexpr char kUseCaseType[] = "UseCase";

}  // namespace calderaddin
