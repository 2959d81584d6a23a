// The platform's own programs as a person starts them: -h and --help print the usage on standard
// output and end with 0, without a display, a window or a server; an option a program does not
// know prints the mistake and the usage on standard error and ends with 2.
#include "testing/scopedenvironment.h"
#include "win/process.h"

#include <QString>

#include <gmock/gmock.h>

namespace {

struct Program {
    const char* name;  // as its usage names it
    const char* path;
};

const Program kPrograms[] = {
    {"regsvr", VL_REGSVR_PATH},           {"vlreg", VL_VLREG_PATH},
    {"vlkeydb", VL_VLKEYDB_PATH},         {"vldovreldb", VL_VLDOVRELDB_PATH},
    {"vlsample", VL_VLSAMPLE_PATH},       {"vlshowdialog", VL_VLSHOWDIALOG_PATH},
    {"vldesktop", VL_VLDESKTOP_PATH},     {"vlmsproject", VL_VLMSPROJECT_PATH},
    {"calder", VL_CALDER_PATH},           {"morvane", VL_MORVANE_PATH},
    {"MSACCESS.EXE", VL_ACCESS_CONVERTER_PATH},
};

constexpr int kExitUsage = 2;
const QString kUnknownOption = QStringLiteral("--no-such-option");

std::string usageLine(const Program& program) {
    return QStringLiteral("usage: %1").arg(QString::fromUtf8(program.name)).toLower().toStdString();
}

std::string lowered(const QByteArray& text) {
    return text.toLower().toStdString();
}

TEST(PlatformPrograms, HelpPrintsTheUsageWithoutADisplay) {
    testing_env::ScopedEnvironment session;
    session.withoutDisplay();
    for (const Program& program : kPrograms) {
        for (const QString& help : {QStringLiteral("--help"), QStringLiteral("-h")}) {
            SCOPED_TRACE(std::string(program.name) + " " + help.toStdString());
            const win::ProcessResult run = win::runProcess(QString::fromUtf8(program.path), {help});
            EXPECT_TRUE(run.succeeded()) << run.exitCode << ' ' << run.standardError.toStdString();
            EXPECT_THAT(lowered(run.standardOutput), ::testing::StartsWith(usageLine(program)));
            EXPECT_TRUE(run.standardError.isEmpty()) << run.standardError.toStdString();
        }
    }
}

TEST(PlatformPrograms, AnUnknownOptionPrintsTheMistakeAndTheUsageAndEndsWithTwo) {
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        const win::ProcessResult run = win::runProcess(QString::fromUtf8(program.path), {kUnknownOption});
        EXPECT_EQ(run.exitCode, kExitUsage) << run.standardError.toStdString();
        EXPECT_THAT(lowered(run.standardError), ::testing::HasSubstr(usageLine(program)));
        EXPECT_TRUE(run.standardOutput.isEmpty()) << run.standardOutput.toStdString();
    }
}

}  // namespace
