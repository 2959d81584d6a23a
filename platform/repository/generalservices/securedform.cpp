/*
 * Encrypts and decrypts document content in memory with AES-256-GCM under a 32-byte key. A secured
 * document is the header, a 12-byte IV, the encrypted bytes and a 16-byte tag, 38 bytes more than
 * the plain content. secure() and open() share start(), which prepares the cipher for either
 * direction and binds the header into the tag. Every failure yields an empty optional and no
 * partial content.
 */
#include "repository/generalservices/securedform.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace repository::securedform {

namespace {

// Serves both as the mark that isSecured() looks for and as authenticated data. With another value
// here, existing secured files would count as plain.
const QByteArray kHeader = QByteArrayLiteral("VLSECURED1");
constexpr int kIvBytes = 12;
constexpr int kTagBytes = 16;
constexpr int kKeyBytes = 32;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* bytes(const QByteArray& a) {
    return reinterpret_cast<const unsigned char*>(a.constData());
}
// data() detaches a shared array, so OpenSSL writes into this array's own buffer and not into one
// shared with a copy.
unsigned char* bytes(QByteArray& a) {
    return reinterpret_cast<unsigned char*>(a.data());
}

// Starts the cipher with key and IV and feeds the header as authenticated data.
CipherContext start(bool encrypt, const QByteArray& key, const QByteArray& iv) {
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int unused = 0;
    // The key size is tested first because OpenSSL receives only a pointer and would read past a
    // shorter key. The IV length must be set before key and IV are given, and -1 keeps the
    // direction chosen in the first call.
    if (!ctx || key.size() != kKeyBytes
        || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr, encrypt ? 1 : 0) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kIvBytes, nullptr) != 1
        || EVP_CipherInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(iv), -1) != 1
        || EVP_CipherUpdate(ctx.get(), nullptr, &unused, bytes(kHeader), int(kHeader.size())) != 1)
        return CipherContext(nullptr, &EVP_CIPHER_CTX_free);
    return ctx;
}

}  // namespace

bool isSecured(const QByteArray& content) {
    // Looks at the prefix only; whether the rest is intact is found out in open().
    return content.startsWith(kHeader);
}

std::optional<QByteArray> secure(const QByteArray& plain, const QByteArray& key) {
    QByteArray iv(kIvBytes, '\0');
    // GCM needs a different IV for each encryption under one key, so a failed random source ends
    // the call instead of leaving the zero bytes in use.
    if (RAND_bytes(bytes(iv), kIvBytes) != 1)
        return std::nullopt;
    const CipherContext ctx = start(true, key, iv);
    QByteArray cipher(plain.size() + kTagBytes, '\0');
    int length = 0;
    int tail = 0;
    if (!ctx || EVP_CipherUpdate(ctx.get(), bytes(cipher), &length, bytes(plain), int(plain.size())) != 1
        || EVP_CipherFinal_ex(ctx.get(), bytes(cipher) + length, &tail) != 1)
        return std::nullopt;
    cipher.resize(length + tail);
    QByteArray tag(kTagBytes, '\0');
    // The tag exists only after the final step, so it is fetched last and appended.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, tag.data()) != 1)
        return std::nullopt;
    return kHeader + iv + cipher + tag;
}

std::optional<QByteArray> open(const QByteArray& secured, const QByteArray& key) {
    // 10 + 12 + 16 = 38 bytes is the least a secured document can have; exactly 38 means empty
    // content. The test also keeps the length computed for the encrypted part from going negative.
    if (!isSecured(secured) || secured.size() < kHeader.size() + kIvBytes + kTagBytes)
        return std::nullopt;
    const QByteArray iv = secured.mid(kHeader.size(), kIvBytes);
    const QByteArray cipher = secured.mid(kHeader.size() + kIvBytes, secured.size() - kHeader.size() - kIvBytes - kTagBytes);
    QByteArray tag = secured.right(kTagBytes);
    const CipherContext ctx = start(false, key, iv);
    QByteArray plain(cipher.size() + kTagBytes, '\0');
    int length = 0;
    int tail = 0;
    // The update already writes decrypted bytes, but they count only once the final step has
    // verified the tag, which must be set before it. A wrong key and damaged data fail alike here,
    // so the caller's message names both.
    if (!ctx || EVP_CipherUpdate(ctx.get(), bytes(plain), &length, bytes(cipher), int(cipher.size())) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) != 1
        || EVP_CipherFinal_ex(ctx.get(), bytes(plain) + length, &tail) != 1)
        return std::nullopt;
    plain.resize(length + tail);
    return plain;
}

}  // namespace repository::securedform
