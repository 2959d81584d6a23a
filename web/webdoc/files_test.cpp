// Files, locks and registry values of the service: the Word lock file raced
// by processes, the file lock against the word processor, the file-status
// test with owner files, path confinement, and the registry members.

#include "application.h"
#include "errorids.h"
#include "fileservices.h"
#include "pathguard.h"
#include "testing/webdocfixture.h"
#include "wordlockfile.h"

#include "com/activation.h"
#include "win/fileattributes.h"
#include "win/filelock.h"
#include "win/registry.h"

#include <QDir>
#include <QFile>

#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vlwebdoc {
namespace {

using com::Variant;

using repository::testing::errorOf;

// ASSERT_TRUE leaves only this helper on failure, so the calling test goes on without the file.
void touch(const QString& path, const QByteArray& content = "x") {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// A new, empty document saved by the word processor.
void saveBlankDocument(const QString& path) {
    const ObjectPtr word = com::createObject(u"word.application");
    call(call(object(word, "Documents"), "Add").toObject(), "SaveAs", path, 12);
    // False means closing without saving; the document is already on disk.
    call(word, "Quit", false);
}

// The application is made by its class name and called late-bound, so the tests also cover the
// dispatch names and by-reference arguments that scripts use.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testing::registerComponents());
        app = com::createObject(u"VlWebDoc.Application");
    }
    testing::ServiceFolders folders;
    ObjectPtr app;
};

