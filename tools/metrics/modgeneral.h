#pragma once

#include "com/dispatch.h"

#include <QString>

#include <cstdint>

namespace metrics {

// modGeneral::GetFolderPath: the path up to and including its last separator (backslash, or
// slash as paths are written here); "" when it holds none.
QString GetFolderPath(const QString& path);
// modGeneral::IsProjectSecure: true without an application; otherwise the project file's
// "SecurityEnabled" property as the repository application reads it (failures reach the caller).
bool IsProjectSecure(com::Dispatchable* application, const QString& projectFile, int32_t mode);
// A query engine of the project's own process (the project's "QueryEngine"): the engine reads
// the project it is given, and the desktop's project lives in the desktop's process.
com::Ptr<com::Dispatchable> ProjectQueryEngine(com::Dispatchable& project);

// ModZOrder: into and out of the top-most band, without moving or sizing; handles <= 0 do nothing.
void SetTopMost(int32_t hwnd);
void ClearTopMost(int32_t hwnd);

}  // namespace metrics
