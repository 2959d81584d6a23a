#pragma once

#include "repository/sample/modellinks.h"
#include "repository/sample/samplebuilder.h"

#include "repository/database/connectionsettings.h"

#include <optional>

namespace repository::sample {

struct SampleFiles {
    QString mainProjectFile;     // <folder>/Sample.vls
    QString partnerProjectFile;  // <folder>/Partner.vls
    SampleSet set;
    std::vector<LinkedRequirement> linked;  // one for each model link
};

// Builds the sample pair of projects with their project files in `folder`: on SQLite, databases
// Sample.vldb and Partner.vldb beside the project files; on PostgreSQL (`server`, whose schema
// names the main project's schema, "vlsample" when empty), that schema and "<schema>_partner".
// Refuses a folder that holds the sample's files already unless `replace` is set. The sample is
// built aside (the files in the folder kBuildFolderName inside `folder`, the PostgreSQL schemas
// under names ending in "_vlbuild") and takes the place of an earlier one only when complete, so
// an interrupted build leaves the earlier sample as it was; the next build removes what an
// interrupted one left. One build at a time per folder (a lock file beside the sample).
inline constexpr const char* kBuildFolderName = ".vlsample-build";
// With `modelLinks` the main project is also tied to those model elements (linkModelElements)
// before the sample moves into place.
SampleFiles buildSampleProject(const QString& folder, const SampleOptions& options = {},
                               std::optional<ConnectionSettings> server = std::nullopt, bool replace = false,
                               const std::vector<ModelLink>& modelLinks = {});

}  // namespace repository::sample
