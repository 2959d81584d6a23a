#include "componentsecurity.h"

#include "legacycipher.h"

#include "cipher/bytearray.h"
#include "cipher/cipherfaults.h"
#include "cipher/keytexts.h"
#include "com/activation.h"

#include <QLoggingCategory>

#include <chrono>

namespace common {

namespace {

Q_LOGGING_CATEGORY(lcSecurity, "vl.security")

const QString kObjectErrorText = QString::number(com::kObjectErrorBase);

QByteArray utf16Bytes(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// A key as bytes: a text gives its 16-bit characters, an array its bytes.
QByteArray bytesOfKey(const com::Variant& value) {
    if (value.isString())
        return utf16Bytes(value.toString());
    return cipher::bytesOf(value);
}

}  // namespace

ComponentSecurity::ComponentSecurity(QString deliverable, QString keySettings)
    : m_deliverable(std::move(deliverable)),
      m_keySettings(keySettings.isEmpty() ? cipher::KeyTexts::defaultPath() : std::move(keySettings)) {}

ComponentSecurity::~ComponentSecurity() = default;

QString ComponentSecurity::source(const char* member) const {
    return m_deliverable + QStringLiteral(".ComponentSecurity.") + QLatin1String(member);
}

QString ComponentSecurity::legacySource(const char* member) const {
    return source(member) + QStringLiteral(": ") + kObjectErrorText;
}

void ComponentSecurity::loadKeyStoreSettings(const com::Ptr<com::Dispatchable>& securedService) {
    if (!securedService)
        throw com::Error(com::kErrObjectNotSet);
    m_keyDbFileName = com::getProperty(*securedService, u"KeyDBFileName").toString();
    m_keyDbPassword = com::getProperty(*securedService, u"KeyDBPassword").toString();
    m_keyLabel = com::getProperty(*securedService, u"KeyLabel").toString();
}

const cipher::KeyTexts& ComponentSecurity::keyTexts(int32_t number, const QString& errorSource) {
    if (!m_keyTexts) {
        QString error;
        std::optional<cipher::KeyTexts> loaded = cipher::KeyTexts::load(error, m_keySettings);
        if (!loaded)
            throw com::Error(number, errorSource, error);
        m_keyTexts = std::make_unique<cipher::KeyTexts>(std::move(*loaded));
    }
    return *m_keyTexts;
}

com::Ptr<com::Dispatchable> ComponentSecurity::getSeftCipherCOM() {
    if (!m_cipher)
        m_cipher = com::createObject(u"SeftCipherCOM.SeftCipherCOM");
    if (!m_cipher)
        throw com::Error(kErrCipher, source("GetSeftCipherCOM"), QStringLiteral("Cannot load SeftCipherCom.dll"));
    return m_cipher;
}

QByteArray ComponentSecurity::getKeyStoreKey() {
    if (m_keyDbFileName.isEmpty())
        throw com::Error(kErrKeyDatabaseNotSet, source("GetKeyStoreKey"), QStringLiteral("Key DB filename is not set."));
    const com::Ptr<com::Dispatchable> component = getSeftCipherCOM();
    com::Variant record(cipher::byteArrayVariant(QByteArray(121, '\0')));
    com::Variant error{QString()};
    for (int call = 1; call <= kKeyReadCalls; ++call) {
        const int32_t count = com::callMethod(*component, u"Brastel_GetKSKey", m_keyDbFileName, m_keyDbPassword, m_keyLabel,
                                              com::Variant::byRef(record), com::Variant::byRef(error))
                                  .toLong();
        if (count > 0) {
            const QByteArray bytes = cipher::bytesOf(record);
            QByteArray key;
            for (int j = 0; j <= 20; ++j)
                key.append(bytes.at(20 + 5 * j));
            return key;
        }
        cipher::Clock::wait(std::chrono::milliseconds(50));
    }
    throw com::Error(1, QStringLiteral("PWKeyFIPS"), error.toString());
}

QByteArray ComponentSecurity::keyFor(const com::Variant& key) {
    const com::Variant& value = key.value();
    if (value.isMissing() || value.isEmpty())
        return getKeyStoreKey();
    if (value.isObject()) {
        const com::Ptr<com::Dispatchable> object = value.toObject();
        if (!object)
            return getKeyStoreKey();
        return bytesOfKey(object->invoke(com::kDispIdValue, com::InvokeKind::PropertyGet, {}));
    }
    return bytesOfKey(value);
}

QString ComponentSecurity::runCipher(const char* member, const QString& text, const QByteArray& key, QString& error,
                                     int32_t& count) {
    const com::Ptr<com::Dispatchable> component = getSeftCipherCOM();
    com::Variant input(text);
    com::Variant output{QString()};
    com::Variant outputLength(int32_t(0));
    com::Variant keyBytes(cipher::byteArrayVariant(key));
    com::Variant message{QString()};
    count = com::callMethod(*component, member, com::Variant::byRef(input), int32_t(text.size() * 2),
                            com::Variant::byRef(output), com::Variant::byRef(outputLength), com::Variant::byRef(keyBytes),
                            com::Variant::byRef(message))
                .toLong();
    error = message.toString();
    return output.toString();
}

QString ComponentSecurity::encrypt71(const QString& text, const com::Variant& key, bool aes) {
    if (!aes)
        return encrypt(text);
    return aesText("AES128EncryptString", "Encrypt71", text, key, QStringLiteral("Error encrypting data."));
}

QString ComponentSecurity::decrypt71(const com::Variant& text, const com::Variant& key, bool aes) {
    if (!aes)
        return decrypt(text.toString());
    return aesText("AES128DecryptString", "Decrypt71", text.toString(), key, QString());
}

QString ComponentSecurity::aesText(const char* member, const char* operation, const QString& text, const com::Variant& key,
                                   const QString& refusalText) {
    if (text.isEmpty())
        return {};
    try {
        QString error;
        int32_t count = 0;
        const QString result = runCipher(member, text, keyFor(key), error, count);
        if (count <= 0)
            throw com::Error(kErrCipher, source(operation), error.isEmpty() ? refusalText : error);
        return result;
    } catch (const com::Error& e) {
        throw com::Error(kErrCipher, source(operation), e.description());
    }
}

QString ComponentSecurity::encrypt(const QString& text) {
    const QString errorSource = legacySource("Encrypt");
    const QString& key = keyTexts(kErrLegacyEncrypt, errorSource).b;
    try {
        return legacycipher::encrypt(text, key);
    } catch (const legacycipher::LegacyFailure& failure) {
        if (failure.failure == legacycipher::Failure::IllegalCharacter)
            throw com::Error(kErrLegacyEncrypt, errorSource,
                             QStringLiteral("Illegal character found.\r\nPasswords should contain only standard printable "
                                            "ASCII characters, excluding chars \"~\" and \"}\"."));
        throw com::Error(kErrLegacyEncrypt, errorSource, QStringLiteral("Error encrypting data."));
    }
}

QString ComponentSecurity::decrypt(const QString& text) {
    if (text.isEmpty())
        return {};
    const QString errorSource = legacySource("Decrypt");
    const QString& key = keyTexts(kErrCipher, errorSource).b;
    try {
        return legacycipher::decrypt(text, key);
    } catch (const legacycipher::LegacyFailure&) {
        throw com::Error(kErrCipher, errorSource, QStringLiteral("Error deciphering encrypted data."));
    }
}

// The wide-range variant answers a failure with the empty text; the reason goes to the log.
QString ComponentSecurity::legacyEncipher(const QString& text) {
    try {
        return legacycipher::encipherWide(text, keyTexts(kErrCipher, source("LegacyEncipher")).a);
    } catch (const com::Error& error) {
        qCWarning(lcSecurity).noquote() << source("LegacyEncipher") << "gives an empty text:" << error.description();
    } catch (const legacycipher::LegacyFailure&) {
        qCWarning(lcSecurity).noquote() << source("LegacyEncipher") << "gives an empty text: the text cannot be enciphered.";
    }
    return {};
}

QString ComponentSecurity::legacyDecipher(const QString& text) {
    try {
        return legacycipher::decipherWide(text, keyTexts(kErrCipher, source("LegacyDecipher")).a);
    } catch (const com::Error& error) {
        qCWarning(lcSecurity).noquote() << source("LegacyDecipher") << "gives an empty text:" << error.description();
    } catch (const legacycipher::LegacyFailure&) {
        qCWarning(lcSecurity).noquote() << source("LegacyDecipher") << "gives an empty text: the text is no enciphered text.";
    }
    return {};
}

bool ComponentSecurity::matchesCipherKeyTextB(const com::Variant& value) {
    return value.value().isString() && value.toString() == cipherKeyTextB();
}

com::Variant ComponentSecurity::resolveKey(const com::Variant& value) {
    if (!matchesCipherKeyTextB(value))
        return {};
    return cipher::byteArrayVariant(getKeyStoreKey());
}

QString ComponentSecurity::cipherKeyTextA() { return keyTexts(kErrCipher, source("CipherKeyTextA")).a; }

QString ComponentSecurity::cipherKeyTextB() { return keyTexts(kErrCipher, source("CipherKeyTextB")).b; }

QByteArray ComponentSecurity::builtInKeyBytes() { return keyTexts(kErrCipher, source("BuiltInKeyBytes")).builtInKey; }

QString ComponentSecurity::encryptWithBuiltInKey(const QString& text) {
    return encrypt71(text, cipher::byteArrayVariant(builtInKeyBytes()), true);
}

QString ComponentSecurity::decryptWithBuiltInKey(const com::Variant& text) {
    return decrypt71(text, cipher::byteArrayVariant(builtInKeyBytes()), true);
}

}  // namespace common
