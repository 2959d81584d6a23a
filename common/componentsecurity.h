#pragma once

#include "com/dispatch.h"
#include "com/variant.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace cipher {
struct KeyTexts;
}

namespace common {

// The password encryption a deliverable compiles in: AES-128 through the crypto component
// "SeftCipherCOM.SeftCipherCOM" with a caller's key, the key database's or the built-in key;
// the legacy reversible scheme and its wide-range variant. The key texts and the built-in key
// are the installation's, read from the secured service's owner-only settings file
// (cipher::KeyTexts); nothing of them is built in. Errors name the deliverable in their source.
class ComponentSecurity {
public:
    // `deliverable` as "PlexorIntegration"; `keySettings` the settings file.
    explicit ComponentSecurity(QString deliverable, QString keySettings = QString());
    ~ComponentSecurity();
    ComponentSecurity(const ComponentSecurity&) = delete;
    ComponentSecurity& operator=(const ComponentSecurity&) = delete;

    // Keeps the secured service's KeyDBFileName, KeyDBPassword and KeyLabel (read by name).
    void loadKeyStoreSettings(const com::Ptr<com::Dispatchable>& securedService);

    // AES texts (bAES True) or the legacy scheme (False). `key`: Empty, missing or Nothing for
    // the key database's key, else converted to bytes. Failures raise 10005.
    QString encrypt71(const QString& text, const com::Variant& key, bool aes);
    QString decrypt71(const com::Variant& text, const com::Variant& key, bool aes);

    // The legacy scheme: 10006 for a character outside codes 14-124 or missing key texts;
    // 10005 for a text it cannot decipher.
    QString encrypt(const QString& text);
    QString decrypt(const QString& text);
    // The wide-range variant: "" on any failure.
    QString legacyEncipher(const QString& text);
    QString legacyDecipher(const QString& text);

    bool matchesCipherKeyTextB(const com::Variant& value);
    // The key database's key for key text B, else Empty.
    com::Variant resolveKey(const com::Variant& value);
    QString cipherKeyTextA();
    QString cipherKeyTextB();

    // The 21 bytes of the key database's record for KeyLabel (bytes 20, 25, ..., 120): 10007
    // without a file name; after 101 refused reads (50 ms apart) error 1 from "PWKeyFIPS".
    QByteArray getKeyStoreKey();
    QByteArray builtInKeyBytes();
    QString encryptWithBuiltInKey(const QString& text);
    QString decryptWithBuiltInKey(const com::Variant& text);
    com::Ptr<com::Dispatchable> getSeftCipherCOM();

    static bool isThirteenCharacters(const QString& text) { return text.size() == 13; }

    static constexpr int32_t kErrCipher = 10005;
    static constexpr int32_t kErrLegacyEncrypt = 10006;
    static constexpr int32_t kErrKeyDatabaseNotSet = 10007;
    static constexpr int kKeyReadCalls = 101;

private:
    QString source(const char* member) const;
    QString legacySource(const char* member) const;
    // The key texts, read once; raises `number` from `member` naming the setting when they
    // cannot be had.
    const cipher::KeyTexts& keyTexts(int32_t number, const QString& errorSource);
    QByteArray keyFor(const com::Variant& key);
    // One AES call with 10005 for every failure of `operation`; "" for an empty text.
    QString aesText(const char* member, const char* operation, const QString& text, const com::Variant& key,
                    const QString& refusalText);
    QString runCipher(const char* member, const QString& text, const QByteArray& key, QString& error, int32_t& count);

    QString m_deliverable;
    QString m_keySettings;
    QString m_keyDbFileName;
    QString m_keyDbPassword;
    QString m_keyLabel;
    std::unique_ptr<cipher::KeyTexts> m_keyTexts;
    com::Ptr<com::Dispatchable> m_cipher;
};

}  // namespace common
