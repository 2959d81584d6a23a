#pragma once

#include <QString>

namespace repository::sample {

// The sample pair built in `folder` with the main project as a desktop-database project, as
// the database converter expects one: its link file names the desktop driver
// ("Microsoft Access Driver (*.mdb)") and its database is "<link file base>.mdb" beside the link
// file (a project SQLite file). Beside it, install/bin/veltradb.mda: the converter's workgroup
// file with the account kWorkgroupUser and the sample password kWorkgroupPassword. Returns the
// project file's path.
inline constexpr const char* kAccessProjectName = "Access";
inline constexpr const char* kWorkgroupUser = "veltra admin";
inline constexpr const char* kWorkgroupPassword = "sample workgroup";
QString buildAccessProject(const QString& folder, bool replace);

}  // namespace repository::sample
