#pragma once

#include "com/latebound.h"

#include <QString>

namespace plexorintegration {

// The project's requirement with that GUID (GetRequirement by GUID, 2, 0), or Nothing when the
// project has none.
com::LateBound requirementByGuid(const com::LateBound& project, const QString& guid);

}  // namespace plexorintegration
