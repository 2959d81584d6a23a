/*
 * Tests the stash against a key installation made for the fixture: what is stored, who may read
 * it, and what a refusal or an unwritable path leaves behind. SetUp points the installation's
 * settings at a stash file beside them, so each test must build its KeyStash after that.
 */
#include "keystash.h"

#include "com/error.h"
#include "testing/keyinstallation.h"
#include "testing/testmodule.h"
#include "win/profilefile.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using projectencryption::KeyStash;

namespace {

// The key database vlkeydb made for the test and its password.
const QString kKeyDatabasePassword = u"kdb-test-Pw1"_s;

class KeyStashTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { common::testing::registerComponents(); }
    void SetUp() override {
        stashPath = QFileInfo(keys.settingsPath).absolutePath() + u"/keys.stash"_s;
        // A stash left by an earlier test would defeat the check that a refused password writes
        // nothing.
        QFile::remove(stashPath);
        win::ProfileFile settings = win::ProfileFile::load(keys.settingsPath);
        settings.setValue(u"Key Database"_s, u"StashFileName"_s, stashPath);
        ASSERT_EQ(settings.save(), win::ERROR_SUCCESS);
    }
    // A missing file and an empty one both give an empty array, so callers check for emptiness
    // before relying on the content.
    QByteArray stash() const {
        QFile file(stashPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    common::testing::KeyInstallation keys;
    QString stashPath;
};

TEST_F(KeyStashTest, StoresTheEncipheredPasswordOwnerOnlyAndReplacesIt) {
    KeyStash keyStash;
    EXPECT_EQ(keyStash.keyDatabaseFileName(), keys.keyDatabase);
    keyStash.store(keys.keyDatabase, kKeyDatabasePassword);
    const QByteArray first = stash();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_FALSE(first.endsWith('\n'));
    EXPECT_FALSE(first.contains(kKeyDatabasePassword.toLatin1()));
    // Qt reports the current user's rights in the User bits as well as the owner's. Those are
    // masked out, which leaves owner, group and others to compare.
    EXPECT_EQ(QFileInfo(stashPath).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);

    common::ComponentSecurity security(u"VlProjectEncryption"_s);
    EXPECT_EQ(security.decryptWithBuiltInKey(QString::fromLatin1(first)), kKeyDatabasePassword);

    // A second store over the existing file must succeed and leave a stash that still deciphers to
    // the password.
    KeyStash().store(keys.keyDatabase, kKeyDatabasePassword);
    EXPECT_FALSE(stash().isEmpty());
    EXPECT_EQ(security.decryptWithBuiltInKey(QString::fromLatin1(stash())), kKeyDatabasePassword);
}

TEST_F(KeyStashTest, ARefusedPasswordWritesNothing) {
    // The second candidate is the right password plus a space, so trimming the input anywhere on
    // the way would fail the test.
    for (const QString& password : {u"guess"_s, kKeyDatabasePassword + u" "_s}) {
        try {
            KeyStash().store(keys.keyDatabase, password);
            // Reached only when store did not raise.
            ADD_FAILURE() << "accepted " << password.toStdString();
        } catch (const com::Error& e) {
            EXPECT_EQ(e.number(), KeyStash::kRefused);
            EXPECT_EQ(e.source(), u"SeftCipherCOM.dll"_s);
        }
        EXPECT_FALSE(QFileInfo::exists(stashPath));
    }
}

TEST_F(KeyStashTest, AStashThatCannotBeWrittenNamesItsPath) {
    // SetUp removed the file at stashPath, so the folders this path runs through do not exist and
    // opening must fail.
    const QString path = stashPath + u"/missing/keys.stash"_s;
    try {
        KeyStash::writeStashFile(path, u"x"_s);
        ADD_FAILURE() << "written";
    } catch (const com::Error& e) {
        EXPECT_TRUE(e.description().startsWith(path + u"\r\n"_s)) << e.description().toStdString();
    }
}

}  // namespace
