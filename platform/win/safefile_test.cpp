/*
 * Runs the file writers and the settings check of win against real files in a temporary folder.
 * The fixture gives each test a folder that all accounts can write and, outside it, a file holding
 * "kept". Two tests are tables: a case plants something at a path, the function under test is
 * called on it, and both its result and its full error text are compared. The remaining test
 * covers plain use, where content and mode bits are checked. Cases that hand a file to another
 * account run only as root.
 */
#include "win/safefile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using namespace win;

namespace {

// Used as both owner and group in chown; it has to differ from the account running the tests, or
// the "others" cases would plant a file of our own.
constexpr uid_t kOtherAccount = 65534;

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// The marker keeps a file that does not open apart from an empty one, so a comparison fails with a
// telling text.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    // lstat describes a link itself, not what it leads to. The mask drops the file type and keeps
    // the permission, set-id and sticky bits: 0100644 becomes 0644. A path that cannot be examined
    // gives 0.
    return ::lstat(native(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class SafeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        shared = dir.path() + QStringLiteral("/shared");
        // mkpath creates the folder under the umask, so the chmod that follows sets the bits
        // exactly: write access for everybody plus the sticky bit.
        ASSERT_TRUE(QDir().mkpath(shared));
        ::chmod(native(shared).constData(), 01777);
        target = dir.path() + QStringLiteral("/target");
        write(target, "kept");
    }
    // Static, so that the table lambdas without a capture can call it. A failed ASSERT leaves only
    // this function; the calling test goes on.
    static void write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QString in(const QString& folder, const char* name) const { return folder + u'/' + QLatin1String(name); }

    QTemporaryDir dir;
    QString shared;  // a folder every account can write
    QString target;  // a file outside it
};

// What each writer refuses, and that the refused file's target is left as it was.
TEST_F(SafeFileTest, WritersRefuseLinksOddFilesAndAppendsToOtherAccountsFilesOfSharedFolders) {
    struct Case {
        const char* name;
        // Creates the obstacle at the given path. It returns void because ASSERT macros need that.
        std::function<void(const QString&)> plant;
        bool needsRoot;
        const char* reason;  // after the path
        bool replaced;       // a replacement puts a file of ours at the name instead
    };
    // The link and the hard link both lead to target, so a writer that went through either would
    // change "kept". The lambdas capture the fixture and local state by reference and are used
    // only within this test.
    const std::vector<Case> cases = {
        {"link", [&](const QString& p) { ASSERT_TRUE(QFile::link(target, p)); }, false, " is a symbolic link", false},
        {"dangling", [&](const QString& p) { ASSERT_TRUE(QFile::link(dir.path() + QStringLiteral("/none"), p)); }, false,
         " is a symbolic link", false},
        {"fifo", [](const QString& p) { ASSERT_EQ(::mkfifo(native(p).constData(), 0666), 0); }, false, " is not a regular file", false},
        {"folder", [](const QString& p) { ASSERT_TRUE(QDir().mkpath(p)); }, false, " is not a regular file", false},
        {"hardlink", [&](const QString& p) { ASSERT_EQ(::link(native(target).constData(), native(p).constData()), 0); }, false,
         " has other names (hard links) and lies in a folder others can write", true},
        {"others",
         [](const QString& p) {
             write(p, "theirs");
             // Giving a file away takes root, hence needsRoot in this case.
             ASSERT_EQ(::chown(native(p).constData(), kOtherAccount, kOtherAccount), 0);
         },
         true, " belongs to another account and lies in a folder others can write", true},
    };
    for (const Case& c : cases) {
        // Without root the case is passed over silently, so a green run by an ordinary user says
        // nothing about files of other accounts.
        if (c.needsRoot && ::geteuid() != 0)
            continue;
        // Each obstacle is planted afresh for both writers, since a replacement may have put a new
        // file at the name.
        for (const bool replace : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (replace ? " replace" : " append"));
            const QString path = in(shared, c.name);
            c.plant(path);
            QString error;
            const bool written = replace ? replaceFile(path, "new", error) : appendToFile(path, "new", error);
            // For a hard link or another account's file, replacing succeeds where appending is
            // refused. With "hardlink", path then reads "new" while target still reads "kept",
            // which shows that the name got a new file and the shared one was not rewritten.
            if (replace && c.replaced) {
                EXPECT_TRUE(written) << error.toStdString();
                EXPECT_EQ(contentOf(path), "new");
            } else {
                EXPECT_FALSE(written);
                // The text is the path followed by the reason, for example "<folder>/shared/fifo
                // is not a regular file".
                EXPECT_EQ(error, path + QLatin1String(c.reason));
            }
            EXPECT_EQ(contentOf(target), "kept");
            // The first call unlinks files, fifos and links (the link itself, not its target) but
            // fails on a folder, which the second call removes. A leftover would make the next
            // planting at this name fail.
            QFile::remove(path);
            QDir(path).removeRecursively();
        }
    }
}

