// The batch mode: command-line splitting, and the program run end to end without a display
// on the sample project with a secured logon.

#include "metricsmain.h"
#include "metricstexts.h"
#include "recentfiles.h"
#include "reportfile.h"

#include "testing/metricsfixture.h"

#include "com/dispatch.h"
#include "office/xlsxreader.h"
#include "ui/msgboxstyle.h"
#include "ui/unattendedservices.h"
#include "win/registry.h"

#include <QFileInfo>
#include <QProcess>

#include <gmock/gmock.h>

namespace metrics {
namespace {

using ::testing::ElementsAre;

// Pins the splitting rules: blanks and tabs part tokens, quotes keep blanks together and are
// dropped, and a quoted part joins the text it touches, so a"b c"d is one token. Twelve words
// yield the first ten.
TEST(CommandLine, SplitsAsTheBatchModeReadsIt) {
    struct Case {
        const char* line;
        std::vector<const char*> tokens;  // empty: the split fails
    };
    const Case cases[] = {
        {"report.vmr user:=ann pass:=secret save:=out.xlsx", {"report.vmr", "user:=ann", "pass:=secret", "save:=out.xlsx"}},
        {"\"my reports/a b.vmr\"\tsave:=\"c d.xlsx\"", {"my reports/a b.vmr", "save:=c d.xlsx"}},
        {"pass:= secret", {"pass:=", "secret"}},
        {"a\"b c\"d", {"ab cd"}},
        {"1 2 3 4 5 6 7 8 9 10 11 12", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        {"\" \"report", {}},
        {"   \t \"\" ", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const std::optional<QStringList> tokens = SplitCommandLine(QString::fromUtf8(c.line));
        // An empty list in the table stands for a refused line; going on here keeps the code below
        // from reading an empty optional.
        if (c.tokens.empty()) {
            EXPECT_FALSE(tokens) << c.line;
            continue;
        }
        ASSERT_TRUE(tokens) << c.line;
        QStringList expected;
        for (const char* t : c.tokens)
            expected << QString::fromUtf8(t);
        EXPECT_EQ(*tokens, expected) << c.line;
    }
    // The way back: a token with a blank and an empty token get quotes, a plain one stays bare.
    EXPECT_EQ(joinCommandLine({"a b", "c", ""}), u"\"a b\" c \"\"");
}

// Saves a report of the secured sample project and starts the real program on it, so the tests see
// what a caller sees: exit code, standard error and the workbook.
class BatchRun : public testing::MetricsTest {
protected:
    void prepareSample(repository::testing::SampleModel& model) override { model.secureMainProject(); }
    // Two rows on the same base filter, one narrowed to created requirements, are saved under a
    // file name with a blank in it. The fatal check at the end stops a test from running on a
    // report that was not written.
    void SetUp() override {
        MetricsTest::SetUp();
        s.project = sample->open(QStringLiteral("admin"), QStringLiteral("admin-pw"));
        window->LoadViews();
        window->MakeSelectedView(1);
        const ListRow base = window->filterRows().front();
        window->reportRows().push_back({QStringLiteral("Created"), base.expression + " AND CHANGE CREATE", base.criterion, true});
        window->reportRows().push_back({QStringLiteral("All"), base.expression, base.criterion, true});
        report = pathInTestFolder(QStringLiteral("weekly report.vmr"));
        ASSERT_EQ(SaveReportFile(s, report), 0);
    }
    struct Run {
        // Stays -1 unless the program ended normally, so a crash cannot pass for success.
        int exitCode = -1;
        QStringList errorLines;
    };
    // The program with these arguments, without a display, closed input and a time limit.
    Run run(const QStringList& arguments) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Without these variables the program finds no display to open a window on, even when the
        // tests run on a desktop.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        p.setProcessEnvironment(env);
        // Reading from the null device gives end of file at once, so a prompt cannot hold up the
        // run.
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(QStringLiteral(VL_METRICS_PROGRAM), arguments);
        // A non-fatal check, because the fatal kind needs a function returning void.
        EXPECT_TRUE(p.waitForFinished(60000));
        Run r;
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        // Empty parts are dropped so that the final line end does not count as a second line.
        r.errorLines = QString::fromLocal8Bit(p.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return r;
    }

    QString report;
};

TEST_F(BatchRun, WritesTheWorkbookWithTheGivenLogon) {
    const QString out = pathInTestFolder(QStringLiteral("out book.xlsx"));
    const Run r = run({report, "user:=admin", "pass:=admin-pw", "save:=" + out});
    EXPECT_EQ(r.exitCode, 0) << r.errorLines.join('\n').toStdString();
    EXPECT_TRUE(r.errorLines.isEmpty());
    const office::XlsxWorkbook book = office::readXlsx(out);
    const office::XlsxSheet* main = book.sheet(s.text(res::kMainSheet));
    ASSERT_TRUE(main);
    EXPECT_EQ(main->cells.at({1, 2}).toString(), u"Created");
    EXPECT_EQ(main->cells.at({1, 3}).toString(), u"All");
    EXPECT_GT(main->cells.at({2, 3}).toDouble(), 0);
}

// Runs one row over all types and compares its figure with a count asked of the project itself, so
// the expected number follows the sample.
TEST_F(BatchRun, AReportOverAllTypesRunsAsInTheWindow) {
    window->MakeSelectedView(0);
    const ListRow base = window->filterRows().front();
    // Makes sure the first filter of view 0 really is the one for all types; the comparison at the
    // end would mean little otherwise.
    ASSERT_EQ(base.criterion, kAllTypesCriterion);
    // Replaces both rows from SetUp, and the save overwrites the same report file, which leaves
    // this row's figure in column 2.
    window->reportRows() = {{QStringLiteral("Everything"), base.expression, base.criterion, true}};
    ASSERT_EQ(SaveReportFile(s, report), 0);
    EXPECT_TRUE(takeMessages().isEmpty());
    const int32_t all = com::getProperty(*com::callMethod(*s.project, "GetRequirements", QString(), 3, 34, 0, 1000, 2).toObject(), "Count")
                            .toLong();
    const QString out = pathInTestFolder(QStringLiteral("all types.xlsx"));
    const Run r = run({report, "user:=admin", "pass:=admin-pw", "save:=" + out});
    EXPECT_EQ(r.exitCode, 0) << r.errorLines.join('\n').toStdString();
    const office::XlsxWorkbook book = office::readXlsx(out);
    const office::XlsxSheet* main = book.sheet(s.text(res::kMainSheet));
    ASSERT_TRUE(main);
    EXPECT_EQ(main->cells.at({1, 2}).toString(), u"Everything");
    EXPECT_EQ(main->cells.at({2, 2}).toDouble(), all);
}

// Whatever goes wrong, the program must end with a non-zero code, write exactly one line to
// standard error and leave no workbook behind.
TEST_F(BatchRun, FailuresEndNonZeroWithOneLineAndNothingWaits) {
    const QString out = pathInTestFolder(QStringLiteral("never.xlsx"));
    struct Case {
        const char* what;
        QStringList arguments;
        // The expected end of the error line. When empty, the line is only checked for not
        // claiming that the user name is missing.
        QString line;
        QString begins = QString();
    };
    // No logon stored from an earlier run.
    if (win::RegKey key = win::RegKey::open(win::HKEY_CURRENT_USER, QString::fromLatin1(kApplicationKey), win::KEY_ALL_ACCESS))
        win::regDeleteValue(key.handle(), QStringLiteral("LastLoginID"));
    // The same report of a project that is not there.
    const QString gone = pathInTestFolder(QStringLiteral("gone/Sample.vls"));
    // A copy of the saved report whose second line, the project path, names a file that does not
    // exist.
    const QString orphan = pathInTestFolder(QStringLiteral("orphan report.vmr"));
    {
        // The inner block closes the copy at its end, so its content is on disk before the program
        // reads it.
        QFile in(report);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = in.readAll().split('\n');
        // Splitting at the line feed leaves the carriage return on each line, so the replacement
        // has to bring its own.
        lines[1] = gone.toLocal8Bit() + '\r';
        QFile outFile(orphan);
        ASSERT_TRUE(outFile.open(QIODevice::WriteOnly));
        outFile.write(lines.join('\n'));
    }
    const Case cases[] = {
        {"wrong password", {report, "user:=admin", "pass:=wrong-secret", "save:=" + out}, QString()},
        {"inactive user", {report, "user:=erin", "pass:=erin-pw", "save:=" + out},
         "The logon to the project " + sample->mainPath() + " failed. The user erin is not active."},
        {"project gone", {orphan, "user:=admin", "pass:=admin-pw", "save:=" + out}, "the project file does not exist.",
         "Requirement Metrics: The report file cannot be read. The project " + gone + " cannot be opened: "},
        {"no user name and no last logon", {report, "save:=" + out},
         "The user name or password is not valid for this project. No user name was given (user:=name) and no last logon is "
         "stored."},
        {"missing file", {report + ".gone", "save:=" + out},
         "Error: The metrics batch run failed. The report file " + report + ".gone does not exist."},
        {"empty save", {report, "save:="}, s.text(res::kEmptySavePath)},
        {"too many", {"a", "b", "c", "d", "e"}, s.text(res::kTooManyTokens)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Run r = run(c.arguments);
        EXPECT_NE(r.exitCode, 0);
        // Fatal, because the checks below read the first line.
        ASSERT_EQ(r.errorLines.size(), 1) << r.errorLines.join('\n').toStdString();
        // A password given on the command line must not turn up in the error output.
        EXPECT_FALSE(r.errorLines[0].contains(u"wrong-secret"));
        if (c.line.isEmpty()) {
            // A wrong password must not be reported as a missing user name.
            EXPECT_FALSE(r.errorLines[0].contains(u"No user name")) << r.errorLines[0].toStdString();
        } else {
            EXPECT_TRUE(r.errorLines[0].endsWith(c.line)) << r.errorLines[0].toStdString();
        }
        EXPECT_TRUE(r.errorLines[0].contains(c.begins)) << r.errorLines[0].toStdString();
        // The cases share this path, so a workbook left by one of them would show up in the later
        // ones too.
        EXPECT_FALSE(QFileInfo::exists(out));
    }
}

// Without a user the message box writes its text and returns an answer at once: 6 (Yes) for Yes,
// No and Cancel, 1 (OK) for OK alone. A line break in the text becomes a blank, and a title, if
// given, goes in front with a colon.
TEST(UnattendedMessages, OneLineOnStandardErrorAndTheDefaultAnswer) {
    std::FILE* stream = std::tmpfile();
    ui::StandardErrorMessageBoxes boxes(stream);
    EXPECT_EQ(boxes.show(QStringLiteral("Save the report?\nIt changed."), ui::msgbox::YesNoCancel, QStringLiteral("Metrics")), 6);
    EXPECT_EQ(boxes.show(QStringLiteral("Done"), ui::msgbox::OKOnly), 1);
    // The stream was written to, and C requires repositioning before it is read.
    std::rewind(stream);
    char buffer[256] = {};
    // The count read, not a terminator, gives the text its length in the comparison below.
    const size_t read = std::fread(buffer, 1, sizeof buffer - 1, stream);
    std::fclose(stream);
    EXPECT_EQ(QString::fromLocal8Bit(buffer, qsizetype(read)), u"Metrics: Save the report? It changed.\nDone\n");
    EXPECT_EQ(boxes.linesWritten(), 2);
}

}  // namespace
}  // namespace metrics
