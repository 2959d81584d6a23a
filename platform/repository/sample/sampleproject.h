#pragma once

#include "repository/sample/samplebuilder.h"

#include "repository/database/connectionsettings.h"

#include <optional>

namespace repository::sample {

struct SampleFiles {
    QString mainProjectFile;     // <folder>/Sample.vls
    QString partnerProjectFile;  // <folder>/Partner.vls
    SampleSet set;
};

// Builds the sample pair of projects with their project files in `folder`: on SQLite, databases
// Sample.vldb and Partner.vldb beside the project files; on PostgreSQL (`server`, whose schema
// names the main project's schema, "vlsample" when empty), that schema and "<schema>_partner".
// Refuses a folder that holds the sample's files already unless `replace` is set, in which case
// the sample's own files (and schemas) are removed first.
SampleFiles buildSampleProject(const QString& folder, const SampleOptions& options = {},
                               std::optional<ConnectionSettings> server = std::nullopt, bool replace = false);

}  // namespace repository::sample
