// The single-instance lock between processes: a second process sees the first until the
// first ends or dies; names with a folder are refused.
#include "win/singleinstance.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Path of the helper program, supplied by the build as a macro.
const QString kHelper = QStringLiteral(VL_WIN_TEST_HELPER);
const QString kName = QStringLiteral("PlexorSetupWiz");

// Gives each test its own runtime folder, so its locks cannot meet those of a real session or of
// another test.
class SingleInstanceLock : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.isValid());
        previous = qgetenv("XDG_RUNTIME_DIR");
        // Helpers started later inherit this variable and so look for the lock file in the same
        // folder as the test.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    void TearDown() override {
        // A test that stopped early may leave a helper waiting for input; it is killed before the
        // environment is put back.
        for (QProcess* process : {&first, &second})
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(10000);
            }
        qputenv("XDG_RUNTIME_DIR", previous);
    }
    // Starts the helper holding the lock and answers its first line.
    static QString start(QProcess& process) {
        // The helper flushes its line and then waits for its input to end, so once the answer is
        // read it still holds any lock it took.
        process.start(kHelper, {QStringLiteral("single-instance"), kName});
        if (!process.waitForStarted(10000) || !process.waitForReadyRead(10000))
            return QStringLiteral("<no answer>");
        return QString::fromLatin1(process.readLine()).trimmed();
    }

    QTemporaryDir runtime;
    QByteArray previous;
    QProcess first;
    QProcess second;
};

TEST_F(SingleInstanceLock, ASecondProcessSeesTheFirstUntilItEndsOrDies) {
    ASSERT_EQ(start(first), QStringLiteral("first"));
    // The lock belongs to the opened file, not the process, so a second object conflicts even
    // within one process, as is checked again below with mine.
    EXPECT_TRUE(win::SingleInstance(kName).prevInstance());
    EXPECT_EQ(start(second), QStringLiteral("second"));
    // Closing the channel ends the helper's standard input, which is what it waits for before
    // exiting.
    second.closeWriteChannel();
    ASSERT_TRUE(second.waitForFinished(10000));

    // Released at the end of the process.
    first.closeWriteChannel();
    ASSERT_TRUE(first.waitForFinished(10000));
    {
        const win::SingleInstance mine(kName);
        EXPECT_FALSE(mine.prevInstance());
        EXPECT_TRUE(mine.lockFile().startsWith(runtime.path()));
        EXPECT_TRUE(win::SingleInstance(kName).prevInstance());
        EXPECT_EQ(start(second), QStringLiteral("second"));
        second.closeWriteChannel();
        ASSERT_TRUE(second.waitForFinished(10000));
    }
    // The lock went with mine at the end of the block, although the lock file itself stays.
    EXPECT_FALSE(win::SingleInstance(kName).prevInstance());

    // Released when the holder is killed.
    ASSERT_EQ(start(first), QStringLiteral("first"));
    // A killed process runs no destructor; the system closes its descriptors, and that frees the
    // lock.
    first.kill();
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_FALSE(win::SingleInstance(kName).prevInstance());
}

TEST_F(SingleInstanceLock, ANameWithAFolderIsRefused) {
    // These names are refused before a file is opened, so no descriptor is set and prevInstance()
    // answers true.
    for (const QString& name : {QStringLiteral("../x"), QStringLiteral("a/b"), QStringLiteral(".hidden"), QString()})
        EXPECT_TRUE(win::SingleInstance(name).prevInstance()) << name.toStdString();
}

}  // namespace
