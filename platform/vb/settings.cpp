#include "settings.h"

#include "com/error.h"
#include "win/registry.h"

namespace vb {
namespace {

const QString kSettingsRoot = QStringLiteral("Software\\VB and VBA Program Settings\\");

bool validName(const QString& name) { return !name.isEmpty() && !name.contains(QLatin1Char('\\')); }

}  // namespace

QString GetSetting(const QString& appName, const QString& section, const QString& key, const QString& defaultValue) {
    if (!validName(appName) || !validName(section) || key.isEmpty())
        return defaultValue;
    const std::optional<QString> value =
        win::readString(win::HKEY_CURRENT_USER, kSettingsRoot + appName + QLatin1Char('\\') + section, key);
    return value ? *value : defaultValue;
}

void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& setting) {
    if (!validName(appName) || !validName(section) || key.isEmpty())
        throw com::Error(com::kErrInvalidProcedureCall);
    const win::LSTATUS status =
        win::writeString(win::HKEY_CURRENT_USER, kSettingsRoot + appName + QLatin1Char('\\') + section, key, setting);
    if (status != win::ERROR_SUCCESS)
        throw com::Error(com::kErrInvalidProcedureCall, QString(), win::registryErrorText(status));
}

}  // namespace vb
