/*
 * Decides whether a project can be worked on, by comparing its project file with a database that
 * is already open. CheckProject first hands out a scripted result if one is waiting and otherwise
 * stores what examine returns. A DbError raised on the way becomes an answer instead of reaching
 * the caller.
 */
#include "repository/project/projectchecker.h"

#include "repository/database/database.h"
#include "repository/database/errors.h"
#include "repository/database/schemamanager.h"
#include "repository/dataservices/dataservices.h"
#include "repository/project/projectfile.h"

namespace repository {
namespace {

int32_t examine(const QString& projectFilePath, const DataServices* dataServices) {
    if (!dataServices || !dataServices->database())
        return ProjectChecker::kCannotOpen;
    Database& database = *dataServices->database();
    try {
        // Reading the project file also reads its link file, so a broken link file answers
        // kCannotOpen even though the open database is used.
        const ProjectFileInfo file = readProjectFile(projectFilePath);
        // The schema is judged before the query below, which needs the table VLPROJECTS to exist.
        switch (schema::state(database)) {
        case schema::DatabaseState::Ready:
            break;
        case schema::DatabaseState::TablesMissing:
            return ProjectChecker::kNeedsUpgrade;
        case schema::DatabaseState::CannotOpen:
            return ProjectChecker::kCannotOpen;
        }
        const bool holdsProject =
            database.scalar(QStringLiteral("SELECT ID FROM VLPROJECTS WHERE ID = ?"), {file.key}).isValid();
        return holdsProject ? ProjectChecker::kAccepted : ProjectChecker::kCannotOpen;
    } catch (const DbError&) {
        return ProjectChecker::kCannotOpen;
    }
}

}  // namespace

void ProjectChecker::CheckProject(const QString& projectFilePath, const DataServices* dataServices,
                                  int32_t& result) const {
    if (scriptedResults().takeNext(result))
        return;
    result = examine(projectFilePath, dataServices);
}

ScriptedResults& ProjectChecker::scriptedResults() {
    // One queue serves the whole process, so results left in it reach later callers too.
    static ScriptedResults results;
    return results;
}

}  // namespace repository
