#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace mail {

struct Mailbox {
    QString name;
    QString address;
};

struct MailContent {
    Mailbox from;
    std::vector<Mailbox> to;
    QString subject;
    QString body;
};

// A header value with CR, LF and every other control character removed, so
// no value can start a header of its own.
QString headerValue(const QString& text);
// The value as it stands when it is printable ASCII, else RFC 2047 encoded
// words (UTF-8, base64).
QByteArray encodedWords(const QString& text);
// `"name" <address>` (the name encoded as needed), or `<address>` alone.
QByteArray mailboxText(const Mailbox& mailbox);
// An address fit for the envelope and the headers: no blanks, controls, angle
// brackets or quotes, one "@" with text on both sides.
bool isPlainAddress(const QString& address);

// The RFC 5322 message: From, To, Subject, Date, Message-ID, MIME headers and
// the body in UTF-8 (base64, lines of 76), every line ended by CR LF.
QByteArray composeMessage(const MailContent& content, const QDateTime& date, const QString& messageId);

}  // namespace mail
