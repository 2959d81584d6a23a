// The wait for the console tool's log file on a clock of the test's own: complete after 3 s
// without growth, given up after 30 s, and the fields of its quoted records.
#include "logfilewait.h"
#include "testclock_test.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace setupwizard {
namespace {

class LogFileWait : public ::testing::Test {
protected:
    void append(const QByteArray& bytes) const {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(bytes);
    }

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Sample.261219.143005.dvisetup.log"));
    testing::TestClock clock;
};

TEST_F(LogFileWait, AFileThatNeverAppearsIsGivenUpAfterThirtySeconds) {
    clock.now = 1000;
    EXPECT_EQ(waitForLogFile(path, clock), std::nullopt);
    EXPECT_GE(clock.now - 1000, 30000);
    EXPECT_LT(clock.now - 1000, 30000 + clock.step);
}

TEST_F(LogFileWait, AGrowingFileIsReadThreeSecondsAfterItsLastGrowth) {
    append("\"Created, as asked\",plain,two\r\n");
    // The tool writes a record at each of the first four looks, then stops.
    clock.onPause = [&] {
        if (clock.pauses <= 4)
            append("\"record " + QByteArray::number(clock.pauses) + "\"\r\n");
    };
    const std::optional<QStringList> fields = waitForLogFile(path, clock);
    ASSERT_TRUE(fields);
    EXPECT_EQ(*fields, (QStringList{QStringLiteral("Created, as asked"), QStringLiteral("plain"), QStringLiteral("two"),
                                    QStringLiteral("record 1"), QStringLiteral("record 2"), QStringLiteral("record 3"),
                                    QStringLiteral("record 4")}));
    // The last growth is seen at 2 s; the file is complete at the look 3 s later.
    EXPECT_EQ(clock.now, 5000);
}

TEST_F(LogFileWait, AFileThatKeepsGrowingIsReadAfterThirtySecondsAndAStopEndsTheWaitEarly) {
    append("\"first\"\r\n");
    clock.onPause = [&] { append("\"more\"\r\n"); };
    const std::optional<QStringList> fields = waitForLogFile(path, clock);
    ASSERT_TRUE(fields);
    EXPECT_GE(clock.now, 30000);
    EXPECT_EQ(fields->front(), QStringLiteral("first"));

    clock.now = 0;
    const std::optional<QStringList> stopped = waitForLogFile(path, clock, [] { return true; });
    ASSERT_TRUE(stopped);
    EXPECT_EQ(clock.now, 0);
    EXPECT_EQ(stopped->size(), fields->size());
}

}  // namespace
}  // namespace setupwizard
