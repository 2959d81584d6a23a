#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <vector>

namespace mail {

// Where SMTP mail goes: "host" or "host:port" (port 25 when none).
struct SmtpServer {
    QString host;
    int port = 25;
    // Parses "host[:port]"; false for anything else (schemes, paths, blanks).
    static bool parse(const QString& text, SmtpServer& server);
};

// A recipient the mail did not go to, and why.
struct RecipientRefusal {
    QString address;
    QString reason;
};

// Hands one message to the server over SMTP with libcurl, with STARTTLS
// (certificate checked) when the server offers it; `responseWait` bounds the
// wait for each answer of the server. Recipients the server refuses are left
// out and returned (all of them when it refused every one); raises com::Error
// with curl's error text when the server cannot be reached, stops answering or
// refuses the message.
std::vector<RecipientRefusal> deliverSmtp(const SmtpServer& server, const QString& from, const QStringList& recipients,
                                          const QByteArray& message, std::chrono::seconds responseWait);

}  // namespace mail
