// The crypto component created by ProgID from its registered library and called by name.
#include "cipher/bytearray.h"
#include "cipher/cipherfaults.h"
#include "cipher/keydatabase.h"
#include "cipher/keydatabasecache.h"

#include "testing/regsvr.h"
#include "testing/testenvironment.h"

#include "com/activation.h"
#include "com/dispatch.h"
#include "com/safearray.h"

#include <QDir>

#include <sys/stat.h>

#include <gmock/gmock.h>

namespace cipher {
namespace {

using com::Variant;

// Fixture that reaches the component as an outside caller does, through its registered library and
// late-bound calls. The faults a test switches on through CipherFaults act on the component's
// answers, so they are state shared by all tests of the process and are cleared on both sides of
// each one.
class SeftCipherComponent : public ::testing::Test {
protected:
    // The library has to be registered before createObject, which finds it by looking up the
    // ProgID. The asserts end the set-up at the first failure, so no call goes through a null
    // component.
    void SetUp() override {
        ASSERT_EQ(testing_env::regsvr({QString::fromLocal8Bit(VL_SEFTCIPHER_LIBRARY)}), 0);
        component = com::createObject(u"SeftCipherCOM.SeftCipherCOM");
        ASSERT_TRUE(component);
        CipherFaults::instance().clear();
    }
    // Runs after a failed assertion too, so a fault left switched on cannot reach the next test.
    void TearDown() override { CipherFaults::instance().clear(); }

    struct Answer {
        int32_t count;
        QString text;
        int32_t length;
        QString error;
    };
    // Makes one call in the argument order that encryption and decryption share. Arguments the
    // component may write to are passed by reference from local Variants, then copied into the
    // Answer; only the byte count goes by value. An error raised by the call itself is not caught
    // here and leaves as com::Error.
    Answer call(const char* member, const QString& input, int32_t bytes, const Variant& keyValue) {
        Variant in(input), out{QString()}, length(int32_t(0)), key(keyValue), error{QString()};
        const int32_t count = com::callMethod(*component, member, Variant::byRef(in), bytes, Variant::byRef(out),
                                              Variant::byRef(length), Variant::byRef(key), Variant::byRef(error))
                                  .toLong();
        return {count, out.toString(), length.toLong(), error.toString()};
    }
    // QString::size counts 16-bit units, so doubling it gives the byte length the component
    // expects. A character beyond the 16-bit range, such as U+1F511, takes two units and counts as
    // four bytes.
    Answer encrypt(const QString& plain, const Variant& key) {
        return call("AES128EncryptString", plain, int32_t(plain.size() * 2), key);
    }
    Answer decrypt(const QString& text, const Variant& key) {
        // The all-lower-case spelling works because late-bound names are matched without regard to
        // case.
        return call("aes128decryptstring", text, int32_t(text.size() * 2), key);
    }
    // The record is binary and has no place in Answer, so it goes to lastRecord, which is
    // overwritten by failed reads too. Check the count before relying on it.
    Answer readKey(const QString& file, const QString& password, const QString& label) {
        Variant record, error{QString()};
        const int32_t count = com::callMethod(*component, "Brastel_GetKSKey", file, password, label,
                                              Variant::byRef(record), Variant::byRef(error)).toLong();
        lastRecord = record;
        return {count, {}, 0, error.toString()};
    }

