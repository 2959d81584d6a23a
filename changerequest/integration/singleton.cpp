/*
 * Keeps one shared Integration in a function-local static, made by the first getInstance after
 * start or after a release; releasing drops only this reference, so other holders keep the object.
 */
#include "singleton.h"

#include "integration.h"
#include "integrationmodule.h"

namespace plexorintegration::singleton {

namespace {

com::Ptr<Integration>& holder() {
    static com::Ptr<Integration> held;
    return held;
}

}  // namespace

com::Ptr<Integration> getInstance() {
    IntegrationModule::requireMainThread();
    if (!holder())
        holder() = com::makeObject<Integration>();
    return holder();
}

void releaseInstance() { holder() = {}; }

bool isHolding() { return bool(holder()); }

}  // namespace plexorintegration::singleton
