#pragma once

#include "com/dispatch.h"

namespace repository {

// VlTimer.Timer: started and released with the other services; it has no members.
class Timer final : public com::AutomationObject<Timer> {
public:
    static const com::DispatchTable& dispatchTable();
};

}  // namespace repository