TEST_F(SafeFileTest, WritersWriteTheRunningUsersFilesWithTheModeAsked) {
    const QString log = in(shared, "own.log");
    QString error;
    ASSERT_TRUE(appendToFile(log, "one\n", error)) << error.toStdString();
    // The second append meets an existing file in the shared folder; it is accepted because the
    // running user owns it and it has a single name.
    ASSERT_TRUE(appendToFile(log, "two\n", error)) << error.toStdString();
    EXPECT_EQ(contentOf(log), "one\ntwo\n");
    EXPECT_EQ(modeOf(log), kPublicFileMode);

    const QString settings = in(dir.path(), "settings.xml");
    // With an empty umask no permission bits are masked out by the process, so the owner-only mode
    // found below must come from replaceFile itself.
    const mode_t mask = ::umask(0);
    ASSERT_TRUE(replaceFile(settings, "<a/>", error, kOwnerOnlyFileMode)) << error.toStdString();
    ::umask(mask);
    EXPECT_EQ(contentOf(settings), "<a/>");
    EXPECT_EQ(modeOf(settings), kOwnerOnlyFileMode);
    // The mode follows the call, not the file being replaced: the owner-only file becomes public
    // when no mode is passed.
    ASSERT_TRUE(replaceFile(settings, "<b/>", error)) << error.toStdString();
    EXPECT_EQ(contentOf(settings), "<b/>");
    EXPECT_EQ(modeOf(settings), kPublicFileMode);
    // Nothing but the file is left in its folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{QStringLiteral("settings.xml"), QStringLiteral("target")}));

    // The folder "none" does not exist, and the error has to name that folder and the system's
    // reason as well as the file.
    const QString missing = in(dir.path(), "none/file.log");
    EXPECT_FALSE(appendToFile(missing, "x", error));
    EXPECT_EQ(error, missing + QStringLiteral(" cannot be reached: its folder ") + dir.path() +
                         QStringLiteral("/none does not open (No such file or directory)"));
}

TEST_F(SafeFileTest, SettingsAreTrustedOnlyWhenNoOtherAccountCanWriteThemOrTheirFolder) {
    const QString privateFolder = in(dir.path(), "private");
    ASSERT_TRUE(QDir().mkpath(privateFolder));
    ::chmod(native(privateFolder).constData(), 0755);
    struct Case {
        const char* name;
        // Kept in the case because the expected reason repeats the full path.
        QString path;
        std::function<void(const QString&)> plant;
        bool needsRoot;
        QString reason;  // "" when trusted
    };
    const QString sharedFile = in(shared, "planted.xml");
    // All but one of the paths lie in the 0755 folder, so there the file alone decides the
    // outcome. A missing file counts as trusted.
    const std::vector<Case> cases = {
        {"missing", in(privateFolder, "none.xml"), [](const QString&) {}, false, QString()},
        {"own", in(privateFolder, "own.xml"), [](const QString& p) { write(p, "x"); }, false, QString()},
        {"shared folder", sharedFile, [](const QString& p) { write(p, "x"); }, false,
         sharedFile + QStringLiteral(" is not used: its folder ") + shared +
             QStringLiteral(" can be written by accounts other than root and the running user")},
        {"group writable", in(privateFolder, "group.xml"),
         [](const QString& p) {
             // The mode is set after writing because the umask could have removed the group's
             // write bit at creation; 0664 has that bit, 020, set.
             write(p, "x");
             ::chmod(native(p).constData(), 0664);
         },
         false, in(privateFolder, "group.xml") + QStringLiteral(" is not used: it can be written by accounts other than root and the running user")},
        {"link", in(privateFolder, "link.xml"), [&](const QString& p) { ASSERT_TRUE(QFile::link(target, p)); }, false,
         in(privateFolder, "link.xml") + QStringLiteral(" is not used: it is a symbolic link")},
        {"others", in(privateFolder, "others.xml"),
         [](const QString& p) {
             // The owner can write the file, so another owner gives the same reason as a
             // group-writable mode.
             write(p, "x");
             ASSERT_EQ(::chown(native(p).constData(), kOtherAccount, kOtherAccount), 0);
         },
         true, in(privateFolder, "others.xml") + QStringLiteral(" is not used: it can be written by accounts other than root and the running user")},
    };
    for (const Case& c : cases) {
        if (c.needsRoot && ::geteuid() != 0)
            continue;
        SCOPED_TRACE(c.name);
        c.plant(c.path);
        QString error;
        EXPECT_EQ(trustedSettingsFile(c.path, error), c.reason.isEmpty());
        // A trusted path must leave the error empty, as it was before the call.
        EXPECT_EQ(error, c.reason);
    }
}

}  // namespace
