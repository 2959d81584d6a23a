/*
 * Tests where a trace log is placed and how its lines are written. The file tests work in
 * temporary folders and compare the raw bytes afterwards.
 */
#include "shared/tracelog.h"

#include "win/registry.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as empty, so a log that was never written fails the
// comparison.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(TraceLog, SettingOrTheUsersLogFolder) {
    const QString key = QStringLiteral("Software\\Sefton Software\\Veltra\\4.0\\VlTraceTest");
    EXPECT_EQ(web::traceLogPath("VlTraceTest", "VlTraceTest.txt"),
              qEnvironmentVariable("XDG_STATE_HOME", QDir::homePath() + "/.local/state") + "/Sefton/VlTraceTest.txt");
    // Once the setting exists, its path is used whole and the file name argument no longer
    // matters.
    ASSERT_EQ(win::writeString(win::HKEY_LOCAL_MACHINE, key, "TraceFile", "/srv/logs/trace.txt"), win::ERROR_SUCCESS);
    EXPECT_EQ(web::traceLogPath("VlTraceTest", "VlTraceTest.txt"), "/srv/logs/trace.txt");
}

TEST(TraceLog, LinesAppendedQuotedWithTheTime) {
    QTemporaryDir dir;
    // The folder "logs" does not exist yet, so the first append has to create it.
    const QString path = dir.filePath("logs/trace.txt");
    web::appendTraceLine(path, "Got the connector");
    web::appendTraceLine(path, QStringLiteral("Größe"));
    const QByteArray text = contentOf(path);
    // Read as Latin-1, one byte is one character, so the umlaut and the sharp s match only if each
    // was written as a single byte.
    const QRegularExpression shape(QStringLiteral("^\"\\d\\d:\\d\\d:\\d\\dGot the connector\"\r\n\"\\d\\d:\\d\\d:\\d\\dGr\u00f6\u00dfe\"\r\n$"));
    EXPECT_TRUE(shape.match(QString::fromLatin1(text)).hasMatch()) << text.toStdString();
}

TEST(TraceLog, ALinkInThePlaceOfTheLogIsNotFollowed) {
    QTemporaryDir dir;
    const QString target = dir.filePath("elsewhere.txt");
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("kept");
    file.close();
    ASSERT_TRUE(QFile::link(target, dir.filePath("trace.txt")));
    web::appendTraceLine(dir.filePath("trace.txt"), "text");
    // The old content must be all there is: the append may neither write through the link nor
    // empty its target.
    EXPECT_EQ(contentOf(target), "kept");
}

}  // namespace
