#pragma once

#include "com/dispatch.h"

#include <QString>

#include <cstdint>

namespace web {

// The plain error number of an outside object that cannot be created.
inline constexpr int32_t kErrServiceStart = 1000;

// "Unable to start service <file name, or the identifier> [on machine <server>]." and, on a line of its own,
// the reason when there is one.
QString serviceStartText(const QString& progId, const QString& server, const QString& fileName, const QString& reason);

// The object of progId made in this process, or null with `reason`: `remoteReason` when the
// caller names another machine (`remote`), else the creation's error.
com::Ptr<com::Dispatchable> createHere(const QString& progId, bool remote, const QString& remoteReason, QString& reason);

// Creates an outside object by programmatic identifier; raises 1000 (source
// "VlWebServices.modMain.startService") with serviceStartText. Objects are created on this machine only:
// a non-empty server creates nothing.
com::Ptr<com::Dispatchable> startService(const QString& progId, const QString& server, const QString& fileName);

}  // namespace web
