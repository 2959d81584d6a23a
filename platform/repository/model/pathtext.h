#pragma once

#include <QString>

namespace repository {

// A path as the model compares it: both separators accepted, made absolute and cleaned, with
// "/" as the separator. Letter case is kept (project files compare case-sensitively).
QString canonicalPath(const QString& path);

// The folder part of a path with a trailing "\", and the file part, as the model reports them.
QString folderWithSeparator(const QString& path);

}  // namespace repository
