#pragma once

#include <QString>

#include <optional>

// The two facts the program reads from the registry: the product's install folder (HKLM
// "Software\Sefton Software\Veltra\4.0", "InstallDirectory") and whether enterprise databases
// may be created (HKCU "...\4.0\Preferences", "EnterpriseDatabaseCreation": allowed unless a
// 32-bit 0 is stored).
namespace createprojfrombl::RegUtil {

// A value of 1024 characters or more counts as missing.
std::optional<QString> ReadVeltraInstallDir();
// The install folder followed by "/Bin".
std::optional<QString> GetVeltraBinDirectory();
bool EnterpriseDBCreationAllowed();
// The login the run creates the new project with: HKLM
// "...\4.0\VlCreateProjFromBL", "CreationLogin", by default "BaselineImport".
QString CreationLogin();
// The install folder followed by "/HELP"; empty without one.
QString GetHelpFolder();

}  // namespace createprojfrombl::RegUtil
