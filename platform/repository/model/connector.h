#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"

namespace repository {

class Application;
class ServerInformation;

// Veltra40.connector: hands out the process's running application, or a new one when none runs
// (callers take a new one after an application ended with 0x80040800).
class Connector final : public ModelObject<Connector, IConnector> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.connector";
    static constexpr int32_t kClassId = 24;

    // Application(create): the running application; a new one when none runs and `create` is
    // True (Nothing otherwise). The argument comes by reference and is not changed.
    com::Ptr<Application> application(const com::Variant& create) const;
    bool isServerOpen() const;
    com::Ptr<ServerInformation> serverInformation() const;

    static const com::DispatchTable& dispatchTable();
};

}  // namespace repository
