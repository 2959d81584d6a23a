#pragma once

#include "repository/project/scriptedresults.h"

#include "com/dispatch.h"

#include <QString>

#include <cstdint>

namespace repository {

class ProjectFile;

// The product's database set-up dialog: the destination database of a project chosen on the
// engine pages. A SQLite file that is missing or empty is created with the project schema and
// its seed when the user presses OK (the only thing written); an existing file, like a
// PostgreSQL schema, must hold a current project schema already.
class DatabaseSetupDialog {
public:
    // The set-up could not run (also what a scripted result raises).
    static constexpr int32_t kSetupFailed = int32_t(0x8004426A);
    static constexpr int32_t kProjectDatabaseKind = 7;

    // Shows the dialog over the window `ownerHandle` (0: none). Answers the link file of the
    // chosen database, not saved, at the place the project file at `projectFileLocation` names
    // in "Database Link" (its own contents there but the connection, which names the new
    // database; no password), and sets `kind` to 7; Nothing on Cancel. Throws com::Error
    // kSetupFailed when a result is scripted, and the project file's error when it cannot be read.
    com::Ptr<ProjectFile> ChooseDatabase(qint32 ownerHandle, const QString& projectFileLocation, int32_t& kind, int32_t flags) const;

    // Error numbers a test scripts for the process: each makes one call fail with that number.
    static ScriptedResults& scriptedResults();
};

}  // namespace repository
