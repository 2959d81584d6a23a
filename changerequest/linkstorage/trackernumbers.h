#pragma once

#include <cstdint>

// The tracker's error numbers the link storage branches on.
namespace plexorlinkstorage::tracker {

inline constexpr int32_t kNumberMissing = 19002;   // no record of that number
inline constexpr int32_t kRecordMissing = 18028;   // no record of that display name
inline constexpr int32_t kIgnoredOnCreate = 18005;
inline constexpr int32_t kDatabaseFailure = 14012;
inline constexpr int32_t kNotOpenable = 14094;     // no action that changes records, or locked
inline constexpr int32_t kCommitRefused = 14089;   // committed by another session since read
inline constexpr int32_t kWithoutObject = 14137;   // exists, but no record object
inline constexpr int32_t kUnknownType = 13042;
inline constexpr int32_t kRecordError = 5103;

}  // namespace plexorlinkstorage::tracker
