#pragma once

#include "com/dispatch.h"
#include "repository/project/scriptedresults.h"

#include <QString>

#include <cstdint>

namespace repository {

// VlDbUpgradeWiz.Upgrade: the state of a project's database schema, read without changing it.
// GetDatabaseState(project file) answers 0 when every table is there at the current version,
// 4 when tables are missing or the version is older, 99 when the project file or its database
// cannot be opened.
class DatabaseUpgrade final : public com::AutomationObject<DatabaseUpgrade> {
public:
    static constexpr int32_t kReady = 0;
    static constexpr int32_t kTablesMissing = 4;
    static constexpr int32_t kCannotOpen = 99;

    int32_t getDatabaseState(const QString& projectFilePath) const;

    // States a test scripts for the process (5, say, which the schema never gives), given
    // before the reading, one a call.
    static ScriptedResults& scriptedStates();

    static const com::DispatchTable& dispatchTable();
};

}  // namespace repository
