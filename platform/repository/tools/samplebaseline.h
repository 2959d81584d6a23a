#pragma once

// The sample's baseline folder: a whole project baseline of Sample.vls written by the baseline
// component (VlBaseComp.BaseCompApplication's CreateBaseLine, through the export engine), the
// folder a project is made from by the create-project-from-baseline program.

#include <QString>

namespace vlsample {

inline constexpr const char* kBaselineLocation = "Baselines";
inline constexpr const char* kBaselineLabel = "Release 1";

// Writes the baseline of `projectFile` (opened as "admin") into <folder>/Baselines/Release 1,
// replacing one written there before, after giving each of the project's documents that has no
// file a small one; answers that folder. Raises a com::Error naming what
// failed, also when the baseline component or the export engine is not registered.
QString writeSampleBaseline(const QString& folder, const QString& projectFile);

}  // namespace vlsample
