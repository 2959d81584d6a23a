// The run script as a user starts it: a fresh sample in a run folder of the test's own, the
// wizard driven through its window as a process, the names read back from the project database.
#include "win/process.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int kTimeoutMs = 120000;

struct RunResult {
    win::ProcessResult process;
    QString folder;
};

RunResult runScript(const QTemporaryDir& dir, const QString& attribute) {
    qputenv("ATTRIBUTE", attribute.toUtf8());
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("run"));
    win::ProcessOptions options;
    options.timeoutMs = kTimeoutMs;
    win::ProcessResult result = win::runProcess(
        QStringLiteral("bash"),
        {QStringLiteral(VL_SOURCE_DIR "/scripts/run/VlReqNameConvWiz.sh"), QStringLiteral(VL_BUILD_DIR), folder},
        options);
    qunsetenv("ATTRIBUTE");
    return {result, folder};
}

QString output(const RunResult& run) {
    return QString::fromUtf8(run.process.standardOutput + run.process.standardError);
}

QString fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(NameConversionRun, TheFeaturesTakeTheirDefectNames) {
    const QTemporaryDir dir;
    const RunResult run = runScript(dir, QStringLiteral("Defect"));
    ASSERT_TRUE(run.process.started);
    ASSERT_EQ(run.process.exitCode, 0) << output(run).toStdString();
    const QString names = fileText(QDir(run.folder).filePath(QStringLiteral("names.txt")));
    EXPECT_TRUE(names.contains(QStringLiteral("FEAT3 CQ00000923\n"))) << names.toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("FEAT5.1 CQ00000951\n"))) << names.toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("FEAT1 display audit trails\n"))) << "a feature without a value keeps its name";
    EXPECT_GT(QImage(QDir(run.folder).filePath(QStringLiteral("VlReqNameConvWiz.png"))).width(), 200);
}

// Two features with one value: the run fails naming the clash, and the window could close.
TEST(NameConversionRun, ANameClashIsReportedAndTheRunFails) {
    const QTemporaryDir dir;
    const RunResult run = runScript(dir, QStringLiteral("Owner"));
    ASSERT_TRUE(run.process.started);
    EXPECT_EQ(run.process.exitCode, 1);
    EXPECT_TRUE(output(run).contains(QStringLiteral("is already used by FEAT"))) << output(run).toStdString();
    EXPECT_FALSE(output(run).contains(QStringLiteral("Exit is not enabled"))) << output(run).toStdString();
    EXPECT_GT(QImage(QDir(run.folder).filePath(QStringLiteral("VlReqNameConvWiz.png"))).width(), 200);
}

}  // namespace
