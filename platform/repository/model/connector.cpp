/*
 * Finds the application already running in the process and creates one only where the caller's
 * argument allows it. Asking isServerOpen never starts one.
 */
#include "repository/model/connector.h"

#include "repository/model/application.h"
#include "repository/model/serverinformation.h"

namespace repository {

com::Ptr<Application> Connector::application(const com::Variant& create) const {
    if (com::Ptr<Application> running = Application::running())
        return running;
    // isMissing is tested first, so an omitted argument counts as True and is not converted; only
    // an explicit False gives Nothing.
    return create.isMissing() || create.toBool() ? com::makeObject<Application>() : com::Ptr<Application>();
}

bool Connector::isServerOpen() const {
    return bool(Application::running());
}

com::Ptr<ServerInformation> Connector::serverInformation() const {
    // Passing True means there is an application to ask, so reading this property starts one when
    // none runs.
    return application(com::Variant(true))->serverInformation();
}

// In the order of the bridged interface's slots; the members no slot names follow.
const com::DispatchTable& Connector::dispatchTable() {
    static const auto table = modelTable<Connector>()
        .get("IsServerOpen", &Connector::isServerOpen)
        .get("Application", &Connector::application)
        .get("ServerInformation", &Connector::serverInformation)
        .method("getApplication", &Connector::application);
    return table;
}

}  // namespace repository
