#include "win/process.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>

using namespace win;

namespace {

const QString kHelper = QStringLiteral(VL_WIN_TEST_HELPER);

TEST(Process, ArgumentsReachTheProgramUnchanged) {
    const QStringList arguments = {QStringLiteral("args"), QStringLiteral("with blank"), QStringLiteral("\"quoted\""),
                                   QString(), QStringLiteral("a\"b c"), QStringLiteral("$HOME;|&"),
                                   QStringLiteral("back\\slash\\")};
    const ProcessResult result = runProcess(kHelper, arguments);
    ASSERT_TRUE(result.succeeded()) << result.errorText.toStdString();
    EXPECT_EQ(result.standardOutput,
              QByteArray("[with blank]\n[\"quoted\"]\n[]\n[a\"b c]\n[$HOME;|&]\n[back\\slash\\]\n"));
}

TEST(Process, StandardInputExitCodeAndTimeLimit) {
    ProcessOptions options;
    options.standardInput = "secret\n";
    ProcessResult result = runProcess(kHelper, {QStringLiteral("echo-stdin")}, options);
    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(result.standardOutput, QByteArray("secret\n"));

    result = runProcess(kHelper, {QStringLiteral("exit"), QStringLiteral("7")});
    EXPECT_TRUE(result.started);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 7);
    EXPECT_FALSE(result.succeeded());

    options.timeoutMs = 200;
    result = runProcess(kHelper, {QStringLiteral("block")}, options);
    EXPECT_TRUE(result.started);
    EXPECT_TRUE(result.timedOut);

    result = runProcess(QStringLiteral("/no/such/program"), {});
    EXPECT_FALSE(result.started);
    EXPECT_FALSE(result.errorText.isEmpty());
}

TEST(Process, DetachedStartAndProgramFolder) {
    qint64 pid = 0;
    EXPECT_TRUE(startDetached(kHelper, {QStringLiteral("exit"), QStringLiteral("0")}, QString(), &pid));
    EXPECT_GT(pid, 0);
    EXPECT_FALSE(startDetached(QStringLiteral("/no/such/program"), {}));
    EXPECT_EQ(applicationFolder(), QFileInfo(QCoreApplication::applicationFilePath()).absolutePath());
    EXPECT_FALSE(applicationFolder().endsWith(u'/'));
}

TEST(Process, CommandLineIsRebuiltAsOneText) {
    EXPECT_EQ(joinCommandLine({QStringLiteral("/p"), QStringLiteral("C:\\My Files\\a.vls"), QString(),
                               QStringLiteral("x\"y"), QStringLiteral("-u:admin")}),
              QStringLiteral("/p \"C:\\My Files\\a.vls\" \"\" x\"y -u:admin"));
    EXPECT_EQ(joinCommandLine({}), QString());
    const ProcessResult result =
        runProcess(kHelper, {QStringLiteral("command-line"), QStringLiteral("two words"), QStringLiteral("-x")});
    EXPECT_EQ(result.standardOutput, QByteArray("command-line \"two words\" -x"));
}

}  // namespace
