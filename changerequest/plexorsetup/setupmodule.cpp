#include "setupmodule.h"

#include "resourcemodule.h"

#include "win/process.h"

namespace plexorsetup {

com::Ptr<com::Dispatchable> SetupModule::resource() {
    static common::ResourceModule module(win::applicationFolder(), QStringLiteral("PlexorSetupRes.dll"), QStringLiteral("PlexorSetup"));
    return module.get();
}

QString text(int32_t id) { return common::resourceText(SetupModule::resource(), id); }

void raiseOwn(const QString& source, int32_t id, const QString& information) {
    Error error;
    error.assemble(SetupModule::resource(), source, 1, id, information, QString(), QString(), true);
    error.raise();
    throw com::Error(error.number(), error.source(), error.description());
}

QString closingPrompt() { return text(5008) + QStringLiteral("\r\n"); }

}  // namespace plexorsetup
