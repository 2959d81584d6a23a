#pragma once

#include "com/latebound.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace calderaddin {

struct AddinContext;

// The add-in's registry settings and logons: the Windows user as the fallback logon, the
// modeller's path-map variables, the last repository user name, and the logon loop that opens a
// project. No state between calls; passwords are never written.
class AddinRegistryController {
public:
    static constexpr char kApplicationKey[] = "Software\\Sefton Software\\Veltra\\4.0\\Application";
    static constexpr char kLastLoginValue[] = "LastLoginID";
    static constexpr char kPathMapKey[] = "Software\\Sefton Software\\Calder\\Virtual Path Map";

    AddinRegistryController() = default;
    explicit AddinRegistryController(AddinContext& context) : m_context(&context) {}

    // The Windows user and an empty password; the logon window when that name is empty or
    // asked for (OK takes its boxes). 1 when the window cannot be made.
    int16_t getUserProfile(QString& userName, QString& userPassword, bool showLoginDialog);
    // Appends the variables' names (without "$"), in the key's order; 0.
    int16_t GetCalderEnvVariablePaths(QStringList& pathMaps);
    void SetRegProUser(const QString& user);
    QString GetRegProUser();
    // Asks for a logon until the project opens or the user cancels; Nothing after Cancel.
    com::LateBound LoginProject(QString& userName, QString& userPassword, const QString& projectPath);

private:
    AddinContext* m_context = nullptr;
};

}  // namespace calderaddin
