/*
 * Reads and writes the add-in's per-user registry values and opens a project with a logon the user
 * gives. LoginProject hands two callbacks to the logon form: one tries OpenProject with the
 * entered name, the other shows why a try was refused. A successful try stores the name that
 * GetRegProUser later returns. The dialog setting is read and written through one preferences key,
 * which must already exist.
 */
#include "addinregistrycontroller.h"

#include "addincontext.h"
#include "frmlogonproject.h"
#include "modaddincontroller.h"
#include "veltramediator.h"

#include "win/identity.h"
#include "win/registry.h"

namespace morvaneaddin {

namespace {

constexpr qint32 kLogonRefusedTitle = 800;
constexpr int32_t kOpenReadWrite = 1;
constexpr int32_t kOpenFlags = 0;
constexpr int32_t kOpenRelated = 3;
constexpr uint32_t kDisplay = 1;
constexpr uint32_t kDoNotDisplay = 0;

QString key(const char* name) { return QLatin1String(name); }

}  // namespace

int16_t AddinRegistryController::getUserProfile(QString& userName, QString& userPassword, bool showDialog) {
    try {
        userName = win::userName();
        userPassword.clear();
        // With a Windows name and showDialog false, the form is not made and the password goes
        // back empty.
        if (!userName.isEmpty() && !showDialog)
            return 0;
        frmLogonProject(m_context).askOnce(userName, userPassword);
        return 0;
    } catch (...) {
        return 1;
    }
}

int16_t AddinRegistryController::GetCalderEnvVariablePaths(QStringList& names) {
    names.append(win::valueNames(win::HKEY_CURRENT_USER, key(kPathMapKey)));
    return 0;
}

void AddinRegistryController::SetRegProUser(const QString& user) {
    win::writeString(win::HKEY_CURRENT_USER, key(kApplicationKey), key(kLastLoginValue), user);
}

QString AddinRegistryController::GetRegProUser() {
    return win::readString(win::HKEY_CURRENT_USER, key(kApplicationKey), key(kLastLoginValue)).value_or(QString());
}

com::LateBound AddinRegistryController::LoginProject(QString& userName, QString& userPassword,
                                                     const QString& projectPath) {
    if (!m_context.g_oVeltraMediator || !m_context.g_oVeltraMediator->initCom())
        return {};
    try {
        return frmLogonProject(m_context).logonUntilOpened(
            userName, userPassword,
            [&](const QString& user, const QString& password) {
                // A refused logon raises com::Error before SetRegProUser is reached, so the
                // remembered name changes only after a project has opened.
                const com::LateBound project = com::LateBound::of(m_context.g_oVeltraMediator->m_veltraApp.call(
                    "OpenProject", projectPath, kOpenReadWrite, user, password, kOpenFlags, kOpenRelated));
                SetRegProUser(user);
                return project;
            },
            [&](const com::Error& refused) {
                modAddinController::ShowMessage(refused.description(), modAddinController::kExclamation,
                                                m_context.text(kLogonRefusedTitle));
            });
    } catch (const com::Error&) {
        // Nothing opened.
    }
    return {};
}

bool AddinRegistryController::getDisplayNameBookmarkDialog() {
    try {
        if (!win::keyExists(win::HKEY_CURRENT_USER, key(kPreferencesKey)))
            return false;
        // Three outcomes: a stored 1 gives true, another stored number such as 0 or 2 gives false,
        // and a missing value is written as 1. In the last case the result is that of the write,
        // so a failed write reads as false.
        if (const auto value = win::readDword(win::HKEY_CURRENT_USER, key(kPreferencesKey), key(kBookmarkDialogValue)))
            return *value == kDisplay;
        return setDisplayNameBookmarkDialog(true);
    } catch (...) {
        return false;
    }
}

bool AddinRegistryController::setDisplayNameBookmarkDialog(bool display) {
    try {
        // The preferences key is not created here. Without it nothing is written and the result is
        // false.
        if (!win::keyExists(win::HKEY_CURRENT_USER, key(kPreferencesKey)))
            return false;
        return win::writeDword(win::HKEY_CURRENT_USER, key(kPreferencesKey), key(kBookmarkDialogValue),
                               display ? kDisplay : kDoNotDisplay) == win::ERROR_SUCCESS;
    } catch (...) {
        return false;
    }
}

}  // namespace morvaneaddin
