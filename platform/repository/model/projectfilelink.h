#pragma once

#include "repository/database/connectionsettings.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace repository {

// What the model needs from a ".vls" project file: the project's key in its database and how
// to reach that database. The file is an initialisation file:
//   [Project]
//   Key=1
//   [Database]
//   Connection=DRIVER=QSQLITE;DATABASE=project.db;PWD=
// Section and key names compare without regard to case. A relative SQLite database path is
// taken from the project file's folder. Passwords are never kept here (connectionsettings.h).
struct ProjectFileLink {
    QString path;  // the project file as given
    int32_t projectKey = 0;
    ConnectionSettings connection;

    // Nothing when the file is missing, unreadable or not a project file.
    static std::optional<ProjectFileLink> read(const QString& path);
    // Writes a project file (the fixtures and the sample builder use it).
    static void write(const QString& path, int32_t projectKey, const QString& connectionText);
};

}  // namespace repository
