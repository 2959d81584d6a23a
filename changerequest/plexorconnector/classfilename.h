#pragma once

#include <QString>

namespace plexorconnector {

// The file name a class reports for its library's base name: every "DLL" (or, failing that,
// "EXE") taken out and the extension appended in capitals; ".DLL" when the name has neither.
QString classFilename(const QString& baseName);

}  // namespace plexorconnector
