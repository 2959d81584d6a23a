#pragma once

#include "win/registry.h"

#include <QString>

namespace setupwizard::regutil {

// "SDLCCommonDir" of HKLM\Software\Sefton Software\Common: the folder of the console setup tool.
bool readRegBaseRegInfo(QString& value);
// "InstallDirectory" of HKLM\Software\Sefton Software\Veltra\4.0: the repository's folder.
bool readVeltraInstallDir(QString& value);
// The value as text: a string as it is, a DWORD in decimal; another type leaves `result` as
// it was and still answers true. A missing key or value: false, `result` empty.
bool queryValue(win::HKEY hive, const QString& keyPath, const QString& valueName, QString& result);
// The text up to its first NUL.
QString trimAtNull(const QString& text);

}  // namespace setupwizard::regutil
