// The password encryption through the real crypto component, key database and key texts
// written by vlkeydb, the secured service read by name.
#include "componentsecurity.h"

#include "testing/keyinstallation.h"
#include "testing/testmodule.h"

#include "cipher/bytearray.h"
#include "cipher/cipherfaults.h"
#include "cipher/keytexts.h"
#include "com/activation.h"
#include "testing/testenvironment.h"

#include "testing/logcapture.h"
#include "testing/scopedenvironment.h"

#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace common {
namespace {

using testing::KeyInstallation;
using testing::raised;

class ComponentSecurityTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::registerComponents(); }
    void SetUp() override {
        cipher::CipherFaults::instance().clear();
        security.loadKeyStoreSettings(com::createObject(u"VlGeneralServices.Restricted"));
    }
    void TearDown() override {
        cipher::CipherFaults::instance().clear();
        cipher::Clock::setWait({});
    }

    KeyInstallation keys;
    ComponentSecurity security{QStringLiteral("PlexorIntegration")};
};

TEST_F(ComponentSecurityTest, LegacyRoundTripsAndTheBoundaryCodes) {
    struct Case {
        char16_t code;
        bool accepted;
    };
    const Case cases[] = {{9, false}, {13, false}, {14, true}, {59, true}, {124, true}, {125, false}, {126, false}};
    for (const Case& c : cases) {
        const QString text = QStringLiteral("ab") + QChar(c.code) + QStringLiteral("yz");
        if (!c.accepted) {
            const com::Error e = raised([&] { security.encrypt(text); });
            EXPECT_EQ(e.number(), 10006) << int(c.code);
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("Illegal character found.\r\n"))) << int(c.code);
            EXPECT_EQ(e.source(), QStringLiteral("PlexorIntegration.ComponentSecurity.Encrypt: -2147221504"));
            continue;
        }
        const QString cipherText = security.encrypt(text);
        EXPECT_EQ(cipherText.size(), 30) << int(c.code);
        EXPECT_FALSE(cipherText.contains(QLatin1Char('|')) || cipherText.contains(QLatin1Char(';'))) << int(c.code);
        EXPECT_EQ(security.decrypt(cipherText), text) << int(c.code);
    }
}

TEST_F(ComponentSecurityTest, TheThirtyCharacterFormLongerTextsAndTwoEncryptionsDiffering) {
    const QString empty = security.encrypt(QString());
    EXPECT_EQ(empty.size(), 30);
    EXPECT_EQ(security.decrypt(empty), QString());
    EXPECT_EQ(security.decrypt(QString()), QString());
    EXPECT_EQ(security.encrypt(QStringLiteral("fourteen-chars")).size(), 30);

    const QString longer = QStringLiteral("a password of forty characters, it is!!");
    const QString longCipher = security.encrypt(longer);
    EXPECT_GE(longCipher.size(), 2 + longer.size());
    EXPECT_EQ(security.decrypt(longCipher), longer);

    const QString secret = QStringLiteral("S3cret;|pass");
    int differing = 0;
    for (int i = 0; i < 5; ++i) {
        const QString one = security.encrypt(secret);
        const QString two = security.encrypt(secret);
        differing += one != two;
        EXPECT_EQ(security.decrypt(one), secret);
        EXPECT_EQ(security.decrypt(two), secret);
    }
    EXPECT_GE(differing, 4);

    const com::Error damaged = raised([&] { security.decrypt(QStringLiteral("\x01x")); });
    EXPECT_EQ(damaged.number(), 10005);
    EXPECT_EQ(damaged.description(), QStringLiteral("Error deciphering encrypted data."));
    EXPECT_EQ(damaged.source(), QStringLiteral("PlexorIntegration.ComponentSecurity.Decrypt: -2147221504"));
}

TEST_F(ComponentSecurityTest, TheWideRangeVariant) {
    const QString text = QStringLiteral("Grüße|~}\t\x01 ý");
    const QString cipherText = security.legacyEncipher(text);
    EXPECT_EQ(cipherText.size(), 30);
    EXPECT_FALSE(cipherText.contains(QLatin1Char('|')));
    EXPECT_EQ(security.legacyDecipher(cipherText), text);
    EXPECT_EQ(security.legacyDecipher(QStringLiteral("\x01")), QString());  // damaged: empty, no error
    EXPECT_TRUE(cipherText.contains(QLatin1Char('S')));
}

