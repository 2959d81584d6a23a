/*
 * Keeps one process-wide set of TLS settings, a CA file and a connect time-out, and copies it onto
 * LDAP handles. setKeyring takes a PEM file by its path and turns a PKCS#12 file into a temporary
 * PEM file, because the CA option takes a file name. applyTo then puts the settings on a handle
 * and has to run before that handle's TLS handshake. Both hold the same mutex, so a connection
 * gets the old settings or the new ones and no mixture.
 */
#include "ldap/tlskeyring.h"

#include "ldap/seftldap.h"

#include <ldap.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <QFile>
#include <QTemporaryFile>

#include <memory>
#include <mutex>
#include <sys/time.h>

namespace seftldap::tls {

namespace {

constexpr char kPemMark[] = "-----BEGIN";
constexpr qint64 kMaxKeyringBytes = 1 << 20;

struct Settings {
    QString caFile;                           // empty: the system's authorities
    // QTemporaryFile deletes its file when destroyed, so this has to live as long as caFile names
    // it.
    std::unique_ptr<QTemporaryFile> extracted;  // certificates read from a PKCS#12 key ring
    int timeoutSeconds = 0;
};

std::mutex& settingsLock() {
    static std::mutex lock;
    return lock;
}

Settings& settings() {
    static Settings* s = new Settings;  // used by connections until the process ends
    return *s;
}

template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Pkcs12Ptr = std::unique_ptr<PKCS12, Deleter<PKCS12, PKCS12_free>>;
using X509Ptr = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using BioPtr = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;

// Frees the certificates along with the stack; sk_X509_free would free the stack alone.
void freeCertificates(STACK_OF(X509)* certificates) {
    sk_X509_pop_free(certificates, X509_free);
}
using CertificatesPtr = std::unique_ptr<STACK_OF(X509), Deleter<STACK_OF(X509), freeCertificates>>;

// The PEM text of every certificate of a PKCS#12 file; nothing with `code` set when the file is
// not one or the password does not open it.
std::optional<QByteArray> certificatesOf(const QByteArray& bytes, const QByteArray& password, int& code) {
    // d2i_PKCS12 moves the pointer it is given, hence a separate variable.
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const Pkcs12Ptr p12(d2i_PKCS12(nullptr, &data, long(bytes.size())));
    if (!p12) {
        code = kParamError;
        return std::nullopt;
    }
    // Checked before the parse so that a wrong password gives kInvalidCredentials and a parse
    // failure after it gives kParamError.
    if (!PKCS12_verify_mac(p12.get(), password.constData(), int(password.size()))) {
        ERR_clear_error();
        code = kInvalidCredentials;
        return std::nullopt;
    }
    // All three start null: PKCS12_parse appends to a stack that already exists.
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    STACK_OF(X509)* authorities = nullptr;
    if (!PKCS12_parse(p12.get(), password.constData(), &key, &certificate, &authorities)) {
        ERR_clear_error();
        code = kParamError;
        return std::nullopt;
    }
    // Owned at once, so every return below frees them. The private key is not written to the PEM
    // text.
    const KeyPtr keyOwner(key);
    const X509Ptr certificateOwner(certificate);
    const CertificatesPtr authoritiesOwner(authorities);
    const BioPtr out(BIO_new(BIO_s_mem()));
    if (certificate)
        PEM_write_bio_X509(out.get(), certificate);
    for (int i = 0; authorities && i < sk_X509_num(authorities); ++i)
        PEM_write_bio_X509(out.get(), sk_X509_value(authorities, i));
    char* pem = nullptr;
    const long size = BIO_get_mem_data(out.get(), &pem);
    // Reached when the file holds no certificate, for example only a key.
    if (size <= 0) {
        code = kParamError;
        return std::nullopt;
    }
    return QByteArray(pem, qsizetype(size));
}

}  // namespace

int setKeyring(const QString& keyring, const QByteArray& password, int timeoutSeconds) {
    QFile file(keyring);
    // A file of exactly 1,048,576 bytes is still read. A missing file has size 0 and fails at
    // open.
    if (keyring.isEmpty() || file.size() > kMaxKeyringBytes || !file.open(QIODevice::ReadOnly))
        return kParamError;
    const QByteArray bytes = file.readAll();
    const std::lock_guard<std::mutex> guard(settingsLock());
    Settings& s = settings();
    if (bytes.trimmed().startsWith(kPemMark)) {
        s.caFile = keyring;
        s.extracted.reset();
    } else {
        int code = kSuccess;
        const std::optional<QByteArray> pem = certificatesOf(bytes, password, code);
        if (!pem)
            return code;
        auto extracted = std::make_unique<QTemporaryFile>();  // owner-only
        // The flush matters because the file is later opened by name. The settings change only
        // after all three steps succeed.
        if (!extracted->open() || extracted->write(*pem) != pem->size() || !extracted->flush())
            return kParamError;
        s.caFile = extracted->fileName();
        // Deletes the earlier temporary file; the lock keeps applyTo from using its name
        // meanwhile.
        s.extracted = std::move(extracted);
    }
    s.timeoutSeconds = timeoutSeconds;
    return kSuccess;
}

void applyTo(LDAP* ld) {
    const std::lock_guard<std::mutex> guard(settingsLock());
    const Settings& s = settings();
    const int demand = LDAP_OPT_X_TLS_DEMAND;
    ldap_set_option(ld, LDAP_OPT_X_TLS_REQUIRE_CERT, &demand);
    if (!s.caFile.isEmpty())
        ldap_set_option(ld, LDAP_OPT_X_TLS_CACERTFILE, QFile::encodeName(s.caFile).constData());
    if (s.timeoutSeconds > 0) {
        const timeval timeout{s.timeoutSeconds, 0};
        ldap_set_option(ld, LDAP_OPT_NETWORK_TIMEOUT, &timeout);
    }
    // Has to come last, since the new context is built from the options set above; 0 asks for a
    // client context.
    const int client = 0;
    ldap_set_option(ld, LDAP_OPT_X_TLS_NEWCTX, &client);
}

}  // namespace seftldap::tls
