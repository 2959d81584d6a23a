#pragma once

#include <QByteArray>

#include <optional>

namespace repository {

// The secured form of a file: the header "VLSECURED1" (10 bytes), a 12-byte random IV, the
// content enciphered with AES-256-GCM under a 32-byte key, and the 16-byte tag. The header is
// authenticated with the content, so a changed byte anywhere fails to open.
namespace securedform {

bool isSecured(const QByteArray& bytes);
// Nothing when the cipher fails (a key of the wrong size).
std::optional<QByteArray> secure(const QByteArray& plain, const QByteArray& key);
// Nothing when the bytes are damaged, cut short or were secured under another key.
std::optional<QByteArray> open(const QByteArray& secured, const QByteArray& key);

}  // namespace securedform
}  // namespace repository
