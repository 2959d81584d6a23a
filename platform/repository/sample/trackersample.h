#pragma once

#include <QString>
#include <QStringList>

namespace repository::sample {

struct SampleFiles;

// The change-request side of the sample, for the integration's tools: a tracker database
// kTrackerDatabase of the database set kTrackerSet (a SQLite file in <folder>/tracker, registered
// in the user's database sets) with the super user kTrackerUser (password kTrackerPassword) and
// the repository user "admin" (empty password); the administration project kAdminProjectFile
// beside the sample, named by the main project's VIZU and by the tracker's record of it (active,
// no batch-refresh logon yet); three defects of that project; and the older form of links the
// upgrade turns into the current one: the administration project's repository projects, the
// "repoproject" record, old "Requirement" records naming FEAT1 and FEAT2 by their key, listed by
// the first defect and listing it back (the tracker keeps both sides of a link). The features get the integration's proxy attribute kProxyAttributeLabel.
inline constexpr const char* kTrackerSet = "SampleSet";
inline constexpr const char* kTrackerDatabase = "CQ";
inline constexpr const char* kTrackerUser = "alice";
inline constexpr const char* kTrackerPassword = "alice-tracker";
inline constexpr const char* kAdminProjectFile = "Sample.adm";
inline constexpr const char* kAdminProjectName = "Sample Administration";
inline constexpr const char* kProxyAttributeLabel = "Change-Request Proxy";

struct TrackerSample {
    QString adminProjectFile;
    QString trackerFile;
    QStringList defects;     // their IDs
    QStringList oldRecords;  // the old "Requirement" records' dbids
};
TrackerSample buildTrackerSample(const SampleFiles& files);

}  // namespace repository::sample
