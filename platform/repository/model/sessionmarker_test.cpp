// The "*.usr" entries of a project folder as other sessions see them: live markers with what
// they say, dead ones removed, and entries that are no marker of the folder (a link to a locked
// file, a FIFO, a folder) passed over by a survey without being opened. A huge marker is read
// no further than a marker holds; a live marker another account cannot read still counts.
#include "repository/model/sessionmarker.h"

#include "testing/otheruser.h"
#include "win/filelock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace repository {
namespace {

// One GiB, against the 4096 bytes a marker may hold: 262144 times the limit, so a reader that
// ignored the limit would stand out clearly in the process's memory.
constexpr qint64 kHugeMarkerBytes = qint64(1) << 30;
// In KiB to match ru_maxrss: 64 * 1024 is 65536 KiB, or 64 MiB. That leaves room for ordinary
// allocations yet is a sixteenth of the huge marker.
constexpr long kMemoryAllowanceKiB = 64 * 1024;

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// On Linux ru_maxrss is the highest resident size the process has reached, in KiB. It never falls,
// so a caller takes it before and after a step, and the difference shows how far that step raised
// the peak even when the memory is freed again.
long maxResidentKiB() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class SessionMarkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on both
        // folders being there.
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(elsewhere.isValid());
        // Only the path is made up here; no project file is written. The survey needs its folder
        // and its file name, which must match the second line of the markers below.
        project = path(QStringLiteral("Sample.vls"));
    }
    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }
    // A file of `text` held locked as a live session holds its marker.
    win::ExclusiveFile lockedFile(const QString& file, const QByteArray& text) {
        // The text is written and closed before the lock is taken, so all of it is in the file
        // when a survey reads it. The lock lives in the returned object: a caller must keep that
        // object for as long as the marker is to count as live. The checks are EXPECT because
        // gtest's ASSERT cannot be used in a function that returns a value.
        QFile created(file);
        EXPECT_TRUE(created.open(QIODevice::WriteOnly | QIODevice::Truncate));
        created.write(text);
        created.close();
        win::ExclusiveFile held(file);
        EXPECT_TRUE(held) << file.toStdString();
        return held;
    }
    static std::vector<SessionMarker::Session> entries(const QString& dir) { return SessionMarker::liveEntries(dir); }

    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    QString project;
};

TEST_F(SessionMarkerTest, LiveMarkersAreListedWithWhatTheySayAndDeadOnesRemoved) {
    const std::unique_ptr<SessionMarker> own = SessionMarker::create(project, QStringLiteral("ann"));
    ASSERT_TRUE(own);
    struct stat st {};
    ASSERT_EQ(::stat(native(own->path()).constData(), &st), 0);
    // The mask drops the file type and keeps the permission, set-id and sticky bits, so the mode
    // must be 0644 exactly.
    EXPECT_EQ(st.st_mode & 07777, 0644u);  // others read and test it, nobody else writes it
    const win::ExclusiveFile other = lockedFile(path(QStringLiteral("bob.7.usr")), "X\nSample.vls\nbob\nVlDesktop\n");
    // Written through a plain QFile and never locked, which is the state a marker is in once its
    // process has died.
    QFile dead(path(QStringLiteral("gone.9.usr")));
    ASSERT_TRUE(dead.open(QIODevice::WriteOnly));
    dead.write("S\nSample.vls\ngone\nVlDesktop\n");
    dead.close();

    const std::vector<SessionMarker::Session> live = entries(folder.path());
    // Three markers are in the folder and the unlocked one drops out, leaving the test's own and
    // bob's. The order of the list is not relied on, hence the choice by name below.
    ASSERT_EQ(live.size(), 2u);
    const auto& bob = live[0].fileName == QStringLiteral("bob.7.usr") ? live[0] : live[1];
    EXPECT_TRUE(bob.marker && bob.readable && bob.exclusive);
    EXPECT_EQ(bob.projectFile, QStringLiteral("Sample.vls"));
    EXPECT_EQ(bob.user, QStringLiteral("bob"));
    EXPECT_EQ(bob.program, QStringLiteral("VlDesktop"));
    EXPECT_FALSE(QFile::exists(dead.fileName()));
    // The own marker is left out of the count, so the one session reported, and the exclusive
    // state, are bob's.
    const SessionMarker::Others others = own->others();
    EXPECT_EQ(others.count, 1);
    EXPECT_TRUE(others.exclusive);
}

