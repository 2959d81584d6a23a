#pragma once

#include "win/registry.h"

#include <QString>

namespace msprojectwiz::modReqMSPrj {

// The desktop product's per-user settings the wizard reads (and the one it writes). Nothing
// here creates a key; the readers report nothing and give false.
namespace settingskey {
inline const QString kApplication = QStringLiteral("Software\\Sefton Software\\Veltra\\4.0\\Application");
inline const QString kPreferences = QStringLiteral("Software\\Sefton Software\\Veltra\\4.0\\Preferences");
inline const QString kProjects = QStringLiteral("Software\\Sefton Software\\Veltra\\4.0\\Projects");
}  // namespace settingskey

// A text value (cut at its first NUL), or a DWORD's decimal text; another type leaves `text`
// as it was and still gives true. A value above 1,024 bytes is not read.
bool RegQueryString(win::HKEY root, const QString& path, const QString& name, QString& text);
// Writes a REG_SZ value into an existing key; false when the key is missing or the write fails.
bool RegSetString(win::HKEY root, const QString& path, const QString& name, const QString& value);
QString TrimAtNull(const QString& text);

bool GetPreference(const QString& name, QString& text);
bool GetProjectSetting(const QString& projectKey, const QString& name, QString& text);
bool GetLastProjectKey(QString& key);
bool ReadLastProjectPath(QString& path);
QString GetLastProjectPath();
QString GetLastLoginID();
void SaveLastLoginID(const QString& name);
QString GetDesiredProjectVersion();  // "0" when not set
bool GetTraceRevisionsPreference();  // only the text "1" is on

// The schedule application's class for a preferred version.
QString ScheduleApplicationClass(const QString& version);

}  // namespace msprojectwiz::modReqMSPrj
