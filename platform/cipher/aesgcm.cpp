/*
 * Encrypts and decrypts whole byte arrays through OpenSSL's EVP calls. Both directions go through
 * start, then addAad, then the text and the final step, because GCM takes the associated data
 * before the text. Each call has its own context, so nothing is shared between calls. The caller
 * has to bring a new IV for each message under the same key; seal does not check this.
 */
#include "cipher/aesgcm.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace cipher::aesgcm {
namespace {

// Frees the context on every way out, the exceptions included.
struct ContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

const unsigned char* bytes(const QByteArray& data) { return reinterpret_cast<const unsigned char*>(data.constData()); }
unsigned char* bytes(QByteArray& data) { return reinterpret_cast<unsigned char*>(data.data()); }

Context start(const QByteArray& key, const QByteArray& iv, bool encrypt) {
    // OpenSSL gets bare pointers without lengths, so a short key or IV would be read past its end.
    if (key.size() != kKeyBytes || iv.size() != kIvBytes)
        throw std::invalid_argument("AES-128-GCM needs a 16-byte key and a 12-byte IV");
    Context context(EVP_CIPHER_CTX_new());
    // The cipher is chosen first, then the IV length is set, and only then are key and IV loaded,
    // since the length must be known before the IV is read.
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_128_gcm(), nullptr, nullptr, nullptr, encrypt) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, kIvBytes, nullptr) != 1
        || EVP_CipherInit_ex(context.get(), nullptr, nullptr, bytes(key), bytes(iv), encrypt) != 1)
        throw std::runtime_error("OpenSSL could not start AES-128-GCM");
    return context;
}

void addAad(EVP_CIPHER_CTX* context, const QByteArray& aad) {
    int ignored = 0;
    // A null output pointer tells EVP that these bytes are associated data and not text.
    if (!aad.isEmpty() && EVP_CipherUpdate(context, nullptr, &ignored, bytes(aad), int(aad.size())) != 1)
        throw std::runtime_error("OpenSSL refused the associated data");
}

}  // namespace

QByteArray seal(const QByteArray& key, const QByteArray& iv, const QByteArray& plain, const QByteArray& aad) {
    const Context context = start(key, iv, true);
    addAad(context.get(), aad);
    // GCM adds no padding: 20 bytes of text give 36, the last 16 being the tag.
    QByteArray out(plain.size() + kTagBytes, Qt::Uninitialized);
    int written = 0;
    int last = 0;
    // The tag exists only after the final step, so it is fetched last and written behind the
    // cipher text.
    if (EVP_CipherUpdate(context.get(), bytes(out), &written, bytes(plain), int(plain.size())) != 1
        || EVP_CipherFinal_ex(context.get(), bytes(out) + written, &last) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, bytes(out) + written + last) != 1)
        throw std::runtime_error("OpenSSL could not encrypt");
    out.resize(written + last + kTagBytes);
    return out;
}

std::optional<QByteArray> open(const QByteArray& key, const QByteArray& iv, const QByteArray& sealed,
                               const QByteArray& aad) {
    // Comes before the check of key and IV, so input too short for a tag gives nothing whatever
    // the key's size.
    if (sealed.size() < kTagBytes)
        return std::nullopt;
    const Context context = start(key, iv, false);
    addAad(context.get(), aad);
    const qsizetype length = sealed.size() - kTagBytes;
    QByteArray out(length, Qt::Uninitialized);
    QByteArray tag = sealed.right(kTagBytes);
    int written = 0;
    int last = 0;
    // The tag is set before the final step, which compares it. Until then the text in out is
    // unverified, and on a mismatch it is dropped.
    if (EVP_CipherUpdate(context.get(), bytes(out), &written, bytes(sealed), int(length)) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, bytes(tag)) != 1
        || EVP_CipherFinal_ex(context.get(), bytes(out) + written, &last) != 1)
        return std::nullopt;
    out.resize(written + last);
    return out;
}

QByteArray randomBytes(int count) {
    QByteArray out(count, Qt::Uninitialized);
    // Throws on failure, as the array would otherwise go out uninitialized.
    if (RAND_bytes(bytes(out), count) != 1)
        throw std::runtime_error("OpenSSL has no random bytes");
    return out;
}

}  // namespace cipher::aesgcm
