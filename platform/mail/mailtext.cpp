/*
 * Turns sender, recipients, subject and body into the text of a mail with CR LF line ends.
 * composeMessage joins the parts: names and subject pass through headerValue, which drops control
 * characters so that no value can start a header line, and are encoded when they are not plain
 * ASCII. Addresses are written as they stand, so callers check them with isPlainAddress first.
 */
#include "mail/mailtext.h"

namespace mail {

namespace {

bool isPrintableAscii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// 76 characters is the MIME limit for a base64 line. 100 bytes encode to 136 characters, giving
// lines of 76 and 60; empty input gives no line.
QByteArray base64Lines(const QByteArray& bytes) {
    const QByteArray encoded = bytes.toBase64();
    QByteArray lines;
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        lines += encoded.mid(i, 76) + "\r\n";
    return lines;
}

// The body with every line break as CR LF.
QByteArray crlfText(const QString& text) {
    QString normal = text;
    // CR LF goes first, or its CR would become a second line break: "a\r\nb\rc" ends as
    // "a\r\nb\r\nc".
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    normal.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return normal.toUtf8();
}

}  // namespace

// Characters are removed, not replaced by spaces: "a\r\nb" becomes "ab".
QString headerValue(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text)
        if (c.category() != QChar::Other_Control && c != QChar::LineSeparator && c != QChar::ParagraphSeparator)
            clean += c;
    return clean.trimmed();
}

QByteArray encodedWords(const QString& text) {
    const QString clean = headerValue(text);
    // Text containing "=?" is encoded even when it is ASCII, since a reader could take it for an
    // encoded word.
    if (isPrintableAscii(clean) && !clean.contains(QStringLiteral("=?")))
        return clean.toLatin1();
    // Each word carries whole characters and stays within 75 characters.
    QByteArray result;
    QString chunk;
    const auto flush = [&] {
        if (chunk.isEmpty())
            return;
        // Folds the header; readers drop the white space between neighbouring encoded words.
        if (!result.isEmpty())
            result += "\r\n ";
        result += "=?UTF-8?B?" + chunk.toUtf8().toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < clean.size(); ++i) {
        QString next = clean.at(i);
        // Keeps a surrogate pair together, as half of one has no valid UTF-8 form.
        if (clean.at(i).isHighSurrogate() && i + 1 < clean.size())
            next += clean.at(++i);
        // 45 bytes make 60 base64 characters, 72 with the 12 of the frame; 48 bytes would make 76
        // and break the limit of 75.
        if ((chunk + next).toUtf8().size() > 45)
            flush();
        chunk += next;
    }
    flush();
    return result;
}

bool isPlainAddress(const QString& address) {
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    // Refuses a missing, leading, repeated or trailing '@': "a@b" passes this test, "@b", "a@" and
    // "a@b@c" do not.
    if (at <= 0 || at != address.lastIndexOf(QLatin1Char('@')) || at == address.size() - 1)
        return false;
    for (const QChar c : address)
        if (c.unicode() <= 0x20 || c.unicode() == 0x7f || c == QLatin1Char('<') || c == QLatin1Char('>') ||
            c == QLatin1Char('"') || c == QLatin1Char(',') || c == QLatin1Char('\\'))
            return false;
    return true;
}

QByteArray mailboxText(const Mailbox& mailbox) {
    const QByteArray address = "<" + mailbox.address.toUtf8() + ">";
    const QString name = headerValue(mailbox.name);
    if (name.isEmpty())
        return address;
    if (isPrintableAscii(name) && !name.contains(QStringLiteral("=?"))) {
        QString quoted = name;
        // Backslashes first, or those added before quotes would be doubled as well.
        quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        quoted.replace(QLatin1Char('"'), QStringLiteral("\\\""));
        return "\"" + quoted.toLatin1() + "\" " + address;
    }
    return encodedWords(name) + " " + address;
}

QByteArray composeMessage(const MailContent& content, const QDateTime& date, const QString& messageId) {
    QByteArray to;
    // Each further recipient goes on a folded line, whose leading space continues the header.
    for (const Mailbox& recipient : content.to)
        to += (to.isEmpty() ? "" : ",\r\n ") + mailboxText(recipient);
    QByteArray message;
    message += "From: " + mailboxText(content.from) + "\r\n";
    message += "To: " + to + "\r\n";
    message += "Subject: " + encodedWords(content.subject) + "\r\n";
    message += "Date: " + date.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    message += "Message-ID: <" + headerValue(messageId).toLatin1() + ">\r\n";
    message += "MIME-Version: 1.0\r\n";
    message += "Content-Type: text/plain; charset=UTF-8\r\n";
    message += "Content-Transfer-Encoding: base64\r\n";
    // The empty line ends the headers. Base64 has no dot, so no body line can look like the SMTP
    // end mark.
    message += "\r\n";
    message += base64Lines(crlfText(content.body));
    return message;
}

}  // namespace mail
