// The command lines of the real PlexorSetup program, run as a process without any database:
// help forms, counts, "-o" with blanks, empty values; and the argument list itself.
#include "commandline.h"
#include "helptext.h"
#include "setupmodule.h"

#include "testing/scopedenvironment.h"
#include "testing/testmodule.h"
#include "win/process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace plexorsetup {
namespace {

const QString kCrLf = QStringLiteral("\r\n");
// The closing prompt, on a line of its own.
const QString kPressEnter = QStringLiteral("Press Enter to close.\r\n");

// A results-file record: the text in quotes, each quote inside it doubled.
QString record(QString text) { return u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"' + kCrLf; }

// The base has its low 16 bits clear, so the "or" acts as an addition: 1006 becomes -2147220498,
// followed by the plain 1006 in brackets. The closing prompt belongs to the quoted text here; a
// usage record, where one is expected, comes after it.
QString errorRecord(int32_t id) {
    return record(text(5009) + QStringLiteral("%1 (%2)").arg(id | com::kObjectErrorBase).arg(id) + text(5010) + text(id) + kCrLf + kCrLf
                  + kPressEnter);
}

// Each test gets its own temporary folder, so results files do not carry over between tests.
// Within one test the path stays the same, and loops must remove the file themselves.
class SetupCommandLines : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        qunsetenv("VL_RESOURCE_ECHO");
        common::testing::registerComponents();
    }
    // Blanks in both the folder and the file name make every run through the results file exercise
    // the rejoining of a split name.
    QString resultsFile() const { return folder.filePath(QStringLiteral("My Logs/run 1.log")); }
    // Runs the program with "-o" and the results file (written with its blanks, unquoted).
    win::ProcessResult run(QStringList arguments, const QByteArray& input = {}) const {
        // The path is cut at its blanks into separate arguments, such as "My", "Logs/run" and
        // "1.log" at its end, and the program has to join them again. "-o" must come last, because
        // it takes everything after it.
        arguments << QStringLiteral("-o") << resultsFile().split(u' ');
        win::ProcessOptions options;
        options.standardInput = input;
        return win::runProcess(QStringLiteral(VL_PLEXORSETUP_PATH), arguments, options);
    }
    // A missing file yields a marker text instead of an empty one, so a failed comparison shows
    // that nothing was written.
    QString results() const {
        QFile file(resultsFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QStringLiteral("<no file>");
    }
    void SetUp() override { ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("My Logs"))); }

    QTemporaryDir folder;
};

