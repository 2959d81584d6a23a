#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace mail {

// Where SMTP mail goes: "host" or "host:port" (port 25 when none).
struct SmtpServer {
    QString host;
    int port = 25;
    // Parses "host[:port]"; false for anything else (schemes, paths, blanks).
    static bool parse(const QString& text, SmtpServer& server);
};

// Hands one message to the server over SMTP with libcurl, with STARTTLS
// (certificate checked) when the server offers it. Raises com::Error with
// curl's error text when the server refuses or cannot be reached.
void deliverSmtp(const SmtpServer& server, const QString& from, const QStringList& recipients,
                 const QByteArray& message);

}  // namespace mail
