// Secured files: the round trip, plain and damaged files, a file another process holds, the
// owner-only key settings, and no key or password in any log.
#include "repository/generalservices/keysettings.h"
#include "repository/generalservices/restricted.h"

#include "com/error.h"
#include "repository/generalservices/testing/testfiles.h"
#include "repository/model/passwordform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace repository {
namespace {

// A Qt message handler is a plain function without a context argument, so the running test's log
// is reached through this global.
QStringList* capturedLog = nullptr;

void capture(QtMsgType, const QMessageLogContext&, const QString& message) {
    capturedLog->append(message);
}

// Records every Qt message logged during a test and checks afterwards that neither the test
// password nor the securing key appears in it. Tests mostly go through call(), which invokes
// members by name as a late-bound client does.
class RestrictedTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the handler is installed, because capture() uses the pointer without a null
        // test.
        capturedLog = &log;
        previousHandler = qInstallMessageHandler(capture);
    }
    void TearDown() override {
        // The handler is restored before the pointer is cleared, for the same reason.
        qInstallMessageHandler(previousHandler);
        capturedLog = nullptr;
        QString error;
        std::optional<KeySettings> settings = KeySettings::load(error);
        const QString key = settings ? settings->text(QStringLiteral("Secured Files"), QStringLiteral("Key")) : QString();
        for (const QString& line : log) {
            EXPECT_FALSE(line.contains(QStringLiteral("s3cret"))) << line.toStdString();
            // The empty test is needed because every string contains the empty string; a test that
            // made no key would otherwise fail on its first log line.
            EXPECT_FALSE(!key.isEmpty() && line.contains(key)) << line.toStdString();
        }
    }
    QString write(const QString& name, const QByteArray& content) const {
        const QString path = dir.path() + u'/' + name;
        EXPECT_TRUE(testing::writeFile(path, content));
        return path;
    }
    static QByteArray read(const QString& path) { return testing::readFile(path); }
    // UnSecureFile / SecureFile late-bound, with the optional success flag.
    bool call(const char* member, const QString& path, QString& errorText) {
        com::Variant text, success;
        com::Variant args[] = {com::Variant(path), com::Variant(int32_t(1)), com::Variant::byRef(text), com::Variant::byRef(success)};
        const bool result = restricted->invoke(QString::fromLatin1(member), com::InvokeKind::Method, args).toBool();
        // Checked on each call, so every test using this helper also covers the agreement of flag
        // and return value.
        EXPECT_EQ(success.toBool(), result);
        errorText = text.toString();
        return result;
    }

    QTemporaryDir dir;
    QStringList log;
    QtMessageHandler previousHandler = nullptr;
    const com::Ptr<Restricted> restricted = com::makeObject<Restricted>();
};

TEST_F(RestrictedTest, SecuresAndUnsecuresInPlace) {
    // The length is given because the text holds a NUL: without it the array would stop after 23
    // bytes, and the round trip would not test binary content.
    const QByteArray document("%PDF-like document body\0with a NUL", 34);
    const QString path = write(QStringLiteral("spec.doc"), document);
    QString error;
    ASSERT_TRUE(call("SecureFile", path, error)) << error.toStdString();
    const QByteArray secured = read(path);
    EXPECT_TRUE(secured.startsWith("VLSECURED1"));
    EXPECT_FALSE(secured.contains("document body"));
    EXPECT_EQ(QFileInfo(KeySettings::defaultPath()).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0)
        << "the key is the owner's only";
    EXPECT_TRUE(call("SecureFile", path, error)) << "secured already: unchanged";
    // Securing draws a new random IV each time, so identical bytes show that the second call did
    // not encrypt again.
    EXPECT_EQ(read(path), secured);

    ASSERT_TRUE(call("UnSecureFile", path, error)) << error.toStdString();
    EXPECT_EQ(read(path), document);
    EXPECT_TRUE(error.isEmpty());
    // A plain file passes unchanged; the three-argument form answers the same.
    com::Variant text;
    // Leaves out the success flag, the case in which convert() must not assign to it.
    com::Variant three[] = {com::Variant(path), com::Variant(int32_t(1)), com::Variant::byRef(text)};
    EXPECT_TRUE(restricted->invoke(u"UnSecureFile", com::InvokeKind::Method, three).toBool());
    EXPECT_EQ(read(path), document);
}