TEST_F(SetupCommandLines, HelpFormsAndArgumentsThatDoNotFit) {
    // The expected help comes from the same functions the program is built on, so these cases
    // check which text is chosen, its framing and the exit code, not the wording.
    const QString list = helpText({{QStringLiteral("/?")}, 1});
    const QString closing = kCrLf + kPressEnter;
    struct Case {
        QStringList arguments;
        QString results;
        int exitCode;
    };
    // Fourteen values are one short of the fifteen that create needs. The tenth is a valid number,
    // so the count is the only thing left to complain about.
    const QStringList fourteen = QStringLiteral("a b c d e f g h i 1 k l m n").split(u' ');
    // Operations match in any letter case, but the argument after a help form must be lower case:
    // "/? -C" therefore gives only the closing lines. Three arguments to help raise 1006. For
    // "-r", the switch behind "alice" is in the wrong place, and "secret" is a password given on
    // the command line; both end in 1006 with the usage text.
    const Case cases[] = {
        {{}, record(text(1036) + QStringLiteral("PlexorSetup /?'") + kCrLf + closing), 0},
        {{QStringLiteral("help")}, record(list + closing), 0},
        {{QStringLiteral("HELP")}, record(list + closing), 0},
        {{QStringLiteral("/?")}, record(list + closing), 0},
        {{QStringLiteral("/?"), QStringLiteral("-c")}, record(usageText(Operation::Create) + closing), 0},
        {{QStringLiteral("help"), QStringLiteral("-l")}, record(usageText(Operation::List) + closing), 0},
        {{QStringLiteral("/?"), QStringLiteral("-C")}, record(closing), 0},
        {{QStringLiteral("/?"), QStringLiteral("-c"), QStringLiteral("x")}, errorRecord(1006) + record(list), 1},
        {{QStringLiteral("-x")}, errorRecord(1011) + record(list), 1},
        {{QStringLiteral("-c"), QStringLiteral("alice")}, errorRecord(1006) + record(usageText(Operation::Create)), 1},
        {QStringList{QStringLiteral("-c")} + fourteen, errorRecord(1006) + record(usageText(Operation::Create)), 1},
        {{QStringLiteral("-r"), QStringLiteral("alice"), QStringLiteral("-f"), QStringLiteral("CQ"), QStringLiteral("5")},
         errorRecord(1006) + record(usageText(Operation::Remove)), 1},
        {{QStringLiteral("-r"), QStringLiteral("alice"), QStringLiteral("CQ"), QStringLiteral("5"), QStringLiteral("Set"),
          QStringLiteral("secret"), QString()},
         errorRecord(1006) + record(usageText(Operation::Remove)), 1},
        {{QStringLiteral("-l")}, errorRecord(1006) + record(usageText(Operation::List)), 1},
        {{QStringLiteral("-l"), QStringLiteral("-all")}, errorRecord(1006) + record(usageText(Operation::List)), 1},
    };
    for (const Case& c : cases) {
        // Without this, a run that writes nothing could pass on the record left by the case before
        // it.
        QFile::remove(resultsFile());
        const win::ProcessResult result = run(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments.join(u'|').toStdString();
        EXPECT_EQ(results(), c.results) << c.arguments.join(u'|').toStdString();
        // In results-file mode nothing may reach the console, not even the closing prompt.
        EXPECT_TRUE(result.standardOutput.isEmpty());
    }
}

TEST_F(SetupCommandLines, NumbersThatAreNoNumbersAreTypeMismatches) {
    // The switch directly after the operation is accepted and shifts the values, so "five" is read
    // as the third value, the number.
    const QStringList remove{QStringLiteral("-r"), QStringLiteral("-f"), QStringLiteral("alice"), QStringLiteral("CQ"),
                             QStringLiteral("five")};
    // All fifteen values are there, so the count passes and the conversion of the tenth, "ten", is
    // what fails.
    QStringList create{QStringLiteral("-c")};
    for (int i = 1; i <= 15; ++i)
        create << (i == 10 ? QStringLiteral("ten") : QStringLiteral("v%1").arg(i));
    for (const QStringList& arguments : {remove, create}) {
        QFile::remove(resultsFile());
        EXPECT_EQ(run(arguments).exitCode, 1);
        // -2147221491 is the base -2147221504 plus 13. Only the start is compared, including the
        // quote that opens the record.
        EXPECT_TRUE(results().startsWith(QStringLiteral("\"Error -2147221491 (13): ")))
            << "the error class keeps the run time's number with the base"
            << results().toStdString();
    }
}

TEST_F(SetupCommandLines, ConsoleModeWritesToStandardOutputWithoutWaitingOnAPipe) {
    // A trailing "-o" stays an argument: help with two arguments, nothing for the unknown one.
    const win::ProcessResult result = win::runProcess(QStringLiteral(VL_PLEXORSETUP_PATH), {QStringLiteral("/?"), QStringLiteral("-o")});
    EXPECT_EQ(result.exitCode, 0);
    // Console output is the bare text, without the quotes that surround a record in the results
    // file.
    EXPECT_EQ(QString::fromLatin1(result.standardOutput), kCrLf + kPressEnter);
}

// Help must not depend on a display. The "-l" run has a fitting argument count, so it gets past
// the argument checks and fails on the display alone.
TEST_F(SetupCommandLines, WithoutADisplayTheHelpRunsAndOnlyTheListSaysItNeedsOne) {
    testing_env::ScopedEnvironment session;
    session.withoutDisplay();
    const win::ProcessResult help = win::runProcess(QStringLiteral(VL_PLEXORSETUP_PATH), {QStringLiteral("help")});
    EXPECT_EQ(help.exitCode, 0) << help.standardError.constData();
    EXPECT_EQ(QString::fromLatin1(help.standardOutput), helpText({{QStringLiteral("/?")}, 1}) + kCrLf + kPressEnter);
    // The list's logon is the tracker's window: refused with its reason, nothing started.
    const win::ProcessResult list = run({QStringLiteral("-l"), QStringLiteral("CQ")});
    EXPECT_EQ(list.exitCode, 1) << list.standardError.constData();
    // The error record stands alone: no usage text follows, unlike the 1006 cases, since the
    // arguments were right.
    EXPECT_EQ(results(), errorRecord(1074));
}

TEST(SetupArgumentList, TheVectorIsTheListAndOTakesTheRest) {
    struct Case {
        QStringList argv;
        QStringList list;
        int32_t count;
        QString resultsFile;
    };
    // In order: no arguments give the placeholder with count 0; empty arguments and inner double
    // blanks are kept as they are; "-O" joins its parts and trims only the outer blanks; a "-o"
    // without a name stays, together with an empty argument after it; and the first "-o" swallows
    // a second one into the name, giving "x -o y".
    const Case cases[] = {
        {{}, {QString()}, 0, {}},
        {{QString(), QStringLiteral("a  b")}, {QString(), QStringLiteral("a  b")}, 2, {}},
        {{QStringLiteral("-l"), QStringLiteral("CQ"), QStringLiteral("-O"), QStringLiteral(" C:\\My"), QStringLiteral("Logs\\run.log ")},
         {QStringLiteral("-l"), QStringLiteral("CQ")}, 2, QStringLiteral("C:\\My Logs\\run.log")},
        {{QStringLiteral("-l"), QStringLiteral("-o")}, {QStringLiteral("-l"), QStringLiteral("-o")}, 2, {}},
        {{QStringLiteral("-l"), QStringLiteral("-o"), QString()}, {QStringLiteral("-l"), QStringLiteral("-o"), QString()}, 3, {}},
        {{QStringLiteral("-o"), QStringLiteral("x"), QStringLiteral("-o"), QStringLiteral("y")}, {QString()}, 0,
         QStringLiteral("x -o y")},
    };
    for (const Case& c : cases) {
        QString resultsFile;
        const Arguments arguments = parseOutputOption(c.argv, resultsFile);
        EXPECT_EQ(arguments.list, c.list) << c.argv.join(u'|').toStdString();
        EXPECT_EQ(arguments.count, c.count);
        EXPECT_EQ(resultsFile, c.resultsFile);
    }
}

}  // namespace
}  // namespace plexorsetup
