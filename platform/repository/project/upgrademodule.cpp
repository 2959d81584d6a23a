// The component library "VlDbUpgradeWiz": the class VlDbUpgradeWiz.Upgrade, created by ProgID.
#include "repository/project/classids.h"
#include "repository/project/databaseupgrade.h"

#include "com/module.h"

COM_MODULE(VlDbUpgradeWiz,
    COM_CLASS("VlDbUpgradeWiz.Upgrade", repository::DatabaseUpgrade, repository::kClsidDatabaseUpgrade, "Database schema state"))
