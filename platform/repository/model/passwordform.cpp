/*
 * Derives, writes and checks password verifiers with OpenSSL's PBKDF2. Creating one draws a fresh
 * salt, so equal passwords get different stored forms; checking takes salt and iteration count
 * from the stored form and compares the derived hashes.
 */
#include "repository/model/passwordform.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <stdexcept>

namespace repository {

namespace {

constexpr int kHashLength = 32;
constexpr int kSaltLength = 16;
constexpr int kMaxIterations = 10000000;

// Returns an empty array on failure, which makeStoredPassword turns into an exception and
// verifyStoredPassword into a mismatch through its size check.
QByteArray pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations) {
    QByteArray hash(kHashLength, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), kHashLength, reinterpret_cast<unsigned char*>(hash.data())) != 1)
        return {};
    return hash;
}

}  // namespace

int passwordIterations() {
    bool ok = false;
    const int configured = qEnvironmentVariableIntValue("VL_PASSWORD_ITERATIONS", &ok);
    // A value that is not a whole number gives the default; others are clamped, so 5 becomes 1000.
    return ok ? std::clamp(configured, kMinPasswordIterations, kMaxIterations) : kPasswordIterations;
}

QString makeStoredPassword(const QString& plain) {
    if (plain.isEmpty())
        return QString();
    QByteArray salt(kSaltLength, Qt::Uninitialized);
    // Fills four 32-bit words, 16 bytes, so the salt length must stay a multiple of 4.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltLength / 4);
    const int iterations = passwordIterations();
    const QByteArray hash = pbkdf2(plain.toUtf8(), salt, iterations);
    if (hash.isEmpty())
        throw std::runtime_error("PBKDF2 failed");
    return QStringLiteral("$pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

namespace {

// "", "pbkdf2-sha256", iterations, salt, hash; iterations 0 when the form is not a verifier.
int verifierIterations(const QStringList& parts) {
    // The leading "$" makes the first part empty. Base64 has no "$", so a well-formed verifier
    // splits into exactly five parts.
    if (parts.size() != 5 || !parts[0].isEmpty() || parts[1] != QLatin1String("pbkdf2-sha256"))
        return 0;
    bool ok = false;
    const int iterations = parts[2].toInt(&ok);
    return ok && iterations >= 1 && iterations <= kMaxIterations ? iterations : 0;
}

}  // namespace

bool isStoredPasswordVerifier(const QString& stored) {
    return verifierIterations(stored.split(u'$')) > 0;
}

bool verifyStoredPassword(const QString& stored, const QString& plain) {
    if (stored.isEmpty())
        return plain.isEmpty();
    const QStringList parts = stored.split(u'$');
    const int iterations = verifierIterations(parts);
    if (iterations == 0)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[3].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[4].toLatin1());
    const QByteArray actual = pbkdf2(plain.toUtf8(), salt, iterations);
    // The sizes are checked first because the comparison reads 32 bytes from both arrays; its
    // running time does not depend on where they differ.
    return expected.size() == kHashLength && actual.size() == kHashLength &&
           CRYPTO_memcmp(actual.constData(), expected.constData(), kHashLength) == 0;
}

}  // namespace repository