// The wide-range variant answers every failure with the empty text; the log says why.
TEST_F(ComponentSecurityTest, TheWideRangeVariantLogsWhyItGivesNothing) {
    const QTemporaryDir noSettings;
    struct Case {
        const char* what;
        bool keyTexts;
        QString log;
    };
    const Case cases[] = {
        {"damaged text", true,
         QStringLiteral("vl.security: PlexorIntegration.ComponentSecurity.LegacyDecipher gives an empty text: the text is no "
                        "enciphered text.")},
        {"no settings file", false,
         QStringLiteral("vl.security: PlexorIntegration.ComponentSecurity.LegacyDecipher gives an empty text: The key settings file "
                        "%1/Sefton/Veltra/restricted.ini is missing; the key texts of this installation are made with vlkeydb keytexts.")
             .arg(noSettings.path())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_env::ScopedEnvironment environment;
        if (!c.keyTexts)
            environment.set("XDG_CONFIG_HOME", noSettings.path().toUtf8());
        ComponentSecurity fresh(QStringLiteral("PlexorIntegration"));
        const testing_env::LogCapture log;
        EXPECT_EQ(fresh.legacyDecipher(QStringLiteral("\x01")), QString());
        ASSERT_EQ(log.lines().size(), 1) << log.lines().join(u'\n').toStdString();
        EXPECT_TRUE(log.lines().front().startsWith(c.log)) << log.lines().front().toStdString();
    }
}

TEST_F(ComponentSecurityTest, EachKeyChoiceThroughTheCryptoComponent) {
    const QString secret = QStringLiteral("Repo-Pässword");
    const com::Variant given = cipher::byteArrayVariant(QByteArray("0123456789abcdef"));
    struct Case {
        const char* name;
        com::Variant key;
    };
    const Case cases[] = {
        {"missing", com::Variant::missing()},
        {"empty", com::Variant()},
        {"nothing", com::Variant::nothing()},
        {"bytes", given},
        {"text", QStringLiteral("a caller's key")},
        {"built-in", cipher::byteArrayVariant(security.builtInKeyBytes())},
    };
    for (const Case& c : cases) {
        const QString cipherText = security.encrypt71(secret, c.key, true);
        EXPECT_TRUE(cipherText.startsWith(QStringLiteral("v1:"))) << c.name;
        EXPECT_EQ(security.decrypt71(cipherText, c.key, true), secret) << c.name;
    }
    // The key database's key is the one Empty and Nothing choose; another key does not read it.
    const QString byDatabase = security.encrypt71(secret, com::Variant(), true);
    EXPECT_EQ(security.decrypt71(byDatabase, com::Variant::nothing(), true), secret);
    const com::Error other = raised([&] { security.decrypt71(byDatabase, given, true); });
    EXPECT_EQ(other.number(), 10005);
    EXPECT_EQ(other.source(), QStringLiteral("PlexorIntegration.ComponentSecurity.Decrypt71"));
    EXPECT_FALSE(other.description().isEmpty());

    EXPECT_EQ(security.decryptWithBuiltInKey(security.encryptWithBuiltInKey(secret)), secret);
    EXPECT_EQ(security.getKeyStoreKey().size(), 21);
    EXPECT_EQ(security.builtInKeyBytes().size(), 26);
    EXPECT_EQ(security.resolveKey(security.cipherKeyTextB()).toArray().upperBound(1), 20);
    EXPECT_TRUE(security.resolveKey(QStringLiteral("other")).isEmpty());
    EXPECT_TRUE(security.matchesCipherKeyTextB(security.cipherKeyTextB()));
    EXPECT_FALSE(security.matchesCipherKeyTextB(security.cipherKeyTextA()));

    // Without AES: the legacy scheme; empty texts stay empty.
    EXPECT_EQ(security.decrypt71(security.encrypt71(QStringLiteral("Repo-Pw"), com::Variant(), false), com::Variant(), false), QStringLiteral("Repo-Pw"));
    EXPECT_EQ(security.encrypt71(QString(), com::Variant(), true), QString());
    EXPECT_EQ(security.decrypt71(QString(), com::Variant(), true), QString());

    cipher::CipherFaults::instance().failEncryption(QString());
    const com::Error refused = raised([&] { security.encrypt71(secret, given, true); });
    EXPECT_EQ(refused.number(), 10005);
    EXPECT_EQ(refused.description(), QStringLiteral("Error encrypting data."));
    EXPECT_EQ(refused.source(), QStringLiteral("PlexorIntegration.ComponentSecurity.Encrypt71"));
}

TEST_F(ComponentSecurityTest, AKeyDatabaseWithoutAFileNameIs10007) {
    ComponentSecurity unset(QStringLiteral("PlexorIntegration"));
    EXPECT_EQ(raised([&] { unset.getKeyStoreKey(); }).number(), 10007);
    const com::Error e = raised([&] { unset.encrypt71(QStringLiteral("pw"), com::Variant::missing(), true); });
    EXPECT_EQ(e.number(), 10005);
    EXPECT_EQ(e.description(), QStringLiteral("Key DB filename is not set."));
    EXPECT_EQ(unset.encrypt71(QString(), com::Variant::missing(), true), QString());  // nothing asked of the component
}

TEST_F(ComponentSecurityTest, TheKeyReadIsTriedAHundredAndOneTimesFiftyMillisecondsApart) {
    std::vector<std::chrono::milliseconds> waits;
    cipher::Clock::setWait([&](std::chrono::milliseconds d) { waits.push_back(d); });

    cipher::CipherFaults::instance().failKeyReads(100, QStringLiteral("The key database is busy."));
    EXPECT_EQ(security.getKeyStoreKey().size(), 21);  // the 101st call answers
    EXPECT_EQ(waits.size(), 100u);

    waits.clear();
    cipher::CipherFaults::instance().failKeyReads(101, QStringLiteral("The key database is busy."));
    const com::Error e = raised([&] { security.getKeyStoreKey(); });
    EXPECT_EQ(e.number(), 1);
    EXPECT_EQ(e.source(), QStringLiteral("PWKeyFIPS"));
    EXPECT_EQ(e.description(), QStringLiteral("The key database is busy."));
    ASSERT_EQ(waits.size(), 101u);
    EXPECT_EQ(waits.front(), std::chrono::milliseconds(50));
    EXPECT_EQ(cipher::CipherFaults::instance().keyReadFailuresLeft(), 0);
}

TEST_F(ComponentSecurityTest, EachDeliverableNamesItselfInTheSources) {
    ComponentSecurity reader(QStringLiteral("VlReqRefreshReader"));
    EXPECT_EQ(raised([&] { reader.encrypt(QStringLiteral("tab\t")); }).source(),
              QStringLiteral("VlReqRefreshReader.ComponentSecurity.Encrypt: -2147221504"));
    EXPECT_EQ(raised([&] { reader.encrypt71(QStringLiteral("pw"), com::Variant(), true); }).source(),
              QStringLiteral("VlReqRefreshReader.ComponentSecurity.Encrypt71"));
    // One installation's key texts: what one deliverable encrypts, the other reads.
    EXPECT_EQ(reader.decrypt(security.encrypt(QStringLiteral("shared"))), QStringLiteral("shared"));
}

TEST_F(ComponentSecurityTest, TheKeySettingsFileIsRefusedWhenMissingOrReadableByOthers) {
    ASSERT_TRUE(QFile::setPermissions(keys.settingsPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    ComponentSecurity exposed(QStringLiteral("PlexorIntegration"));
    const com::Error readable = raised([&] { exposed.encrypt(QStringLiteral("pw")); });
    EXPECT_EQ(readable.number(), 10006);
    EXPECT_TRUE(readable.description().contains(keys.settingsPath));
    EXPECT_EQ(raised([&] { exposed.decrypt(QStringLiteral("abc")); }).number(), 10005);
    EXPECT_EQ(exposed.legacyEncipher(QStringLiteral("pw")), QString());

    ASSERT_TRUE(QFile::remove(keys.settingsPath));
    ComponentSecurity missing(QStringLiteral("PlexorIntegration"));
    const com::Error absent = raised([&] { missing.encrypt(QStringLiteral("pw")); });
    EXPECT_EQ(absent.number(), 10006);
    EXPECT_TRUE(absent.description().contains(keys.settingsPath));
    EXPECT_EQ(raised([&] { missing.encryptWithBuiltInKey(QStringLiteral("pw")); }).number(), 10005);
}

TEST_F(ComponentSecurityTest, VlkeydbWritesKeyTextsOnceAndOwnerOnly) {
    EXPECT_NE(testing::runVlkeydb({QStringLiteral("keytexts"), keys.settingsPath}), 0);  // texts there: kept
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    EXPECT_FALSE(QFile::permissions(keys.settingsPath) & others);
    EXPECT_TRUE(QFile::permissions(keys.settingsPath) & QFileDevice::ReadOwner);
    QString error;
    const std::optional<cipher::KeyTexts> texts = cipher::KeyTexts::load(error, keys.settingsPath);
    ASSERT_TRUE(texts) << error.toStdString();
    EXPECT_EQ(texts->problem(), QString());
    EXPECT_GE(texts->b.size(), 82);
    EXPECT_GE(texts->a.size(), 98);
    for (int i = 0; i < cipher::KeyTexts::kBuiltInKeyBytes; ++i)
        EXPECT_EQ(uint8_t(texts->builtInKey.at(i)), texts->b.at(2 + 2 * i).unicode() & 0xFF);

    cipher::KeyTexts broken = *texts;
    broken.b[40] = broken.b[3];
    EXPECT_FALSE(broken.problem().isEmpty());
}

TEST_F(ComponentSecurityTest, TheTestPasswordIsInNoFile) {
    const QString secret = QStringLiteral("Zq7-unique-Pass");
    static QStringList messages;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { messages.append(m); });
    const QString stored = security.encrypt71(secret, com::Variant(), true) + security.encrypt(secret);
    ComponentSecurity unset(QStringLiteral("PlexorIntegration"));
    EXPECT_THROW(unset.encrypt71(secret, com::Variant(), true), com::Error);  // a failure's text names no password
    qInstallMessageHandler(previous);
    for (const QString& m : messages)
        EXPECT_FALSE(m.contains(secret)) << m.toStdString();
    ASSERT_FALSE(stored.contains(secret));
    QDirIterator files(testing_env::processFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    int seen = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        ++seen;
        EXPECT_FALSE(bytes.contains(secret.toUtf8())) << file.fileName().toStdString();
        EXPECT_FALSE(bytes.contains(QByteArray(reinterpret_cast<const char*>(secret.utf16()), secret.size() * 2)))
            << file.fileName().toStdString();
    }
    EXPECT_GE(seen, 2);  // the settings file and the key database at least
}

}  // namespace
}  // namespace common