TEST_F(SessionMarkerTest, EntriesThatAreNoMarkerOfTheFolderAreNeverOpenedAndNamed) {
    const QString target = QDir(elsewhere.path()).filePath(QStringLiteral("locked.txt"));
    // The target is locked and reads like an exclusive marker of this very project. If a survey
    // followed the link to it, root.1.usr would pass for a live exclusive session.
    const win::ExclusiveFile held = lockedFile(target, "X\nSample.vls\nroot\nany program\n");
    ASSERT_TRUE(QFile::link(target, path(QStringLiteral("root.1.usr"))));
    ASSERT_TRUE(QFile::link(QDir(elsewhere.path()).filePath(QStringLiteral("none")), path(QStringLiteral("dangling.2.usr"))));
    // Opening a FIFO for reading normally blocks until a writer comes, so a survey that opened
    // this entry could hang.
    ASSERT_EQ(::mkfifo(native(path(QStringLiteral("fifo.3.usr"))).constData(), 0666), 0);
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.4.usr")));

    const std::vector<SessionMarker::Session> live = entries(folder.path());
    QStringList named;
    for (const SessionMarker::Session& entry : live) {
        EXPECT_FALSE(entry.marker) << entry.fileName.toStdString();
        EXPECT_TRUE(entry.program.isEmpty() && entry.projectFile.isEmpty()) << entry.fileName.toStdString();
        named << entry.fileName;
    }
    named.sort();
    EXPECT_EQ(named, (QStringList{QStringLiteral("dangling.2.usr"), QStringLiteral("fifo.3.usr"), QStringLiteral("folder.4.usr"),
                                  QStringLiteral("root.1.usr")}));
    // All four entries are listed above, but none counts as a session, so they cannot block a
    // claim to exclusive access.
    EXPECT_EQ(SessionMarker::survey(project).count, 0);
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("root.1.usr"))).isSymLink());
    // A marker of that name is not made through the link either.
    EXPECT_TRUE(win::isFileOpenElsewhere(target));
}

TEST_F(SessionMarkerTest, AHugeMarkerIsReadNoFurtherThanAMarkerHolds) {
    const QString huge = path(QStringLiteral("big.5.usr"));
    const win::ExclusiveFile held = lockedFile(huge, "X");
    // ftruncate extends the file with zero bytes and keeps the leading X. There is no line break
    // anywhere, so a reader that looks for the end of the first line without a limit would take in
    // the whole GiB.
    ASSERT_EQ(::ftruncate(held.descriptor(), kHugeMarkerBytes), 0);  // one line of a GiB, sparse
    const long before = maxResidentKiB();
    const std::vector<SessionMarker::Session> live = entries(folder.path());
    EXPECT_LT(maxResidentKiB() - before, kMemoryAllowanceKiB);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_TRUE(live[0].marker && live[0].readable && live[0].exclusive);
    // The marker has no third line, so the user comes from the entry's name: "big.5.usr" gives
    // "big".
    EXPECT_EQ(live[0].user, QStringLiteral("big"));
    EXPECT_TRUE(live[0].projectFile.isEmpty());
    // A live marker that names no project file still counts against this project.
    EXPECT_EQ(SessionMarker::survey(project).count, 1);
}

TEST_F(SessionMarkerTest, ALiveMarkerAnotherAccountCannotReadCountsAndIsNamed) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run a survey as another account";
    const testing_env::OpenToOthers open(folder.path());
    const QString marker = path(QStringLiteral("root.6.usr"));
    const win::ExclusiveFile held = lockedFile(marker, "S\nSample.vls\nroot\nVlDesktop\n");
    // The mode is narrowed after the lock is taken. Only the owner can then open the file, so the
    // other account can neither read its text nor test its lock.
    ASSERT_EQ(::fchmod(held.descriptor(), 0600), 0);
    QFile dead(path(QStringLiteral("olddead.8.usr")));  // another account's dead marker, unreadable too
    ASSERT_TRUE(dead.open(QIODevice::WriteOnly));
    dead.close();
    ASSERT_TRUE(dead.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const QString folderPath = folder.path();
    const QString projectPath = project;
    // The lambda reports through its return value, which tells the failing check: 10 plus the
    // number of entries when that is not 2 (one entry gives 11), 20 for an entry with wrong flags,
    // 30 for a wrong count, and 0 when all is well.
    const int result = testing_env::runAsNobody([&] {
        const std::vector<SessionMarker::Session> live = SessionMarker::liveEntries(folderPath);
        if (live.size() != 2)
            return 10 + int(live.size());
        for (const SessionMarker::Session& entry : live)
            if (!entry.marker || entry.readable || !entry.program.isEmpty())
                return 20;
        // The dead marker counts as well: its lock cannot be tested by this account, and such a
        // marker is taken as live.
        return SessionMarker::survey(projectPath).count == 2 ? 0 : 30;
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(QFile::exists(marker));
}

}  // namespace
}  // namespace repository
