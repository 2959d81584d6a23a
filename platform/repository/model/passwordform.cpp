#include "repository/model/passwordform.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace repository {

namespace {

constexpr int kIterations = 20000;
constexpr int kHashLength = 32;

// PBKDF2 with HMAC-SHA-256 (RFC 8018), one block (the hash length equals the block length).
QByteArray pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations) {
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    mac.addData(salt);
    mac.addData(QByteArray::fromHex("00000001"));
    QByteArray u = mac.result();
    QByteArray result = u;
    for (int i = 1; i < iterations; ++i) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (int j = 0; j < kHashLength; ++j)
            result[j] = char(result[j] ^ u[j]);
    }
    return result;
}

bool equalInConstantTime(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace

QString makeStoredPassword(const QString& plain) {
    if (plain.isEmpty())
        return QString();
    QByteArray salt(16, Qt::Uninitialized);
    for (char& c : salt)
        c = char(QRandomGenerator::system()->bounded(256));
    const QByteArray hash = pbkdf2(plain.toUtf8(), salt, kIterations);
    return QStringLiteral("$pbkdf2-sha256$%1$%2$%3")
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

bool verifyStoredPassword(const QString& stored, const QString& plain) {
    if (stored.isEmpty())
        return plain.isEmpty();
    const QStringList parts = stored.split(u'$');
    // "", "pbkdf2-sha256", iterations, salt, hash
    if (parts.size() != 5 || !parts[0].isEmpty() || parts[1] != QLatin1String("pbkdf2-sha256"))
        return false;
    bool ok = false;
    const int iterations = parts[2].toInt(&ok);
    if (!ok || iterations < 1 || iterations > 10000000)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[3].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[4].toLatin1());
    return equalInConstantTime(pbkdf2(plain.toUtf8(), salt, iterations), expected);
}

}  // namespace repository
