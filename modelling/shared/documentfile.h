#pragma once

#include <QString>

namespace modelling {

// A name as one file-name component: no separators, NUL or characters files may not hold, no
// leading or trailing dots and blanks; "" when nothing is left (also for "." and "..").
QString fileNameComponent(const QString& name);
// The file of the name's component and the extension (none when empty) in the folder, made
// absolute and clean; "" when the name gives no component or the path would lie elsewhere.
// Either separator counts in the folder.
QString documentFilePath(const QString& folder, const QString& name, const QString& extension);

}  // namespace modelling
