#pragma once

// A file path as callers give it ("\" or "/"), made absolute.

#include "win/path.h"

#include <QFileInfo>

namespace office {

inline QString documentPath(const QString& path) {
    return path.isEmpty() ? QString() : QFileInfo(win::Path::normalize(path)).absoluteFilePath();
}

}  // namespace office
