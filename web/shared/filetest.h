#pragma once

#include <QString>

namespace web {

// The file name of `path` when a normal file is there (neither a folder nor hidden); else the empty text.
QString fileExists(const QString& path);

}  // namespace web
