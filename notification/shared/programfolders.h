#pragma once

#include <QString>

namespace notification {

// Where a program of its own user keeps its logs: "<state>/veltra/<program>", the state folder
// being $XDG_STATE_HOME, else ~/.local/state. Made when missing.
QString stateFolder(const QString& program);

// The machine-wide folder of the settings files every user's programs share (projects.xml,
// DVIRefresh.xml): $VL_SETTINGS_DIR, else kDefaultSettingsFolder. Not made here: the installation
// makes it writable for those who configure the tools.
inline constexpr const char* kSettingsFolderVariable = "VL_SETTINGS_DIR";
inline constexpr const char16_t* kDefaultSettingsFolder = u"/var/lib/veltra";
QString settingsFolder();

}  // namespace notification
