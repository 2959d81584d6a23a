#pragma once

// The requirements a query of the project database names: its "RequirementID" rows run through
// the project's data services and fetched with one GetRequirements for the whole key list.

#include "com/latebound.h"

#include <QString>

namespace modelling {

// The requirements of the keys the statement's rows give; Nothing when it gives no row.
com::LateBound requirementsOfQuery(const com::LateBound& project, const QString& statement);

}  // namespace modelling
