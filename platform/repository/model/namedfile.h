#pragma once

#include "win/filelock.h"

namespace repository {

// True while `file`'s descriptor is still the file its path names (another process may have
// removed the path between its creation and its lock).
bool stillNamed(const win::ExclusiveFile& file);

}  // namespace repository
