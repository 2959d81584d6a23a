#pragma once

#include "repository/generalservices/serviceobject.h"

namespace repository {

// VlTimer.Timer: started and released with the other services; it has no members.
class Timer final : public ServiceObject<Timer> {
public:
    static constexpr const char16_t* kProgId = u"VlTimer.Timer";

    static const com::DispatchTable& dispatchTable();
};

}  // namespace repository
