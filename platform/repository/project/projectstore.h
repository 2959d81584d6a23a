#pragma once

#include "repository/database/database.h"
#include "repository/project/newproject.h"
#include "repository/project/projectfile.h"

#include <memory>
#include <optional>

namespace repository {

// A project opened from its project file: the files' content and its database.
struct OpenedProject {
    ProjectFileInfo file;
    std::shared_ptr<Database> database;
};

// Opens the project of a ".vls" file: reads both files, opens the database (bringing an older
// schema up to date) and checks that it holds the project's key. Throws DbError
// kProjectCannotBeOpened naming the file and the reason (the engine's message, never a
// password) for a missing or unreadable file, a database that cannot be opened, or a key the
// database does not hold.
OpenedProject openProject(const QString& projectFilePath);

// Creates an empty project: the database (a SQLite file beside the project file unless
// `database` names another, or a PostgreSQL schema), its schema when it has none, the
// project's rows (newproject.h), and the two files. Nothing of the project is left behind
// when a step fails.
OpenedProject createProject(const QString& projectFilePath, const NewProject& project,
                            std::optional<ConnectionSettings> database = std::nullopt);

}  // namespace repository
