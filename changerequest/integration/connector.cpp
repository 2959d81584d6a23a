/*
 * Gives automation callers the shared Integration through one method, which passes the request on
 * to singleton::getInstance.
 */
#include "connector.h"

#include "identities.h"
#include "integration.h"
#include "integrationmodule.h"
#include "main.h"
#include "singleton.h"

namespace plexorintegration {

Connector::Connector() : IdentityProperties(kConnectorIdentity, IntegrationModule::folder()) {
    // A start-up failure is reported under this class and member name; the instance is numbered
    // only once runMain has succeeded.
    guarded("Connector", "Class_Initialize", [] {
        runMain();
        IntegrationModule::nextInstanceNumber();
    });
}

com::Ptr<Integration> Connector::getUniqueInstance() { return singleton::getInstance(); }

const com::DispatchTable& Connector::dispatchTable() {
    static auto table = [] {
        auto builder = com::DispatchTable::of<Connector>(QStringLiteral("Connector"))
                           .method("GetUniqueInstance", &Connector::getUniqueInstance);
        common::addIdentityProperties(builder);
        return builder;
    }();
    return table;
}

}  // namespace plexorintegration
