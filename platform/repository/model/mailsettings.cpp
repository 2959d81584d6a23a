/*
 * Loads and stores the user's mail settings as two string values under one registry key.
 */
#include "repository/model/mailsettings.h"

#include "win/registry.h"

namespace repository {

namespace {
const QString kKey = QStringLiteral("Software\\Sefton\\Veltra\\4.0\\Mail");
}

MailSettings MailSettings::read() {
    MailSettings s;
    // A value that cannot be read becomes an empty string, which configured() then counts as not
    // set.
    s.smtpServer = win::readString(win::HKEY_CURRENT_USER, kKey, QStringLiteral("SmtpServer")).value_or(QString());
    s.sender = win::readString(win::HKEY_CURRENT_USER, kKey, QStringLiteral("Sender")).value_or(QString());
    return s;
}

void MailSettings::write() const {
    win::writeString(win::HKEY_CURRENT_USER, kKey, QStringLiteral("SmtpServer"), smtpServer);
    win::writeString(win::HKEY_CURRENT_USER, kKey, QStringLiteral("Sender"), sender);
}

}  // namespace repository
