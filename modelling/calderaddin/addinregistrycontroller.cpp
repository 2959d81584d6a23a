/*
 * Supplies the add-in's logon data: the user name comes from Windows or from a logon window, and
 * the last accepted name is kept under the current user's registry key. LoginProject runs a logon
 * loop with two callbacks, one that tries to open the project and one that reports a refusal. It
 * stores the name only after an open has succeeded.
 */
#include "addinregistrycontroller.h"

#include "addincontext.h"
#include "frmlogonproject.h"
#include "modaddincontroller.h"
#include "veltramediator.h"

#include "win/identity.h"
#include "win/registry.h"

namespace calderaddin {

namespace {

constexpr qint32 kLogonRefusedTitle = 800;
constexpr int32_t kOpenReadWrite = 1;
constexpr int32_t kOpenFlags = 0;
constexpr int32_t kOpenRelated = 3;

}  // namespace

int16_t AddinRegistryController::getUserProfile(QString& userName, QString& userPassword, bool showLoginDialog) {
    userName = win::userName();
    userPassword.clear();
    if (!userName.isEmpty() && !showLoginDialog)
        return 0;
    // The logon window needs the context, which a default-constructed controller lacks; the
    // registry methods do without it.
    if (!m_context)
        return 1;
    frmLogonProject(*m_context).askOnce(userName, userPassword);
    return 0;
}

int16_t AddinRegistryController::GetCalderEnvVariablePaths(QStringList& pathMaps) {
    // Only the names are read here; AgentAssocToVeltraDlg looks up each value itself with
    // getCalderEnvVarPath.
    pathMaps.append(win::valueNames(win::HKEY_CURRENT_USER, QLatin1String(kPathMapKey)));
    return 0;
}

void AddinRegistryController::SetRegProUser(const QString& user) {
    const win::LSTATUS status =
        win::writeString(win::HKEY_CURRENT_USER, QLatin1String(kApplicationKey), QLatin1String(kLastLoginValue), user);
    if (status != win::ERROR_SUCCESS)
        throw com::Error(status, QStringLiteral("RegUtil"), win::registryErrorText(status));
}

QString AddinRegistryController::GetRegProUser() {
    // When readString yields nothing the result is an empty string, not an error.
    return win::readString(win::HKEY_CURRENT_USER, QLatin1String(kApplicationKey), QLatin1String(kLastLoginValue))
        .value_or(QString());
}

com::LateBound AddinRegistryController::LoginProject(QString& userName, QString& userPassword,
                                                     const QString& projectPath) {
    if (!m_context || !m_context->veltraMediator)
        return {};
    try {
        return frmLogonProject(*m_context).logonUntilOpened(
            userName, userPassword,
            [&](const QString& user, const QString& password) {
                // An error from OpenProject leaves this callback uncaught, so the logon loop can
                // report it and ask again.
                const com::LateBound project = com::LateBound::of(m_context->veltraMediator->m_veltraApp.call(
                    "OpenProject", projectPath, kOpenReadWrite, user, password, kOpenFlags, kOpenRelated));
                // SetRegProUser throws on a failed write. Caught here, that error cannot pass for
                // a refused logon when the project is already open.
                try {
                    SetRegProUser(user);
                } catch (const com::Error&) {
                    // The logon stands without the remembered name.
                }
                return project;
            },
            [&](const com::Error& refused) {
                modAddinController::ShowMessage(refused.description(), modAddinController::kExclamation,
                                                m_context->text(kLogonRefusedTitle));
            });
    } catch (const com::Error&) {
        // Nothing opened.
    }
    return {};
}

}  // namespace calderaddin
