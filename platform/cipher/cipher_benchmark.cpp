// One key-database read (the first decryption with the store's key in a process) beside a bare
// PBKDF2 derivation at the same iteration count; one decryption with the store's key as callers
// make it (the component's key read and text decryption, called by name) beside the bare
// OpenSSL AES-128-GCM decryption of the same text; one text encryption.
#include "testing/testenvironment.h"
#include "cipher/aesgcm.h"
#include "cipher/bytearray.h"
#include "cipher/keydatabase.h"
#include "cipher/keyderivation.h"
#include "cipher/seftcipher.h"
#include "cipher/textcipher.h"

#include "com/activation.h"
#include "com/classfactory.h"

#include <QDir>
#include <QTemporaryDir>

#include "testing/benchmarkratio.h"
#include "testing/ratiobenchmark.h"

#include <benchmark/benchmark.h>

#include <openssl/evp.h>

#include <memory>

namespace {

const QString kPassword = QStringLiteral("benchmark password");
const QString kLabel = QStringLiteral("PWKey");
constexpr int kDecryptions = 100;

void KeyDatabaseRead(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.keydb"));
    // The file is made before the loop, so only opening it and finding the record are timed.
    cipher::KeyDatabase::create(path, kPassword).addRecord(kLabel);
    for (auto _ : state)
        benchmark::DoNotOptimize(cipher::KeyDatabase::open(path, kPassword).record(kLabel));
}
BENCHMARK(KeyDatabaseRead)->Unit(benchmark::kMillisecond);

// Takes its iteration count from KeyDatabase's own constant, so the baseline follows when that
// count changes.
void BarePbkdf2(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            cipher::pbkdf2Sha256(kPassword.toUtf8(), "0123456789abcdef", cipher::KeyDatabase::kDefaultIterations, 16));
}
BENCHMARK(BarePbkdf2)->Unit(benchmark::kMillisecond);

// EVP_DecryptInit/Update/Final with the tag check: the floor of any AES-128-GCM decryption.
bool bareOpen(const unsigned char* key, const QByteArray& iv, const QByteArray& sealed, QByteArray& plain) {
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // For the 15-character text used below, sealed has 31 bytes and textBytes is 15.
    const int textBytes = int(sealed.size()) - cipher::aesgcm::kTagBytes;
    const auto* in = reinterpret_cast<const unsigned char*>(sealed.constData());
    // Works in the caller's array, which keeps its size from round to round, so repeated calls
    // need not allocate again.
    plain.resize(textBytes);
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    int written = 0;
    int last = 0;
    // Sets no IV length, because 12 bytes is already EVP's default for GCM. The chain stops at the
    // first call that fails, and the tag is set before the final step that compares it.
    return EVP_DecryptInit_ex(context.get(), EVP_aes_128_gcm(), nullptr, key,
                              reinterpret_cast<const unsigned char*>(iv.constData())) == 1 &&
           EVP_DecryptUpdate(context.get(), out, &written, in, textBytes) == 1 &&
           EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, cipher::aesgcm::kTagBytes,
                               const_cast<unsigned char*>(in + textBytes)) == 1 &&
           EVP_DecryptFinal_ex(context.get(), out + written, &last) == 1;
}

