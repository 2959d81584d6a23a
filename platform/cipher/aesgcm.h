#pragma once

#include <QByteArray>

#include <optional>

namespace cipher {

// AES-128-GCM over OpenSSL EVP: a 16-byte key, a 12-byte IV and a 16-byte tag.
namespace aesgcm {

inline constexpr int kKeyBytes = 16;
inline constexpr int kIvBytes = 12;
inline constexpr int kTagBytes = 16;

// The cipher text followed by the tag.
QByteArray seal(const QByteArray& key, const QByteArray& iv, const QByteArray& plain, const QByteArray& aad = {});
// The plain text, or nothing when the tag does not match (damage or a wrong key).
std::optional<QByteArray> open(const QByteArray& key, const QByteArray& iv, const QByteArray& sealed,
                               const QByteArray& aad = {});

// `count` bytes from OpenSSL's random generator.
QByteArray randomBytes(int count);

}  // namespace aesgcm
}  // namespace cipher
