/*
 * Reduces a project's database to one of three numbers for automation callers. A scripted state,
 * if one is waiting, is returned before the project file is even read.
 */
#include "repository/project/databaseupgrade.h"

#include "repository/database/database.h"
#include "repository/database/errors.h"
#include "repository/database/schemamanager.h"
#include "repository/project/projectfile.h"

namespace repository {

int32_t DatabaseUpgrade::getDatabaseState(const QString& projectFilePath) const {
    int32_t scripted = 0;
    if (scriptedStates().takeNext(scripted))
        return scripted;
    try {
        const auto database = Database::open(readProjectFile(projectFilePath).database);
        switch (schema::state(*database)) {
        case schema::DatabaseState::Ready:
            return kReady;
        case schema::DatabaseState::TablesMissing:
            return kTablesMissing;
        case schema::DatabaseState::CannotOpen:
            break;
        }
    } catch (const DbError&) {
    }
    // Reached both from CannotOpen and from a DbError, so an unreadable project file and an
    // unreachable database give the caller the same 99 instead of an exception.
    return kCannotOpen;
}

const com::DispatchTable& DatabaseUpgrade::dispatchTable() {
    static const auto table = com::DispatchTable::of<DatabaseUpgrade>(QStringLiteral("Upgrade"))
        .method("GetDatabaseState", &DatabaseUpgrade::getDatabaseState);
    return table;
}

ScriptedResults& DatabaseUpgrade::scriptedStates() {
    static ScriptedResults states;
    return states;
}

}  // namespace repository