// Prepares a store and a component, checks one decryption, then times the component against
// bareOpen on the same plain text. Key and cipher text are different on the two sides, but the
// number of decryptions is equal.
void DecryptionWithTheKeyDatabaseKey(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.keydb"));
    cipher::KeyDatabase::create(path, kPassword).addRecord(kLabel);
    // The class has to be registered under its ProgID before createObject asks for it.
    com::registerClassObject(cipher::kClsidSeftCipher, cipher::kSeftCipherProgId, com::makeClassFactory<cipher::SeftCipher>());
    const com::Ptr<com::Dispatchable> component = com::createObject(cipher::kSeftCipherProgId);

    // As a caller deciphers a stored password: the store's key, then the text under it.
    const auto decrypt = [&](const QString& cipherText) {
        com::Variant record, error{QString()};
        com::callMethod(*component, "Brastel_GetKSKey", path, kPassword, kLabel, com::Variant::byRef(record),
                        com::Variant::byRef(error));
        const QByteArray bytes = cipher::bytesOf(record);
        QByteArray key;
        // Picks every fifth byte from 20 on: j = 0 reads byte 20 and j = 20 reads byte 120, which
        // gives a key of 21 bytes and needs a record of at least 121.
        for (int j = 0; j <= 20; ++j)
            key.append(bytes.at(20 + 5 * j));
        com::Variant in(cipherText), out{QString()}, length(int32_t(0)), keyBytes(cipher::byteArrayVariant(key)),
            message{QString()};
        // The length goes in as bytes: a QString holds UTF-16 units of two bytes, hence size() *
        // 2. Arguments passed with byRef let the component write its results into the local
        // variants.
        com::callMethod(*component, "AES128DecryptString", com::Variant::byRef(in), int32_t(cipherText.size() * 2),
                        com::Variant::byRef(out), com::Variant::byRef(length), com::Variant::byRef(keyBytes),
                        com::Variant::byRef(message));
        return out.toString();
    };
    const QByteArray record = *cipher::KeyDatabase::open(path, kPassword).record(kLabel);
    QByteArray storeKey;
    // The same choice of bytes as in the lambda. The two have to agree, or the component would get
    // a text encrypted under another key.
    for (int j = 0; j <= 20; ++j)
        storeKey.append(record.at(20 + 5 * j));
    const QString plainText = QStringLiteral("Repo-Password-1");
    const QString cipherText = std::get<QString>(cipher::textcipher::encrypt(plainText, storeKey));
    // Runs before the comparison, so the cost of the first call stays out of the measured times.
    if (decrypt(cipherText) != plainText)  // the first: the database read
        state.SkipWithError("the component did not decipher the text");

    // The baseline has a key and IV of its own, as bareOpen takes a plain 16-byte AES key and not
    // the store's 21 bytes.
    const QByteArray aesKey = cipher::aesgcm::randomBytes(cipher::aesgcm::kKeyBytes);
    const QByteArray iv = cipher::aesgcm::randomBytes(cipher::aesgcm::kIvBytes);
    const QByteArray sealed = cipher::aesgcm::seal(aesKey, iv, plainText.toUtf8());
    const auto* keyData = reinterpret_cast<const unsigned char*>(aesKey.constData());
    QByteArray opened;
    // Both lambdas do kDecryptions rounds; a change to one loop alone would distort the ratio.
    vl::benchmarking::compareWithBaseline(
        state, kDecryptions,
        [&] {
            for (int i = 0; i < kDecryptions; ++i)
                benchmark::DoNotOptimize(decrypt(cipherText));
        },
        [&] {
            for (int i = 0; i < kDecryptions; ++i)
                benchmark::DoNotOptimize(bareOpen(keyData, iv, sealed, opened));
        });
}
// The fixed count replaces the library's own choice of how many iterations to run.
BENCHMARK(DecryptionWithTheKeyDatabaseKey)->Unit(benchmark::kMillisecond)->Iterations(11);

void EncryptText(benchmark::State& state) {
    // As long as the key taken from the store above, so the text cipher gets a key of the usual
    // size.
    const QByteArray key(21, '\x11');
    for (auto _ : state)
        benchmark::DoNotOptimize(cipher::textcipher::encrypt(QStringLiteral("a stored password"), key));
}
BENCHMARK(EncryptText)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    testing_env::prepare();
    // The pair is given by name, and BENCHMARK takes its names from the functions, so renaming one
    // of them means changing it here too.
    return testing_env::runBenchmarksWithRatios(argc, argv, {{"KeyDatabaseRead", "BarePbkdf2"}});
}
