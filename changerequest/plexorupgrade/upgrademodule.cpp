/*
 * Supplies the upgrade's texts and errors from one shared resource object: text() looks a message
 * up in it and raiseOwn() assembles an error from it.
 */
#include "upgrademodule.h"

#include "resourcemodule.h"

#include "com/error.h"
#include "win/process.h"

namespace plexorupgrade {

com::Ptr<com::Dispatchable> UpgradeModule::resource() {
    // Built on the first call, so the folder is looked up once and later calls share the module.
    static common::ResourceModule module(win::applicationFolder(), QStringLiteral("PlexorUpgradeRes.dll"),
                                         QStringLiteral("PlexorUpgrade"));
    return module.get();
}

QString text(int32_t id) { return common::resourceText(UpgradeModule::resource(), id); }

QString source(const char* unit, const char* member) {
    return QStringLiteral("PlexorUpgrade.") + QLatin1String(unit) + QLatin1Char('.') + QLatin1String(member);
}

void raiseOwn(const char* unit, const char* member, int32_t id, const QString& information) {
    Error error;
    error.assemble(UpgradeModule::resource(), source(unit, member), 1, id, information, QString(), QString(), true);
    error.raise();
    // Leaving by an exception keeps the [[noreturn]] promise of the declaration.
    throw com::Error(error.number(), error.source(), error.description());
}

}  // namespace plexorupgrade
