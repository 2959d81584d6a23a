#pragma once

#include <QByteArray>
#include <QString>

#include <variant>

namespace cipher {

// The component's text form: "v1:" + Base64(IV ‖ cipher text ‖ tag) of the UTF-8 plain text under
// AES-128-GCM, the AES key derived from the caller's key bytes (any length but none) with HKDF-SHA-256.
namespace textcipher {

inline const QString kPrefix = QStringLiteral("v1:");

struct Refusal {
    QString message;
};

// The cipher text, or a refusal (an empty key).
std::variant<QString, Refusal> encrypt(const QString& plain, const QByteArray& keyBytes);
// The plain text, or a refusal: not this form, damaged, or another key.
std::variant<QString, Refusal> decrypt(const QString& cipherText, const QByteArray& keyBytes);

}  // namespace textcipher
}  // namespace cipher
