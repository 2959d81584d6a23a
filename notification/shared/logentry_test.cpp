#include "notification/shared/logentry.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace notification {
namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(LogEntry, AppendsQuotedEntries) {
    EXPECT_EQ(logEntryText("said \"hi\"", "1/2/2026 3:04:05 PM"),
              "\"\r\n\r\n1/2/2026 3:04:05 PM\r\n\r\nsaid \"hi\"\"\r\n");
    EXPECT_EQ(logEntryText("said \"hi\"", "1/2/2026 3:04:05 PM", LogForm::Short),
              "\"\r\n1/2/2026 3:04:05 PM\r\nsaid \"hi\"\"\r\n");
    QTemporaryDir dir;
    const QString path = dir.filePath("configuration.log");
    writeLog("first", path);
    writeLog({}, path);
    writeLog("second", path);
    const QByteArray text = contents(path);
    EXPECT_EQ(text.count("\"\r\n\r\n"), 2);
    EXPECT_TRUE(text.contains("\r\n\r\nfirst\"\r\n"));
    EXPECT_TRUE(text.endsWith("\r\n\r\nsecond\"\r\n"));

    writeLog("short", path, LogForm::Short);
    const QByteArray withShort = contents(path);
    EXPECT_TRUE(withShort.endsWith("\r\nshort\"\r\n"));
    EXPECT_FALSE(withShort.endsWith("\r\n\r\nshort\"\r\n"));
}

TEST(LogEntry, UnwritablePathLosesTheEntryQuietly) {
    QTemporaryDir dir;
    const QString path = dir.filePath("missing/folder/x.log");
    writeLog("lost", path);
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace notification
