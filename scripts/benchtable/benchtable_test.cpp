// The table of `make bench` (scripts/bench-table) over benchmarks whose figures are known: the
// medians over the repetitions, a spread that crosses its goal, growth rows of linear and
// quadratic work, and the refusal of a growth goal without its second size.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

constexpr int kRunTimeoutMs = 60000;
const QString kScript = QStringLiteral(VL_SOURCE_DIR "/scripts/bench-table");
const QString kProbe = QStringLiteral(VL_PROBE_PATH);

struct RowText {
    const char* benchmark;
    const char* label;
    const char* goal;
    const char* growth;
};

class BenchTable : public ::testing::Test {
protected:
    // Runs the script over the rows; its exit code, and the table's text.
    int run(const std::vector<RowText>& rows, const QString& repetitions, QString& table) {
        QFile file(m_dir.filePath(QStringLiteral("rows.tsv")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const RowText& r : rows) {
            const QStringList fields = {QStringLiteral("benchtable_probe"), kProbe, QString::fromLatin1(r.benchmark),
                                        QString::fromLatin1(r.label), QString::fromLatin1(r.goal), QString(), QString(),
                                        QString(), QString(), QStringLiteral("s"), QString::fromLatin1(r.growth)};
            file.write((fields.join(u'\t') + u'\n').toUtf8());
        }
        file.close();
        QProcess script;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("BENCH_REPETITIONS"), repetitions);
        environment.remove(QStringLiteral("BENCH_ONLY"));
        // The probe needs no database; a configuration keeps the script from starting a server.
        environment.insert(QStringLiteral("VL_PG_TEST_CONFIG"), m_dir.filePath(QStringLiteral("none.env")));
        script.setProcessEnvironment(environment);
        script.start(QStringLiteral("python3"), {kScript, file.fileName(), m_dir.filePath(QStringLiteral("out"))});
        if (!script.waitForFinished(kRunTimeoutMs))
            return -1;
        table = QString::fromUtf8(script.readAllStandardOutput() + script.readAllStandardError());
        return script.exitCode();
    }

    // The table's line of a row's label, its cells split on runs of two spaces or more.
    static QStringList cellsOf(const QString& table, const QString& label) {
        for (const QString& line : table.split(u'\n'))
            if (line.startsWith(label + u' '))
                return line.split(QRegularExpression(QStringLiteral("\\s{2,}")));
        return {};
    }

    QTemporaryDir m_dir;
};

TEST_F(BenchTable, MediansSpreadsAndGrowth) {
    QString table;
    ASSERT_EQ(run({{"Crossing", "crossing", "ratio <= 1.05", ""},
                   {"Steady", "steady", "ratio <= 1.05", ""},
                   {"Linear/size:1", "linear growth", "growth <= 1.15", "Linear/size:4"},
                   {"Quadratic/size:1", "quadratic growth", "growth <= 1.15", "Quadratic/size:4"}},
                  QStringLiteral("3"), table),
              0)
        << table.toStdString();
    // path, project, baseline, ratio, spread, goal, met
    EXPECT_EQ(cellsOf(table, QStringLiteral("crossing")).value(3), QStringLiteral("1.00x")) << table.toStdString();
    EXPECT_EQ(cellsOf(table, QStringLiteral("crossing")).value(4), QStringLiteral("0.90x - 1.10x"));
    EXPECT_EQ(cellsOf(table, QStringLiteral("crossing")).value(6), QStringLiteral("met, SPREAD CROSSES GOAL"));
    EXPECT_EQ(cellsOf(table, QStringLiteral("steady")).value(3), QStringLiteral("0.55x"));
    EXPECT_EQ(cellsOf(table, QStringLiteral("steady")).value(6), QStringLiteral("met"));
    EXPECT_EQ(cellsOf(table, QStringLiteral("linear growth")).mid(1, 4),
              (QStringList{QStringLiteral("4 ms"), QStringLiteral("1 ms"), QStringLiteral("1.00"), QStringLiteral("1.00 - 1.00")}));
    EXPECT_EQ(cellsOf(table, QStringLiteral("linear growth")).value(6), QStringLiteral("met"));
    EXPECT_EQ(cellsOf(table, QStringLiteral("quadratic growth")).value(3), QStringLiteral("2.00"));
    EXPECT_EQ(cellsOf(table, QStringLiteral("quadratic growth")).value(6), QStringLiteral("NOT MET"));
    EXPECT_TRUE(table.contains(QStringLiteral("3 of 4 goals met, medians of 3 repetitions; 1 spreads cross their goal")))
        << table.toStdString();
}

TEST_F(BenchTable, OneRepetitionHasNoSpreadToCross) {
    QString table;
    ASSERT_EQ(run({{"Crossing", "crossing", "ratio <= 1.05", ""}}, QStringLiteral("1"), table), 0) << table.toStdString();
    EXPECT_EQ(cellsOf(table, QStringLiteral("crossing")).value(6), QStringLiteral("met"));
}

TEST_F(BenchTable, GrowthGoalWithoutSecondSizeIsRefused) {
    QString table;
    EXPECT_NE(run({{"Linear/size:1", "growth alone", "growth <= 1.15", ""}}, QStringLiteral("1"), table), 0);
    EXPECT_TRUE(table.contains(QStringLiteral("a growth goal needs GROWTH"))) << table.toStdString();
}

}  // namespace
