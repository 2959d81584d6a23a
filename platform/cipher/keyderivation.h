#pragma once

#include <QByteArray>

namespace cipher {

// HKDF-SHA-256 (extract and expand) of `keyMaterial` without salt.
QByteArray hkdfSha256(const QByteArray& keyMaterial, const QByteArray& info, int length);
// PBKDF2-HMAC-SHA-256.
QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length);

}  // namespace cipher