TEST_F(RestrictedTest, DamagedForeignAndHeldFilesFailWithAText) {
    const QString path = write(QStringLiteral("spec.doc"), "content");
    QString error;
    ASSERT_TRUE(call("SecureFile", path, error));
    QByteArray damaged = read(path);
    // Seven bytes of content give 10 + 12 + 7 + 16 = 45 secured bytes, so the middle index is 22,
    // the first encrypted byte. One flipped bit there must make the tag check fail.
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x20);
    write(QStringLiteral("spec.doc"), damaged);
    EXPECT_FALSE(call("UnSecureFile", path, error));
    EXPECT_TRUE(error.contains(QStringLiteral("damaged"))) << error.toStdString();
    EXPECT_EQ(read(path), damaged) << "a failure leaves the file as it was";

    // Starts with the header and so counts as secured, but its 13 bytes are fewer than the 38 that
    // header, IV and tag take.
    const QString cut = write(QStringLiteral("cut.doc"), "VLSECURED1abc");
    EXPECT_FALSE(call("UnSecureFile", cut, error));
    EXPECT_FALSE(call("UnSecureFile", dir.path() + QStringLiteral("/missing.doc"), error));
    EXPECT_FALSE(error.isEmpty());
    com::Variant noFlag = com::Variant::missing();
    EXPECT_FALSE(restricted->unSecureFile(cut, 2, error, noFlag)) << "mode 1 only";

    const QString held = write(QStringLiteral("held.doc"), "plain");
    QProcess holder;
    // The holder is a separate process, so the test meets a file held elsewhere and not by its own
    // process.
    holder.start(QStringLiteral(VL_WIN_TEST_HELPER), {QStringLiteral("exclusive"), held});
    ASSERT_TRUE(holder.waitForReadyRead(30000));
    // Waiting for the helper's line orders the two processes: the attempt below starts only after
    // the helper has reported "0".
    ASSERT_EQ(holder.readLine().trimmed(), QByteArray("0"));
    EXPECT_FALSE(call("SecureFile", held, error));
    EXPECT_TRUE(error.contains(QStringLiteral("another process"))) << error.toStdString();
    EXPECT_EQ(read(held), QByteArray("plain"));
    // The helper ends once its input is closed; waiting for that makes sure the file is free
    // before the second attempt.
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(30000));
    EXPECT_TRUE(call("SecureFile", held, error));

    ScopedFaultPlan plan;
    plan->setUnSecureFails(true);
    // The file was secured just above and would open normally, so this failure comes from the
    // fault plan.
    EXPECT_FALSE(call("UnSecureFile", held, error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(RestrictedTest, KeyDatabaseTextsComeFromTheOwnersSettingsOnly) {
    const QString settings = KeySettings::defaultPath();
    QDir().mkpath(QFileInfo(settings).absolutePath());
    ASSERT_TRUE(testing::writeFile(
        settings, "[Key Database]\nFileName=/srv/keys/veltra.kdb\nPassword=s3cret\nLabel=veltra\nStashFileName=/srv/keys/veltra.sth\n"));
    // Narrowed to the owner explicitly, since settings that others can read are refused, as the
    // second half of the test shows.
    QFile::setPermissions(settings, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(com::getProperty(*restricted, "KeyDBFileName").toString(), QStringLiteral("/srv/keys/veltra.kdb"));
    EXPECT_EQ(com::getProperty(*restricted, "KeyDBPassword").toString(), QStringLiteral("s3cret"));
    EXPECT_EQ(com::getProperty(*restricted, "KeyLabel").toString(), QStringLiteral("veltra"));
    EXPECT_EQ(com::getProperty(*restricted, "keyDBStashFileName").toString(), QStringLiteral("/srv/keys/veltra.sth"));

    QFile::setPermissions(settings, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // Written as try and catch because the description has to be examined too: it must not contain
    // the password.
    try {
        restricted->keyDbPassword();
        FAIL() << "a file others can read is refused";
    } catch (const com::Error& e) {
        EXPECT_FALSE(e.description().contains(QStringLiteral("s3cret")));
    }
    const QString path = write(QStringLiteral("doc.doc"), "x");
    QString error;
    // The securing key comes from the same settings file, so the refusal reaches SecureFile as
    // well, here as an error text instead of a raised error.
    EXPECT_FALSE(call("SecureFile", path, error));
    EXPECT_TRUE(error.contains(QStringLiteral("other users"))) << error.toStdString();
    // Left in place, this file would make later loads from the default path fail, since its
    // permissions are still too wide.
    QFile::remove(settings);
}

TEST_F(RestrictedTest, StoredPasswordsAreVerifiedNeverDecoded) {
    const QString stored = makeStoredPassword(QStringLiteral("admin pw"));
    EXPECT_TRUE(com::callMethod(*restricted, "VerifyPassword", stored, QStringLiteral("admin pw")).toBool());
    // Differs from the stored password only in the case of the first letter, so the comparison
    // must respect case.
    EXPECT_FALSE(restricted->verifyPassword(stored, QStringLiteral("Admin pw")));
    EXPECT_THROW(com::callMethod(*restricted, "DecodePassword", stored), com::Error);
}

}  // namespace
}  // namespace repository
