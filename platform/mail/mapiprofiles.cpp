/*
 * Reads SMTP settings from the registry, under the current user's mail profile key. The profile
 * names are the subkeys of that key, and a lookup opens the subkey of the given name.
 */
#include "mail/mapiprofiles.h"

#include "win/registry.h"

namespace mail {

QString mapiProfilesKey() {
    return QStringLiteral("Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows Messaging Subsystem\\Profiles");
}

QStringList mapiProfileNames() {
    return win::subKeyNames(win::HKEY_CURRENT_USER, mapiProfilesKey());
}

std::optional<ProfileMapping> profileMapping(const QString& profile) {
    // A backslash would make the name a path to a deeper key.
    if (profile.isEmpty() || profile.contains(QLatin1Char('\\')))
        return std::nullopt;
    const QString key = mapiProfilesKey() + QLatin1Char('\\') + profile;
    const auto server = win::readString(win::HKEY_CURRENT_USER, key, QStringLiteral("SmtpServer"));
    // Only the server is required; a missing address or real name becomes an empty string.
    if (!server || server->isEmpty())
        return std::nullopt;
    return ProfileMapping{*server,
                          win::readString(win::HKEY_CURRENT_USER, key, QStringLiteral("SmtpAddress")).value_or(QString()),
                          win::readString(win::HKEY_CURRENT_USER, key, QStringLiteral("SmtpRealName")).value_or(QString())};
}

}  // namespace mail
