/*
 * Gives tests access to an SMTP server that shares a state folder with them. The port and the
 * accepted messages are read from files there, and refusal rules are passed on as files written
 * there. Messages are read from disk again at each query, so nothing is cached between calls.
 */
#include "mail/testing/smtpsink.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <algorithm>

namespace mail::testing {

namespace {

// The fixture's folder; VL_SMTP_TEST_STATE names another (a server started by hand).
QString stateFolder() {
    const QString named = qEnvironmentVariable("VL_SMTP_TEST_STATE");
    return named.isEmpty() ? QStringLiteral(VL_SMTP_TEST_STATE_DIR) : named;
}

// Splits a stored message at its first blank line, collects the headers, and takes the envelope
// from the X-Test headers rather than from From and To.
SunkMessage parse(const QString& file, const QByteArray& bytes) {
    SunkMessage message;
    message.file = file;
    const qsizetype split = bytes.indexOf("\r\n\r\n");
    const QByteArray head = bytes.left(split);
    QByteArray raw = bytes.mid(split + 4);
    QByteArray last;
    for (const QByteArray& line : head.split('\n')) {
        const QByteArray text = line.endsWith('\r') ? line.chopped(1) : line;
        // A line that starts with a blank continues the header before it: "To: a," followed by "
        // b" gives "a, b".
        if ((text.startsWith(' ') || text.startsWith('\t')) && !last.isEmpty()) {
            message.headers[last] += text;
            continue;
        }
        const qsizetype colon = text.indexOf(':');
        // Lines without a colon, or with nothing before it, are not headers.
        if (colon <= 0)
            continue;
        // Lower case makes the lookups below independent of how the sender wrote the names. A
        // repeated header replaces the earlier one.
        last = text.left(colon).trimmed().toLower();
        message.headers[last] = text.mid(colon + 1).trimmed();
    }
    message.envelopeFrom = QString::fromUtf8(message.headers.value("x-test-mail-from"));
    for (const QByteArray& to : message.headers.value("x-test-rcpt-to").split(','))
        message.envelopeTo.append(QString::fromUtf8(to.trimmed()));
    // The line breaks are only wrapping of the base64 text, so they go before decoding.
    if (message.headers.value("content-transfer-encoding").compare("base64", Qt::CaseInsensitive) == 0)
        raw = QByteArray::fromBase64(raw.replace("\r\n", ""));
    message.body = QString::fromUtf8(raw);
    return message;
}

}  // namespace

SmtpSink::SmtpSink() : m_state(stateFolder()) {
    QFile file(m_state + QStringLiteral("/port"));
    // Without a readable port file, or with one that holds no number, the port stays 0 and
    // available() is false.
    if (!m_state.isEmpty() && file.open(QIODevice::ReadOnly))
        m_port = file.readAll().trimmed().toInt();
}

std::vector<SunkMessage> SmtpSink::messagesTo(const QString& address) const {
    std::vector<SunkMessage> found;
    QDir dir(m_state + QStringLiteral("/mail"));
    // Sorted by file name, so the order of the messages is that of their names.
    QStringList names = dir.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        SunkMessage message = parse(file.fileName(), file.readAll());
        // Matches the envelope, so a recipient that no To header names is found too.
        if (std::any_of(message.envelopeTo.begin(), message.envelopeTo.end(),
                        [&](const QString& to) { return to.compare(address, Qt::CaseInsensitive) == 0; }))
            found.push_back(std::move(message));
    }
    return found;
}

RefusalRule::RefusalRule(const char* kind, const QString& address)
    : m_file(stateFolder() + QStringLiteral("/rules/") + QUuid::createUuid().toString(QUuid::WithoutBraces) +
             QStringLiteral(".txt")) {
    QFile file(m_file + QStringLiteral(".part"));
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(kind) + ' ' + address.toUtf8() + '\n');
    file.close();
    // The name ending in ".txt" appears only after the content is written and closed, so a reader
    // looking for that name does not meet a half-written rule.
    QFile::rename(m_file + QStringLiteral(".part"), m_file);
}

RefusalRule::~RefusalRule() {
    QFile::remove(m_file);
}

// 12 hexadecimal digits of a fresh UUID keep the address apart from those of other tests and
// earlier runs.
QString uniqueAddress(const QString& stem) {
    return stem + QLatin1Char('.') + QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral("@example.test");
}

}  // namespace mail::testing
