#pragma once

#include "identity.h"

#include "com/dispatch.h"

namespace plexorintegration {

class Integration;

// "PlexorIntegration.Connector": how every caller enters the engine.
class Connector final : public com::AutomationObject<Connector>, public common::IdentityProperties {
public:
    Connector();

    // The process's current Integration, made on first use; a failure to make it reaches the
    // caller unchanged.
    com::Ptr<Integration> getUniqueInstance();

    static const com::DispatchTable& dispatchTable();
};

}  // namespace plexorintegration
