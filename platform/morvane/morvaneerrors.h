#pragma once

// Errors the model services raise.

#include "com/error.h"

#include <QString>

#include <cstdint>

namespace morvane {

inline constexpr char kErrorSource[] = "Morvane.ModelServices";

inline constexpr int32_t kErrNotInWriteTransaction = com::objectError(0x1101);
inline constexpr int32_t kErrElementGone = com::objectError(0x1102);
inline constexpr int32_t kErrIndexOutOfRange = com::objectError(0x1103);
inline constexpr int32_t kErrUnknownMetaclass = com::objectError(0x1104);
inline constexpr int32_t kErrModelFile = com::objectError(0x1105);
inline constexpr int32_t kErrUnitNotModifiable = com::objectError(0x1106);
inline constexpr int32_t kErrNoSuchInterval = com::objectError(0x1107);
inline constexpr int32_t kErrNoTransaction = com::objectError(0x1108);

com::Error notInWriteTransaction();
com::Error elementGone(const QString& uniqueId);
com::Error indexOutOfRange(int index);
com::Error unknownMetaclass(int32_t id);
// A model or unit file that cannot be read or written: names the file and the reason.
com::Error modelFileError(const QString& path, const QString& reason);
com::Error unitNotModifiable(const QString& path);
com::Error modelHeldElsewhere(const QString& path);
com::Error noSuchInterval(int32_t id);
com::Error noTransaction();

}  // namespace morvane
