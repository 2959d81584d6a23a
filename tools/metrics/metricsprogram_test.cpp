// VlMetricsGUI as a person runs it, from build/bin on a fresh sample: the run script (a report
// composed in the window on the running desktop's project, saved, then run in batch mode into a
// workbook the office suite opens), and the batch mode's line for a report file that is missing.

#include "office/xlsxreader.h"
#include "testing/officeconversion.h"
#include "testing/regsvr.h"
#include "testing/testenvironment.h"
#include "testing/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

constexpr int kRunTimeoutMs = 120000;

struct Finished {
    int exitCode = -1;
    QString output;
    QString errors;
};

// A program run without a display and with closed input.
Finished runProgram(const QString& program, const QStringList& arguments) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(env);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(program, arguments);
    const bool finished = p.waitForFinished(kRunTimeoutMs);
    if (!finished) {
        p.kill();
        p.waitForFinished();
    }
    Finished f;
    f.exitCode = finished && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    f.output = QString::fromLocal8Bit(p.readAllStandardOutput());
    f.errors = QString::fromLocal8Bit(p.readAllStandardError());
    return f;
}

const office::XlsxSheet& mainSheet(const office::XlsxWorkbook& book) {
    const office::XlsxSheet* sheet = book.sheet(QStringLiteral("Metrics"));
    static const office::XlsxSheet none;
    EXPECT_TRUE(sheet) << "no sheet \"Metrics\"";
    return sheet ? *sheet : none;
}

double number(const office::XlsxSheet& sheet, int32_t row, int32_t column) {
    const auto it = sheet.cells.find({row, column});
    return it == sheet.cells.end() ? -1 : it->second.toDouble();
}

QString text(const office::XlsxSheet& sheet, int32_t row, int32_t column) {
    const auto it = sheet.cells.find({row, column});
    return it == sheet.cells.end() ? QString() : it->second.toString();
}

TEST(MetricsProgram, TheRunSavesTheWindowsReportAndTheBatchModeWritesItsWorkbook) {
    const QDir run(testing_env::freshFolder(QStringLiteral("metrics-run")));
    const Finished f = runProgram(QStringLiteral("bash"), {QStringLiteral(VL_SOURCE_DIR "/scripts/run/VlMetricsGUI.sh"),
                                                           QStringLiteral(VL_BUILD_DIR), run.path()});
    ASSERT_EQ(f.exitCode, 0) << f.output.toStdString() << f.errors.toStdString();
    const QString report = run.filePath(QStringLiteral("Sample report.vlm"));
    const QString workbook = run.filePath(QStringLiteral("Sample report.xlsx"));
    const QString picture = run.filePath(QStringLiteral("VlMetricsGUI.png"));
    EXPECT_TRUE(f.output.trimmed().endsWith(QStringLiteral("VlMetricsGUI made the report %1, the workbook %2 and the picture %3.")
                                                .arg(report, workbook, picture)))
        << f.output.toStdString();
    EXPECT_TRUE(f.errors.isEmpty()) << f.errors.toStdString();

    // The report as the window saved it: for the sample project, with both columns.
    const QStringList lines = QString::fromLatin1(testing_env::readFile(report)).split(QStringLiteral("\r\n"));
    ASSERT_GT(lines.size(), 2);
    EXPECT_EQ(lines[0], u"[Veltra Metrics Report]");
    EXPECT_EQ(QFileInfo(lines[1]).canonicalFilePath(), QFileInfo(run.filePath(QStringLiteral("sample/Sample.vls"))).canonicalFilePath());
    EXPECT_TRUE(lines.contains(u"Created") && lines.contains(u"Text changed")) << lines.join('\n').toStdString();

    // The window's run: the workbook under the report's name in the cache, named on the status line.
    const QString shown = run.filePath(QStringLiteral("cache/VlMetricsGUI/Sample report.xlsx"));
    EXPECT_TRUE(QFileInfo(shown).isFile());
    EXPECT_TRUE(f.output.contains(QStringLiteral("Status: Report complete. The workbook is ") + shown)) << f.output.toStdString();
    EXPECT_TRUE(QFileInfo(picture).size() > 0);

    // The batch mode's workbook, as read and as the office suite opens it.
    const office::XlsxWorkbook book = office::readXlsx(workbook);
    const office::XlsxSheet& counts = mainSheet(book);
    EXPECT_EQ(text(counts, 1, 2), u"Created");
    EXPECT_EQ(text(counts, 1, 3), u"Text changed");
    EXPECT_GT(number(counts, 2, 2), 0);
    const QString converted =
        testing_env::convertWithOfficeSuite(workbook, QStringLiteral("xlsx"), testing_env::freshFolder(QStringLiteral("metrics-suite")));
    const office::XlsxSheet& suite = mainSheet(office::readXlsx(converted));
    EXPECT_EQ(number(suite, 2, 2), number(counts, 2, 2));
    EXPECT_EQ(number(suite, 2, 3), number(counts, 2, 3));
}

TEST(MetricsProgram, ABatchRunOnAMissingReportFileNamesIt) {
    for (const char* library : {"VlResourceServices", "Veltra"})
        ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_BUILD_DIR "/lib/%1.so").arg(QLatin1String(library))}), 0) << library;
    const QString missing = QDir(testing_env::freshFolder(QStringLiteral("metrics-missing"))).filePath(QStringLiteral("weekly.vlm"));
    const QString out = QFileInfo(missing).dir().filePath(QStringLiteral("weekly.xlsx"));
    const Finished f = runProgram(QStringLiteral(VL_BUILD_DIR "/bin/VlMetricsGUI"), {missing, QStringLiteral("save:=") + out});
    EXPECT_EQ(f.exitCode, 1);
    EXPECT_EQ(f.errors, QStringLiteral("Requirement Metrics: Error: The metrics batch run failed. The report file %1 does not exist.\n")
                            .arg(missing));
    EXPECT_FALSE(QFileInfo::exists(out));
}

}  // namespace
