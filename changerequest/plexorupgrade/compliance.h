#pragma once

#include "com/dispatch.h"

namespace plexorupgrade {

// Entry::TestDVDatabaseCompliance: False when the package "Repository" is below revision 0.2
// or "Veltra" below 1.3, the revision read as a number (a text that is none reads 0); True
// also when neither is installed.
bool testDVDatabaseCompliance(const com::Ptr<com::Dispatchable>& session);

}  // namespace plexorupgrade
