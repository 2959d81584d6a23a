/*
 * Checks the exact bytes of log entries and what happens when the log cannot be written. The first
 * test compares formatted text and then reads back a real file after several appends. The second
 * captures standard error for each refused path and then confirms that nothing was written to
 * disk.
 */
#include "notification/shared/logentry.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace notification {
namespace {

// A file that does not open reads as empty, so a comparison with non-empty text fails instead of
// crashing.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(LogEntry, AppendsQuotedEntries) {
    // Double quotes inside the text are kept as they are, neither doubled nor escaped.
    EXPECT_EQ(logEntryText("said \"hi\"", "1/2/2026 3:04:05 PM"),
              "\"\r\n\r\n1/2/2026 3:04:05 PM\r\n\r\nsaid \"hi\"\"\r\n");
    EXPECT_EQ(logEntryText("said \"hi\"", "1/2/2026 3:04:05 PM", LogForm::Short),
              "\"\r\n1/2/2026 3:04:05 PM\r\nsaid \"hi\"\"\r\n");
    QTemporaryDir dir;
    const QString path = dir.filePath("configuration.log");
    writeLog("first", path);
    // The empty text must add nothing, which the count of two entries below confirms.
    writeLog({}, path);
    writeLog("second", path);
    const QByteArray text = contents(path);
    // Matches opening quotes alone: a closing quote is followed by one line break and then the
    // next entry's quote or the end of the file.
    EXPECT_EQ(text.count("\"\r\n\r\n"), 2);
    EXPECT_TRUE(text.contains("\r\n\r\nfirst\"\r\n"));
    EXPECT_TRUE(text.endsWith("\r\n\r\nsecond\"\r\n"));

    writeLog("short", path, LogForm::Short);
    const QByteArray withShort = contents(path);
    EXPECT_TRUE(withShort.endsWith("\r\nshort\"\r\n"));
    // Without this check the long form would pass too, since its ending also contains the single
    // line break tested above.
    EXPECT_FALSE(withShort.endsWith("\r\n\r\nshort\"\r\n"));
}

// A log that cannot be written, or that is refused, loses nothing: the reason and the entry go to
// standard error, and a link's target is left as it was.
TEST(LogEntry, ALogThatIsNotWrittenSaysWhyOnStandardError) {
    QTemporaryDir dir;
    const QString target = dir.filePath("root-only");
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("kept");
    kept.close();
    const QString linked = dir.filePath("notification.log");
    ASSERT_TRUE(QFile::link(target, linked));
    const QString missing = dir.filePath("missing/folder/x.log");
    // One case each for a symbolic link, a folder that does not exist and an empty path.
    const struct {
        QString path;
        QString reason;
    } cases[] = {
        {linked, linked + QStringLiteral(" is a symbolic link")},
        {missing, missing + QStringLiteral(" cannot be reached: its folder ") + dir.filePath("missing/folder") +
                      QStringLiteral(" does not open (No such file or directory)")},
        {QString(), QStringLiteral("no log file is named")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(writeLog("the run failed", c.path));
        // Standard error shows the program name, the reason and the bare text, without the quotes
        // and date of a file entry.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  (QCoreApplication::applicationName() + QStringLiteral(": the log entry was not written: ") + c.reason +
                   QStringLiteral("\nthe run failed\n"))
                      .toStdString());
    }
    // Writing through the link would have changed this file.
    EXPECT_EQ(contents(target), "kept");
    EXPECT_FALSE(QFile::exists(missing));
}

}  // namespace
}  // namespace notification
