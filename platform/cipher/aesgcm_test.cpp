// The OpenSSL layer against published vectors: AES-128-GCM (the published GCM test
// cases 1–4), HKDF-SHA-256 (RFC 5869 case 3) and PBKDF2-HMAC-SHA-256.
#include "cipher/aesgcm.h"
#include "cipher/keyderivation.h"
#include "cipher/textcipher.h"

#include <gmock/gmock.h>

namespace cipher {
namespace {

QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

// One test case, its values written in hex. The sealed form expected is cipher followed by tag.
struct GcmVector {
    const char* name;
    const char* key;
    const char* iv;
    const char* plain;
    const char* aad;
    const char* cipher;
    const char* tag;
};

// 128 hex digits, so 64 bytes or four AES blocks; the two literals join into one string.
const char* const kPlain64 =
    "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a72"
    "1c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de657ba637b391aafd255";
const char* const kCipher64 =
    "42831ec2217774244b7221b784d0d49ce3aa212f2c02a4e035c17e2329aca12e"
    "21d514b25466931c7d8f6a5aac84aa051ba30b396a0aac973d58e091473f5985";

const GcmVector kVectors[] = {
    {"empty", "00000000000000000000000000000000", "000000000000000000000000", "", "", "",
     "58e2fccefa7e3061367f1d57a4e7455a"},
    {"one block", "00000000000000000000000000000000", "000000000000000000000000",
     "00000000000000000000000000000000", "", "0388dace60b6a392f328c2b971b2fe78",
     "ab6e47d42cec13bdf53a67b21257bddf"},
    {"four blocks", "feffe9928665731c6d6a8f9467308308", "cafebabefacedbaddecaf888", kPlain64, "", kCipher64,
     "4d5c2af327cd64a62cf35abd2ba6fab4"},
};

TEST(AesGcm, MatchesThePublishedVectorsBothWays) {
    for (const GcmVector& v : kVectors) {
        // Adds the vector's name to a failure, which the loop would otherwise leave unclear.
        SCOPED_TRACE(v.name);
        const QByteArray sealed = aesgcm::seal(hex(v.key), hex(v.iv), hex(v.plain), hex(v.aad));
        EXPECT_EQ(sealed.toHex(), QByteArray(v.cipher) + v.tag);
        // Compared as an optional, so a refused tag fails the test here and is not dereferenced.
        EXPECT_EQ(aesgcm::open(hex(v.key), hex(v.iv), sealed, hex(v.aad)), hex(v.plain));
    }
}

TEST(AesGcm, MatchesThePublishedVectorWithAssociatedData) {
    // 60 bytes are three blocks and 12 bytes, which covers a last block that is not full.
    const QByteArray plain = hex(kPlain64).left(60);
    const QByteArray aad = hex("feedfacedeadbeeffeedfacedeadbeefabaddad2");
    const QByteArray sealed =
        aesgcm::seal(hex("feffe9928665731c6d6a8f9467308308"), hex("cafebabefacedbaddecaf888"), plain, aad);
    // GCM encrypts as a stream, so the shorter text gives the first 60 bytes, or 120 hex digits,
    // of the four-block cipher text. The tag is different, as it also covers the length and the
    // associated data.
    EXPECT_EQ(sealed.toHex(), QByteArray(kCipher64).left(120) + "5bc94fbc3221a5db94fae95ae7121a47");
}

TEST(AesGcm, RefusesAFlippedBitAnywhereAndOtherAssociatedData) {
    const QByteArray key = hex("feffe9928665731c6d6a8f9467308308");
    const QByteArray iv = hex("cafebabefacedbaddecaf888");
    const QByteArray sealed = aesgcm::seal(key, iv, hex(kPlain64), "a");
    // The sealed text has 64 + 16 = 80 bytes, so bits are flipped at 0 and 40 in the cipher text
    // and at 79 in the tag.
    for (const qsizetype at : {qsizetype(0), sealed.size() / 2, sealed.size() - 1}) {
        // A new copy each round, so exactly one bit is wrong at a time.
        QByteArray damaged = sealed;
        damaged[at] = char(damaged[at] ^ 0x01);
        EXPECT_FALSE(aesgcm::open(key, iv, damaged, "a")) << at;
    }
    EXPECT_FALSE(aesgcm::open(key, iv, sealed, "b"));
    // 15 bytes are one fewer than a tag, which open has to refuse before it works out the text's
    // length.
    EXPECT_FALSE(aesgcm::open(key, iv, sealed.left(15), "a"));
}

TEST(KeyDerivation, MatchesThePublishedVectors) {
    // 42 bytes are more than one SHA-256 output of 32, so the expansion has to run into a second
    // block.
    EXPECT_EQ(hkdfSha256(QByteArray(22, '\x0b'), {}, 42).toHex(),
              "8da4e775a563c18f715f802a063c5a31b8a11f5c5ee1879ec3454e5f3c738d2d9d201395faa4b61a96c8");
    EXPECT_EQ(pbkdf2Sha256("password", "salt", 1, 32).toHex(),
              "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
    // Two iterations show that the rounds are chained, which a single one cannot.
    EXPECT_EQ(pbkdf2Sha256("password", "salt", 2, 32).toHex(),
              "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43");
}

TEST(TextCipher, RoundTripsAnyTextWithAFreshIvEachTime) {
    // These are 21 bytes and not the 16 of an AES-128 key, so the text cipher has to accept keys
    // of other lengths than aesgcm does.
    const QByteArray key = "twenty-one key bytes!";
    for (const QString& plain : {QStringLiteral("secret"), QStringLiteral("Zürich – 東京 \U0001F512"), QString(),
                                 QString(5000, QChar(0x263A))}) {
        // std::get throws if encrypt answered with a refusal, which fails the test.
        const QString first = std::get<QString>(textcipher::encrypt(plain, key));
        const QString second = std::get<QString>(textcipher::encrypt(plain, key));
        EXPECT_TRUE(first.startsWith(QStringLiteral("v1:")));
        // Equal texts under one key must not give equal results, or a reader could tell which
        // stored texts are the same.
        EXPECT_NE(first, second);
        EXPECT_EQ(std::get<QString>(textcipher::decrypt(first, key)), plain);
        // A wrong key has to come back as a Refusal, not as garbled text.
        EXPECT_TRUE(std::holds_alternative<textcipher::Refusal>(textcipher::decrypt(first, "another key")));
    }
    EXPECT_TRUE(std::holds_alternative<textcipher::Refusal>(textcipher::encrypt(QStringLiteral("x"), {})));
}

}  // namespace
}  // namespace cipher