TEST_F(FilesTest, LockWordTakesTheLockOnceAndUnlockReleasesIt) {
    const QString locks = folders.locks();
    EXPECT_TRUE(call(app, "LockWord", locks).toBool());
    // A trailing slash must not lead to a second lock file, or two callers could both believe they
    // hold Word.
    EXPECT_FALSE(call(app, "LockWord", locks + u'/').toBool());  // the same lock file
    EXPECT_TRUE(QFile::exists(locks + QStringLiteral("/word.tmp")));
    EXPECT_TRUE(call(app, "UnlockWord", locks).toBool());
    EXPECT_TRUE(call(app, "UnlockWord", locks).toBool());  // no lock file: still true
    EXPECT_TRUE(call(app, "LockWord", locks).toBool());
    // A missing lock folder counts as not locked and, as the next line checks, is not created
    // along the way.
    EXPECT_FALSE(call(app, "LockWord", locks + QStringLiteral("/missing")).toBool());
    EXPECT_FALSE(QFile::exists(locks + QStringLiteral("/missing")));
    // Marks the lock file read-only, so the unlock has to report false instead of clearing the
    // attribute and deleting the file.
    ASSERT_TRUE(win::setFileAttributes(locks + QStringLiteral("/word.tmp"), win::FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(call(app, "UnlockWord", locks).toBool());  // a read-only lock is not forced
}

TEST_F(FilesTest, TwoProcessesRacingForTheLockFileExactlyOneWins) {
    // Encoded before the fork, so that each child has nothing left to do but read, open and exit.
    const QByteArray lock = QFile::encodeName(WordLockFile::lockPath(folders.locks()));
    // One round could pass by luck of timing; fifty give the two children many chances to collide.
    for (int round = 0; round < 50; ++round) {
        // The winner's file outlives its process, so each round has to clear the one before.
        QFile::remove(QString::fromLocal8Bit(lock));
        // The pipe is a starting gate: both children block in read until the parent has forked
        // them both, which brings their opens close together.
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        pid_t children[2];
        for (pid_t& child : children) {
            child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                char c;
                (void)!read(go[0], &c, 1);
                // O_CREAT with O_EXCL makes the check and the creation one step, so just one of
                // two racing opens can succeed; O_NOFOLLOW refuses a symbolic link under that
                // name.
                const int fd = ::open(lock.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
                // _exit ends the child without running the test framework's or the fixture's
                // cleanup, which belongs to the parent. Status 0 means the lock was won.
                _exit(fd >= 0 ? 0 : 1);
            }
        }
        (void)!write(go[1], "gg", 2);
        int winners = 0;
        for (pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            // Adds 1 for a child that ended normally with status 0; a crashed child counts as a
            // loser.
            winners += WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        close(go[0]);
        close(go[1]);
        EXPECT_EQ(winners, 1) << "round " << round;
    }
    // The member itself loses against a lock another process took.
    EXPECT_FALSE(call(app, "LockWord", folders.locks()).toBool());
}

TEST_F(FilesTest, FileLockHoldsTheFileAgainstOtherProcessesAndTheWordProcessor) {
    const QString doc = folders.publish() + QStringLiteral("/held.docx");
    saveBlankDocument(doc);
    {
        const ObjectPtr lock = com::createObject(u"VlWebDoc.FileLock");
        call(lock, "CreateLock", doc);
        // The lock has to work between processes, so a child tries the same file and reports
        // through its exit status whether it got error 32, the sharing violation.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            _exit(win::ExclusiveFile(doc).error() == 32 ? 0 : 1);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // Word is refused as well: Open must fail while the lock object holds the document.
        const ObjectPtr word = com::createObject(u"word.application");
        EXPECT_EQ(errorOf([&] { call(object(word, "Documents"), "Open", doc); }), 5479);
        call(word, "Quit", false);
        // A second object in the same process is refused like another process, with the lock's own
        // number and source.
        const ObjectPtr second = com::createObject(u"VlWebDoc.FileLock");
        try {
            call(second, "CreateLock", doc);
            ADD_FAILURE();
        } catch (const com::Error& e) {
            EXPECT_EQ(e.number(), com::objectError(kErrFileLock));
            EXPECT_EQ(e.source(), QStringLiteral("VlWebDoc.FileLock.CreateLock"));
            EXPECT_THAT(e.description().toStdString(), ::testing::EndsWith("There is a Sharing Voilation. File Already Opened."));
        }
    }
    // The block above ended the lock object's life, and nothing else unlocks the file.
    EXPECT_TRUE(win::ExclusiveFile(doc).isOpen());  // released with the object
    const ObjectPtr lock = com::createObject(u"VlWebDoc.FileLock");
    // A missing file and a missing folder must give different reasons, so a user can tell which
    // part of the path is wrong.
    for (const auto& [path, text] : {std::pair{QStringLiteral("/missing.docx"), "The system cannot find the file specified."},
                                     std::pair{QStringLiteral("/missing/file.docx"), "The system cannot find the specified path."}}) {
        try {
            call(lock, "CreateLock", folders.publish() + path);
            ADD_FAILURE() << path.toStdString();
        } catch (const com::Error& e) {
            EXPECT_THAT(e.description().toStdString(), ::testing::EndsWith(text)) << path.toStdString();
        }
    }
}

TEST_F(FilesTest, OwnerFileNamesFollowTheBaseNameLength) {
    // Names of up to six characters are kept whole behind "~$", as with Spec and abcdef; the seven
    // of Offline lose the first and the twelve of Requirements lose two.
    for (const auto& [doc, owner] : {std::pair{"/d/Spec.doc", "/d/~$Spec.doc"}, std::pair{"/d/Offline.doc", "/d/~$ffline.doc"},
                                     std::pair{"/d/Requirements.doc", "/d/~$quirements.doc"}, std::pair{"/d/abcdef.doc", "/d/~$abcdef.doc"}})
        EXPECT_EQ(FileServices::ownerFilePath(QString::fromLatin1(doc)), QString::fromUtf8(owner)) << doc;
}

TEST_F(FilesTest, FileOpenedInTheWordProcessorNamesItsUser) {
    const QString doc = folders.publish() + QStringLiteral("/Requirements.docx");
    saveBlankDocument(doc);
    const ObjectPtr word = com::createObject(u"word.application");
    // Starts with a marker value, so the test can tell an argument left alone from one that was
    // written.
    Variant user{QStringLiteral("unchanged")};
    EXPECT_FALSE(call(app, "isFileOpenedExternal", doc, Variant::byRef(user)).toBool());
    EXPECT_EQ(user.toString(), QStringLiteral("unchanged"));
    const ObjectPtr open = call(object(word, "Documents"), "Open", doc).toObject();
    ASSERT_TRUE(QFile::exists(FileServices::ownerFilePath(doc)));
    EXPECT_TRUE(call(app, "isFileOpenedExternal", doc, Variant::byRef(user)).toBool());
    EXPECT_FALSE(user.toString().isEmpty());
    // Takes the owner file away while Word still has the document open. The answer turns to false
    // and the user is emptied, unlike the first call, which left the argument as it was.
    QFile::remove(FileServices::ownerFilePath(doc));
    EXPECT_FALSE(call(app, "isFileOpenedExternal", doc, Variant::byRef(user)).toBool());
    EXPECT_EQ(user.toString(), QString());
    call(word, "Quit", false);
    // A file that doesn't exist raises kErrFileStatus and isn't reported as "not open".
    EXPECT_EQ(errorOf([&] { call(app, "isFileOpenedExternal", folders.publish() + QStringLiteral("/none.docx")); }),
              com::objectError(kErrFileStatus));
}

TEST_F(FilesTest, PathsOutsideTheRootsAreRefusedAndNothingIsWritten) {
    QTemporaryDir outside;
    // A link inside an allowed folder that points out of it: a check of the path's text alone
    // would accept it.
    const QString link = folders.publish() + QStringLiteral("/out");
    ASSERT_TRUE(QFile::link(outside.path(), link));
    touch(folders.publish() + QStringLiteral("/a.docx"));
    // Covers an absolute path outside the roots, a climb through "..", the link itself, a new name
    // below the link, and a relative path.
    for (const QString& bad : {outside.path(), folders.publish() + QStringLiteral("/../pages"), link, link + QStringLiteral("/new"),
                               QStringLiteral("relative/x")}) {
        EXPECT_FALSE(PathGuard::confine(bad)) << bad.toStdString();
        EXPECT_FALSE(call(app, "LockWord", bad).toBool());
        EXPECT_EQ(errorOf([&] { call(app, "createTempPath", bad + QStringLiteral("/t")); }), com::objectError(kErrCreateTempPath));
        Variant name{QStringLiteral("a.docx")};
        // The source folder and a.docx are valid, so the destination is the only ground for
        // refusing the copy.
        EXPECT_FALSE(call(app, "copyDocFile", folders.publish(), bad + u'/', Variant::byRef(name)).toBool());
    }
    // Looks at the folder behind the link, where a write that followed the link would have landed.
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
    // Backslashes are accepted as separators, and neither the file nor its folder needs to exist
    // yet.
    EXPECT_TRUE(PathGuard::confine(folders.publish() + QStringLiteral("\\sub\\new.html")));
    for (const auto& [name, one] : {std::pair{"a.doc", true}, std::pair{"..", false}, std::pair{"a/b", false}, std::pair{"a\\b", false},
                                    std::pair{"", false}})
        EXPECT_EQ(PathGuard::isOneComponent(QString::fromLatin1(name)), one) << name;
}

TEST_F(FilesTest, CopyAttributesAndFolders) {
    const QString src = folders.publish() + QStringLiteral("/src");
    call(app, "createTempPath", src);
    call(app, "createTempPath", src);  // exists: nothing happens
    touch(src + QStringLiteral("/d.docx"), "content");
    ASSERT_TRUE(call(app, "setDocToReadOrWrite", src + QStringLiteral("/d.docx"), true).toBool());
    // Setting the state the file already has still counts as success.
    EXPECT_TRUE(call(app, "setDocToReadOrWrite", src + QStringLiteral("/d.docx"), true).toBool());
    Variant name{QStringLiteral("d.docx")};
    EXPECT_TRUE(call(app, "copyDocFile", src, folders.publish() + u'/', Variant::byRef(name)).toBool());
    // The source was made read-only above, yet its copy must be writable.
    EXPECT_FALSE(win::getFileAttributes(folders.publish() + QStringLiteral("/d.docx")) & win::FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(call(app, "copyDocFile", src, folders.publish(), Variant::byRef(name)).toBool());  // not a folder form
    EXPECT_TRUE(call(app, "isFileValid", src + QStringLiteral("/d.docx")).toBool());
    EXPECT_FALSE(call(app, "isFileValid", src).toBool());
    EXPECT_EQ(errorOf([&] { call(app, "setDocToReadOrWrite", src + QStringLiteral("/none"), false); }),
              com::objectError(kErrSetReadWrite));
    // Only the last folder of a path is created: "a" doesn't exist, so "a/b" fails.
    EXPECT_EQ(errorOf([&] { call(app, "createTempPath", src + QStringLiteral("/a/b")); }), com::objectError(kErrCreateTempPath));
}

TEST_F(FilesTest, RegistryValuesAndFolders) {
    // An unset folder reads as an empty string and not as an error.
    EXPECT_EQ(call(app, "GetAltTemplateDir").toString(), QString());
    Variant folder{QStringLiteral("/srv/templates")};
    EXPECT_TRUE(call(app, "SetAltTemplateDir", Variant::byRef(folder)).toBool());
    EXPECT_EQ(call(app, "GetAltTemplateDir").toString(), folder.toString());
    win::writeString(win::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Sefton Software\\Veltra\\4.0"), QStringLiteral("InstallDirectory"),
                     QStringLiteral("/opt/veltra\\"));
    // The stored value comes back unchanged, closing backslash included, so callers have to cope
    // with folders with and without one.
    EXPECT_EQ(call(app, "GetVeltraInstallDirectory").toString(), QStringLiteral("/opt/veltra\\"));
    Variant value;
    // The hive constants lie above the signed 32-bit range, hence the cast. A missing key gives
    // false and leaves the value empty.
    EXPECT_FALSE(call(app, "GetRegistryValue", int32_t(0x80000001u), QStringLiteral("Software\\None"), 0x20000, QStringLiteral("x"),
                      Variant::byRef(value)).toBool());
    EXPECT_TRUE(value.isEmpty());
    // Entries below these keys decide which library is loaded for a class, so SetRegistryValue
    // refuses them in each of the three hives, and also when the key is written in lower case.
    for (const auto& [hive, key] : {std::pair{int32_t(0x80000000u), "VlWebDoc.Application\\CLSID"},
                                    std::pair{int32_t(0x80000002u), "Software\\Classes\\CLSID\\{0}"},
                                    std::pair{int32_t(0x80000001u), "software\\classes\\x"}})
        EXPECT_EQ(errorOf([&] { call(app, "SetRegistryValue", hive, QString::fromLatin1(key), QString(), QStringLiteral("evil.so")); }),
                  com::objectError(kErrSetRegistryValue))
            << key;
}

}  // namespace
}  // namespace vlwebdoc
