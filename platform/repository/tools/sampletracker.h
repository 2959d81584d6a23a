#pragma once

// The sample's change-request tracker: a tracker database "CQ" (CQ.db beside the sample, in the
// database set "Sample", with the super user "admin"), the administration project Sample.adm that
// ties Sample.vls to it, and Sample.vls's data-source text naming that administration project.

#include "repository/sample/sampleproject.h"

#include <QString>

namespace vlsample {

inline constexpr const char* kTrackerSet = "Sample";
inline constexpr const char* kTrackerDatabase = "CQ";
inline constexpr const char* kTrackerUser = "admin";
inline constexpr const char* kAdminProjectName = "Sample Administration";
// The tracker user's password is this variable's value, else kDefaultTrackerPassword.
inline constexpr const char* kTrackerPasswordVariable = "VL_TRACKER_PASSWORD";
inline constexpr const char* kDefaultTrackerPassword = "tracker";

struct SampleTracker {
    QString database;      // <folder>/CQ.db
    QString adminProject;  // <folder>/Sample.adm
};

// Writes the tracker of the sample in `folder` (replacing one written there before) and registers
// its database in the set. Raises a com::Error naming what failed.
SampleTracker writeSampleTracker(const QString& folder, const repository::sample::SampleFiles& files);

}  // namespace vlsample
