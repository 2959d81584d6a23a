#pragma once

#include <QString>

#include <cstdint>

namespace dovrel {

// The tracker's error numbers callers branch on.
namespace dverr {
inline constexpr int32_t RecordMissing = 18028;      // no record of that type with that display name
inline constexpr int32_t NumberMissing = 19002;      // no record with that dbid
inline constexpr int32_t RecordTypeUnknown = 13042;
inline constexpr int32_t NotOpenable = 14094;        // the record cannot be opened in the requested state
inline constexpr int32_t ExistsWithoutObject = 14137;
inline constexpr int32_t DatabaseFailure = 14012;
inline constexpr int32_t CommitRefused = 14089;      // changed by another session since it was read
inline constexpr int32_t ListValue = 18005;
inline constexpr int32_t Failure = 22015;
inline constexpr int32_t LogonFailed = int32_t(0x80004005);  // E_FAIL
inline constexpr int32_t NotInstalled = int32_t(0x80070002);
}  // namespace dverr

inline const QString kSource = QStringLiteral("Dovrel");

[[noreturn]] void raise(int32_t number, const QString& description);

}  // namespace dovrel
