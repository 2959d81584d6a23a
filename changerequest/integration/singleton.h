#pragma once

#include "com/object.h"

namespace plexorintegration {

class Integration;

// The process's current Integration: empty when the library is loaded, filled by the first
// GetUniqueInstance, emptied when the Integration's tool count returns to 0.
namespace singleton {

com::Ptr<Integration> getInstance();
void releaseInstance();
bool isHolding();

}  // namespace singleton
}  // namespace plexorintegration
