#include "setupmodule.h"

#include "resourcemodule.h"

#include "win/process.h"

namespace plexorsetup {

com::Ptr<com::Dispatchable> SetupModule::resource() {
    static common::ResourceModule module(win::applicationFolder(), QStringLiteral("PlexorSetupRes.dll"), QStringLiteral("PlexorSetup"));
    return module.get();
}

QString text(int32_t id) { return common::resourceText(SetupModule::resource(), id); }

}  // namespace plexorsetup
