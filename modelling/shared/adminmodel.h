#pragma once

#include "com/latebound.h"

#include <QString>

namespace modelling {

// The model name the administration server records for the project: its data-source link split
// into folder and project (or an ".rsp" file named whole), the administration project's first
// item; "" when there is none or on an error, which the add-ins' log names.
QString modelOfProject(const com::LateBound& project);

}  // namespace modelling
