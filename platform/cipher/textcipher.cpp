/*
 * Seals a text into a printable form and opens it again. Both directions derive the AES key
 * through aesKey and authenticate the same kAad, so changing kInfo, kAad or kPrefix makes texts
 * encrypted earlier unreadable. Unusable input comes back as a Refusal for the caller to pass on.
 */
#include "cipher/textcipher.h"

#include "cipher/aesgcm.h"
#include "cipher/keyderivation.h"

namespace cipher::textcipher {
namespace {

const QByteArray kInfo = QByteArrayLiteral("SeftCipherCOM AES-128-GCM text v1");
const QByteArray kAad = QByteArrayLiteral("v1");

QByteArray aesKey(const QByteArray& keyBytes) { return hkdfSha256(keyBytes, kInfo, aesgcm::kKeyBytes); }

Refusal emptyKey() { return {QStringLiteral("The key is empty.")}; }

}  // namespace

std::variant<QString, Refusal> encrypt(const QString& plain, const QByteArray& keyBytes) {
    if (keyBytes.isEmpty())
        return emptyKey();
    // Each call needs a new IV, because GCM loses its protection when one repeats under the same
    // key. Encrypting a text twice therefore gives different results.
    const QByteArray iv = aesgcm::randomBytes(aesgcm::kIvBytes);
    const QByteArray sealed = aesgcm::seal(aesKey(keyBytes), iv, plain.toUtf8(), kAad);
    return kPrefix + QString::fromLatin1((iv + sealed).toBase64());
}

std::variant<QString, Refusal> decrypt(const QString& cipherText, const QByteArray& keyBytes) {
    if (keyBytes.isEmpty())
        return emptyKey();
    if (!cipherText.startsWith(kPrefix))
        return Refusal{QStringLiteral("The text was not encrypted by this component.")};
    const auto decoded = QByteArray::fromBase64Encoding(cipherText.mid(kPrefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    const Refusal damaged{QStringLiteral("The encrypted text is damaged or the key does not match.")};
    // An empty plain text yields exactly IV plus tag, so only shorter data is refused here. The
    // check also keeps the split below within the data.
    if (!decoded || decoded.decoded.size() < aesgcm::kIvBytes + aesgcm::kTagBytes)
        return damaged;
    const QByteArray iv = decoded.decoded.left(aesgcm::kIvBytes);
    const auto plain = aesgcm::open(aesKey(keyBytes), iv, decoded.decoded.mid(aesgcm::kIvBytes), kAad);
    if (!plain)
        return damaged;
    return QString::fromUtf8(*plain);
}

}  // namespace cipher::textcipher
