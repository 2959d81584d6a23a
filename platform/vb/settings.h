#pragma once

#include <QString>

namespace vb {

// The per-user application settings of the run time (GetSetting, SaveSetting): a value by
// application, section and key, kept in the user's registry hive under
// "Software\VB and VBA Program Settings\<application>\<section>".

// The value's text; `defaultValue` when the application, section or key is absent or the value
// is no text.
QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
// Writes the value, creating its application and section; raises 5 for an empty name.
void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& setting);

}  // namespace vb
