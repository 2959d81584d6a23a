#pragma once

#include "com/latebound.h"

#include <cstdint>

namespace msprojectwiz::mdlMain {

// Indents or outdents the task (with its subtasks) until it stands at `level`. Stops where the
// outline refuses a step (the level does not change), so a level the task cannot take ends the
// walk instead of repeating it. Failures run the connection check.
void SetIOutlineLevel(const com::LateBound& task, int32_t level);

}  // namespace msprojectwiz::mdlMain
