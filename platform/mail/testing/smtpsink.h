#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

namespace mail::testing {

// One message the loopback SMTP server of the tests accepted.
struct SunkMessage {
    QString file;
    QString envelopeFrom;
    QStringList envelopeTo;
    QMap<QByteArray, QByteArray> headers;  // names lower-cased, folded lines joined
    QString body;                          // decoded text
};

// The server the "smtp" test fixture runs (scripts/smtp-test-server): its
// port, the messages it wrote, and refusal rules a test sets for its own
// addresses (removed again when the rule object ends).
class SmtpSink {
public:
    SmtpSink();
    bool available() const { return m_port > 0; }
    int port() const { return m_port; }
    QString server() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    // Messages with `address` among their envelope recipients, oldest first.
    std::vector<SunkMessage> messagesTo(const QString& address) const;

private:
    QString m_state;
    int m_port = 0;
};

class RefusalRule {
public:
    // kind "rcpt" refuses the recipient, "data" refuses messages for it, "stall" takes a
    // message for it and never answers.
    RefusalRule(const char* kind, const QString& address);
    ~RefusalRule();
    RefusalRule(const RefusalRule&) = delete;
    RefusalRule& operator=(const RefusalRule&) = delete;

private:
    QString m_file;
};

// An address no other test uses: "<stem>.<random>@example.test".
QString uniqueAddress(const QString& stem);

}  // namespace mail::testing
