#include "cipher/seftcipher.h"

#include "cipher/bytearray.h"
#include "cipher/cipherfaults.h"
#include "cipher/keydatabase.h"
#include "cipher/keydatabasecache.h"
#include "cipher/textcipher.h"

namespace cipher {
namespace {

// The characters a byte length names, or nothing when it does not fit the text.
std::optional<QString> textOfBytes(const QString& text, int32_t bytes) {
    if (bytes <= 0 || bytes % 2 != 0 || bytes / 2 > text.size())
        return std::nullopt;
    return text.left(bytes / 2);
}

int32_t byteLength(const QString& text) { return int32_t(text.size() * 2); }

int32_t refuse(QString& error, const QString& message) {
    error = message;
    return 0;
}

template <class Operation>
int32_t transform(const QString& input, int32_t inputBytes, QString& output, int32_t& outputLength,
                  const com::Variant& key, QString& error, Operation operation) {
    const auto text = textOfBytes(input, inputBytes);
    if (!text)
        return refuse(error, QStringLiteral("The length of %1 bytes does not fit the text.").arg(inputBytes));
    const auto result = operation(*text, bytesOf(key));
    if (const auto* refusal = std::get_if<textcipher::Refusal>(&result))
        return refuse(error, refusal->message);
    output = std::get<QString>(result);
    outputLength = byteLength(output);
    error.clear();
    return inputBytes;
}

}  // namespace

int32_t SeftCipher::aes128EncryptString(QString& plain, int32_t plainBytes, QString& cipherText,
                                        int32_t& cipherLength, com::Variant& key, QString& error) {
    if (const auto& failure = CipherFaults::instance().encryptionFailure())
        return refuse(error, *failure);
    return transform(plain, plainBytes, cipherText, cipherLength, key, error, textcipher::encrypt);
}

int32_t SeftCipher::aes128DecryptString(QString& cipherText, int32_t cipherBytes, QString& plain,
                                        int32_t& plainLength, com::Variant& key, QString& error) {
    return transform(cipherText, cipherBytes, plain, plainLength, key, error, textcipher::decrypt);
}

int32_t SeftCipher::getKeyStoreKey(const QString& fileName, const QString& password, const QString& label,
                                   com::Variant& record, QString& error) {
    if (const auto failure = CipherFaults::instance().takeKeyReadFailure())
        return refuse(error, *failure);
    if (fileName.isEmpty())
        return refuse(error, QStringLiteral("Key DB filename is not set."));
    try {
        const auto found = KeyDatabaseCache::instance().record(fileName, password, label);
        if (!found)
            return refuse(error, QStringLiteral("The key database has no key labelled %1.").arg(label));
        record = byteArrayVariant(*found);
        error.clear();
        return KeyDatabase::kRecordBytes;
    } catch (const KeyDatabaseError& e) {
        return refuse(error, e.message());
    }
}

int32_t SeftCipher::testKeyStorePassword(const QString& fileName, const QString& password, QString& explanation) {
    try {
        KeyDatabase::open(fileName, password);
        explanation.clear();
        return 1;
    } catch (const KeyDatabaseError& e) {
        return refuse(explanation, e.message());
    }
}

const com::DispatchTable& SeftCipher::dispatchTable() {
    static const auto table = com::DispatchTable::of<SeftCipher>(QStringLiteral("SeftCipherCOM"))
        .method("AES128EncryptString", &SeftCipher::aes128EncryptString)
        .method("AES128DecryptString", &SeftCipher::aes128DecryptString)
        .method("Brastel_GetKSKey", &SeftCipher::getKeyStoreKey)
        .method("Brastel_TestKSPwd", &SeftCipher::testKeyStorePassword);
    return table;
}

}  // namespace cipher
