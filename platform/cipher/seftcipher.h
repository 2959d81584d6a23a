#pragma once

#include "com/dispatch.h"
#include "com/guid.h"

namespace cipher {

inline constexpr com::Guid kClsidSeftCipher = com::Guid::literal("{21FF7866-DD3C-4A38-A676-270308365BF0}");
inline const QString kSeftCipherProgId = QStringLiteral("SeftCipherCOM.SeftCipherCOM");

// The crypto component "SeftCipherCOM.SeftCipherCOM", called by name. Every member answers a
// count above 0 on success; on failure 0 and a message in its error argument. Texts are the
// callers' 16-bit strings with their lengths in bytes (two per character).
class SeftCipher final : public com::AutomationObject<SeftCipher> {
public:
    // The first plainBytes / 2 characters of `plain` under `key` (any number of bytes but none);
    // `cipherText` and `cipherLength` (bytes) receive the result.
    int32_t aes128EncryptString(QString& plain, int32_t plainBytes, QString& cipherText, int32_t& cipherLength,
                                com::Variant& key, QString& error);
    int32_t aes128DecryptString(QString& cipherText, int32_t cipherBytes, QString& plain, int32_t& plainLength,
                                com::Variant& key, QString& error);
    // The 121-byte record (indexes 0–120) kept under `label` in the key database.
    int32_t getKeyStoreKey(const QString& fileName, const QString& password, const QString& label,
                           com::Variant& record, QString& error);
    // Above 0 when `password` opens the key database, else 0 with the reason.
    int32_t testKeyStorePassword(const QString& fileName, const QString& password, QString& explanation);

    static const com::DispatchTable& dispatchTable();
};

}  // namespace cipher
