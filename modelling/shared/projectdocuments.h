#pragma once

#include "com/latebound.h"

#include <QString>

namespace modelling {

// The project's document of that GUID; Nothing when there is none. A look-up that fails (the
// database, the project closed, the desktop gone) raises its error.
com::LateBound documentByGuid(const com::LateBound& project, const QString& guid);
// The project's requirement of that GUID; Nothing when there is none. A failure raises.
com::LateBound requirementByGuid(const com::LateBound& project, const QString& guid);
// Whether the project's logged-in user may read documents of the document's type.
bool mayReadDocument(const com::LateBound& project, const com::LateBound& document);

}  // namespace modelling
