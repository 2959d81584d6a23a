#pragma once

#include <QString>

namespace repository {

// The outbound mail settings of the user (HKEY_CURRENT_USER\Software\Sefton\Veltra\4.0\Mail,
// values "SmtpServer" and "Sender"): discussion notifications need both.
struct MailSettings {
    QString smtpServer;
    QString sender;

    bool configured() const { return !smtpServer.trimmed().isEmpty() && !sender.trimmed().isEmpty(); }
    static MailSettings read();
    void write() const;
};

}  // namespace repository