    com::Ptr<com::Dispatchable> component;
    Variant lastRecord;
};

// 21 bytes is not an AES-128 key size. It works because the cipher derives its real key from
// whatever bytes it is given, as long as there are some.
const Variant kKey = byteArrayVariant(QByteArray(21, '\x5a'));

TEST_F(SeftCipherComponent, EncryptsAndDecryptsTextsBeyondLatin1) {
    for (const QString& plain : {QStringLiteral("pa55word"), QStringLiteral("Ĳsselmeer Ωμέγα 東京 \U0001F511")}) {
        const Answer sealed = encrypt(plain, kKey);
        ASSERT_GT(sealed.count, 0) << sealed.error.toStdString();
        // The length is in bytes while size() is in characters, hence the factor of two.
        EXPECT_EQ(sealed.length, sealed.text.size() * 2);
        EXPECT_FALSE(sealed.text.contains(plain));
        const Answer opened = decrypt(sealed.text, kKey);
        ASSERT_GT(opened.count, 0) << opened.error.toStdString();
        EXPECT_EQ(opened.text, plain);
        EXPECT_EQ(opened.length, plain.size() * 2);
    }
    // Only the characters the byte length names are encrypted.
    const Answer part = call("AES128EncryptString", QStringLiteral("abcdef"), 6, kKey);
    // Six bytes are three 16-bit characters, so only "abc" of "abcdef" comes back.
    EXPECT_EQ(decrypt(part.text, kKey).text, QStringLiteral("abc"));
}

TEST_F(SeftCipherComponent, RefusesDamageOtherKeysAndBadLengths) {
    const QString sealed = encrypt(QStringLiteral("secret"), kKey).text;
    QString flipped = sealed;
    // Index 10 lies behind the three characters of the "v1:" prefix, so the encoded data changes
    // and not the prefix. Choosing B when the character is already A makes sure that it really
    // differs, and the text stays valid Base64.
    flipped[10] = flipped[10] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    // The cases stop at different checks: the flipped text and the other key fail only when the
    // sealed data is opened, the plain text lacks the prefix, and the empty key is refused before
    // the text is looked at.
    for (const auto& [text, key] : {std::pair{flipped, kKey}, std::pair{sealed, byteArrayVariant("other")},
                                    std::pair{QStringLiteral("plain text"), kKey},
                                    std::pair{sealed, byteArrayVariant({})}}) {
        const Answer refused = decrypt(text, key);
        EXPECT_EQ(refused.count, 0) << text.toStdString();
        EXPECT_FALSE(refused.error.isEmpty());
        EXPECT_TRUE(refused.text.isEmpty());
    }
    // "abc" has six bytes. Zero names no text, 3 is half a character too many, -2 is negative and
    // 14 reaches past the end.
    for (const int32_t bytes : {0, 3, -2, 14})
        EXPECT_EQ(call("AES128EncryptString", QStringLiteral("abc"), bytes, kKey).count, 0) << bytes;
    // A key that is no byte array is a caller's mistake and is raised as an error, unlike the
    // refusals above, which answer 0 with a message.
    EXPECT_THROW(encrypt(QStringLiteral("abc"), Variant(QStringLiteral("not bytes"))), com::Error);

    CipherFaults::instance().failEncryption(QStringLiteral("Switched off."));
    EXPECT_EQ(encrypt(QStringLiteral("abc"), kKey).error, QStringLiteral("Switched off."));
}

// Adds a new key database holding the single label PWKey, and keeps the record bytes that
// addRecord returned to compare with what the component reads.
class KeyStore : public SeftCipherComponent {
protected:
    void SetUp() override {
        SeftCipherComponent::SetUp();
        // The running test's name becomes the file name, so tests in the same process folder do
        // not share a database.
        path = QDir(testing_env::processFolder()).absoluteFilePath(QStringLiteral("%1.keydb").arg(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())));
        record = KeyDatabase::create(path, password, 2000).addRecord(QStringLiteral("PWKey"));
    }
    QString path;
    const QString password = QStringLiteral("store password");
    QByteArray record;
};

TEST_F(KeyStore, GivesTheRecordOfALabelAndTellsWhetherThePasswordOpensTheStore) {
    const Answer read = readKey(path, password, QStringLiteral("PWKey"));
    ASSERT_EQ(read.count, KeyDatabase::kRecordBytes) << read.error.toStdString();
    // Callers see an array with indexes 0 to 120, which is 121 bytes. The bounds are checked apart
    // from the content because a caller indexes by them.
    EXPECT_EQ(lastRecord.toArray().bounds(), (com::Bounds{0, 120}));
    EXPECT_EQ(bytesOf(lastRecord), record);

    Variant explanation{QString()};
    EXPECT_GT(com::callMethod(*component, "Brastel_TestKSPwd", path, password, Variant::byRef(explanation)).toLong(), 0);
    EXPECT_EQ(com::callMethod(*component, "Brastel_TestKSPwd", path, QStringLiteral("guess"),
                              Variant::byRef(explanation)).toLong(), 0);
    EXPECT_THAT(explanation.toString().toStdString(), ::testing::HasSubstr("password does not open"));
}

TEST_F(KeyStore, RefusesAWrongPasswordAnUnknownLabelAndAFileOthersCanRead) {
    EXPECT_THAT(readKey(path, QStringLiteral("guess"), QStringLiteral("PWKey")).error.toStdString(),
                ::testing::HasSubstr("password does not open"));
    // Labels are compared with case, unlike ProgIDs and member names: "pwkey" does not find
    // "PWKey".
    EXPECT_THAT(readKey(path, password, QStringLiteral("pwkey")).error.toStdString(),
                ::testing::HasSubstr("no key labelled pwkey"));
    EXPECT_EQ(readKey(QString(), password, QStringLiteral("PWKey")).error, QStringLiteral("Key DB filename is not set."));
    // Mode 0644 lets group and others read the file. The password and label used next are right,
    // so the mode alone causes the refusal.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    const Answer open = readKey(path, password, QStringLiteral("PWKey"));
    EXPECT_EQ(open.count, 0);
    EXPECT_THAT(open.error.toStdString(), ::testing::HasSubstr("other users"));
}

// The database is opened once while its file stays as it was; a rewrite, a chmod or another
// password reads it again, with every check.
TEST_F(KeyStore, IsOpenedOncePerProcessWhileItsFileIsUnchanged) {
    // The counter belongs to the process-wide cache and may already have grown in earlier tests,
    // so the checks compare with the value taken here.
    const auto opens = [] { return KeyDatabaseCache::instance().opens(); };
    const int before = opens();
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(readKey(path, password, QStringLiteral("PWKey")).count, KeyDatabase::kRecordBytes);
    EXPECT_EQ(bytesOf(lastRecord), record);
    EXPECT_EQ(opens(), before + 1);

    EXPECT_THAT(readKey(path, QStringLiteral("guess"), QStringLiteral("PWKey")).error.toStdString(),
                ::testing::HasSubstr("password does not open"));
    EXPECT_EQ(readKey(path, password, QStringLiteral("PWKey")).count, KeyDatabase::kRecordBytes);
    // The wrong guess and the right password after it add exactly one to the counter between them.
    EXPECT_EQ(opens(), before + 2);

    // This writes through a separate KeyDatabase object, not through the component, so the next
    // read must notice that the file has changed to find the new label.
    const QByteArray added = KeyDatabase::open(path, password).addRecord(QStringLiteral("Added"));
    ASSERT_EQ(readKey(path, password, QStringLiteral("Added")).count, KeyDatabase::kRecordBytes);
    EXPECT_EQ(bytesOf(lastRecord), added);

    // 0640 changes only the mode, not the content. An already opened database must still be
    // refused, and must work again once the mode is back at 0600.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    EXPECT_THAT(readKey(path, password, QStringLiteral("PWKey")).error.toStdString(), ::testing::HasSubstr("other users"));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_EQ(readKey(path, password, QStringLiteral("PWKey")).count, KeyDatabase::kRecordBytes);
    QFile::remove(path);
    // A copy read earlier must not answer for a file that is gone.
    EXPECT_EQ(readKey(path, password, QStringLiteral("PWKey")).count, 0);
}

// Three failures are switched on, so reads one to three answer "busy" and the fourth returns the
// record, with the counter at 0.
TEST_F(KeyStore, KeyReadsFailExactlyTheSwitchedNumberOfTimesThenAnswer) {
    CipherFaults::instance().failKeyReads(3, QStringLiteral("busy"));
    for (int i = 0; i < 3; ++i) {
        const Answer failed = readKey(path, password, QStringLiteral("PWKey"));
        EXPECT_EQ(failed.count, 0);
        EXPECT_EQ(failed.error, QStringLiteral("busy"));
    }
    EXPECT_EQ(readKey(path, password, QStringLiteral("PWKey")).count, KeyDatabase::kRecordBytes);
    EXPECT_EQ(CipherFaults::instance().keyReadFailuresLeft(), 0);
}

TEST(CipherClock, AnInstalledWaitReplacesSleeping) {
    std::chrono::milliseconds waited{0};
    Clock::setWait([&](std::chrono::milliseconds d) { waited += d; });
    for (int i = 0; i < 101; ++i)
        Clock::wait(std::chrono::milliseconds(50));
    // The installed function holds a reference to the local variable above, so it must be removed
    // before the test returns.
    Clock::setWait({});
    // 101 waits of 50 ms add up to 5050 ms, counted without sleeping.
    EXPECT_EQ(waited, std::chrono::milliseconds(5050));
}

}  // namespace
}  // namespace cipher
