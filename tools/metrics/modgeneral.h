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

// ModZOrder: into and out of the top-most band, without moving or sizing; handles <= 0 do nothing.
void SetTopMost(int32_t hwnd);
void ClearTopMost(int32_t hwnd);

}  // namespace metrics
