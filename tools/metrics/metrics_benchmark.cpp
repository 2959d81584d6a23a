// A report of four columns (text changes since a status, an attribute change, trace changes,
// a child count) with weekly ticks over a year, on a generated project of requirements with
// five revisions each (SQLite), beside the plain walk through the model of what the columns
// read: each column's requirements, their revisions or children. Also counts the statements
// the run sends to the project's database, per column. The same report run from the main
// window (its Run button) beside the run without the window, at 2,500 and 10,000 requirements;
// the report alone at two sizes 4x apart, for its growth.

#include "metricsstate.h"
#include "metricstexts.h"
#include "plainmetricswindow.h"
#include "reportrun.h"

#include "frmmetrics.h"

#include "testing/metricsfixture.h"

#include "repository/database/database.h"
#include "testing/offscreenapplication.h"
#include "testing/ratiobenchmark.h"
#include "testing/testenvironment.h"
#include "ui/testing/harness.h"
#include "ui/testing/scriptedservices.h"

#include <QDir>

#include <benchmark/benchmark.h>

namespace metrics {
namespace {

constexpr int kRevisions = 5;
constexpr int kRequirements = 10000;
constexpr int kGrowthFactor = 4;
constexpr size_t kChildColumn = 3;
const QString kType = QStringLiteral("SR");

// VL_METRICS_BENCH_REQUIREMENTS: a smaller project for a quick look.
int wantedRequirements() {
    const int wanted = qEnvironmentVariableIntValue("VL_METRICS_BENCH_REQUIREMENTS");
    return wanted > 0 ? wanted : kRequirements;
}

class Generated {
public:
    explicit Generated(int wanted = wantedRequirements())
        : sample(repository::Engine::SQLite, repository::testing::scaleForRequirements(kType, wanted)) {
        rewriteHistories();
        project = sample.open();
        testing::pointStateAt(s, sample, project, window);
        s.batchMode = true;
        s.saveWorkbook = true;
        s.savePath = QDir(testing_env::processFolder()).filePath(QStringLiteral("benchmark.xlsx"));
        s.relativePeriod = 4;
        s.ticksValue = 1;
        s.ticks = true;
        s.tickSize = 1;
        window.LoadViews();
        window.MakeSelectedView(int32_t(window.viewEntries().indexOf(s.text(res::kTypeEntryStart) + kType + s.text(res::kTypeEntryEnd))));
        const ListRow base = window.filterRows().front();
        query = base.criterion;
        for (const char* filter : {"CHANGE TEXT > 0 SINCE \"Status\" IN [Approved]", "CHANGE \"Priority\" IN [High] TO \"Priority\" IN [Low]",
                                   "CHANGE TRACETO [TC] Added IFCHANGED > 0", "CHILD >= 0"})
            window.reportRows().push_back({QString::fromLatin1(filter).left(20), base.expression + " AND " + filter, query, true});
    }

    // The plain walk of what the report reads: each column's requirements (fetched as the run
    // fetches them), the revisions of the three change columns' requirements with what the
    // matchers read of them, the children of the child-count column's.
    int64_t walk() {
        int64_t read = 0;
        for (size_t c = 0; c < window.reportRows().size(); ++c) {
            com::Ptr<com::Dispatchable> requirements = com::callMethod(*project, "GetRequirements", query, 4, 34, 0, 1000, 2).toObject();
            const int32_t n = com::getProperty(*requirements, "Count").toLong();
            for (int32_t i = 1; i <= n; ++i) {
                com::Ptr<com::Dispatchable> r = com::getProperty(*requirements, "Item", i, 3).toObject();
                if (c == kChildColumn) {
                    read += com::getProperty(*com::getProperty(*r, "Children").toObject(), "Count").toLong();
                    continue;
                }
                com::Ptr<com::Dispatchable> revisions = com::getProperty(*r, "Revisions").toObject();
                const int32_t count = com::getProperty(*revisions, "Count").toLong();
                for (int32_t j = 1; j <= count; ++j) {
                    com::Ptr<com::Dispatchable> v = com::getProperty(*revisions, "Item", j, 2).toObject();
                    read += com::getProperty(*v, "VersionReason").toString().size() +
                            com::getProperty(*v, "VersionDateTime").toString().size() +
                            com::getProperty(*v, "VersionNumber").toString().size();
                }
            }
        }
        return read;
    }

    repository::testing::SampleModel sample;
    com::Ptr<repository::Project> project;
    MetricsState& s = state();
    PlainMetricsWindow window{s};
    QString query;
    int32_t requirements = 0;

private:
    // The scale at which the sample holds at least `wanted` requirements of the type.
    // Five revisions per requirement of the type, as the model writes them, over the last year.
    void rewriteHistories() {
        repository::Database& db = sample.mainDatabase();
        const int32_t type = sample.main().requirementTypes.value(kType);
        QList<int32_t> keys;
        const repository::ResultSet rows = db.run(QStringLiteral("SELECT ID FROM VLREQUIREMENTS WHERE REQUIREMENTTYPEID = ?"), {type});
        for (qsizetype r = 0; r < rows.rowCount(); ++r)
            keys << rows.at(r, 0).toInt();
        requirements = int32_t(keys.size());
        const QDateTime now = QDateTime::currentDateTime();
        const QString reasons[kRevisions] = {
            QStringLiteral("Created"),
            QStringLiteral("Status: Proposed - Approved.\r\n"),
            QStringLiteral("Requirement Text Changed.\r\nREQTEXT: The second text."),
            QStringLiteral("Created trace relationship to TC%1.\r\n"),
            QStringLiteral("Priority: High - Low.\r\nRequirement Text Changed.\r\nREQTEXT: The last text."),
        };
        repository::Transaction transaction(db);
        for (const int32_t key : keys) {
            db.run(QStringLiteral("DELETE FROM VLREQUIREMENTHISTORY WHERE ID = ?"), {key});
            for (int v = 0; v < kRevisions; ++v) {
                const QDateTime when = now.addDays(-330 + 70 * v + key % 40).addSecs(3600 * (key % 9));
                db.run(QStringLiteral("INSERT INTO VLREQUIREMENTHISTORY (ID, VERSIONNUMBER, VERSIONLABEL, VERSIONUSERID, VERSIONDATETIME, "
                                      "VERSIONREASON, FLAGS, OVERFLOWIND) VALUES (?, ?, '', ?, ?, ?, 0, 0)"),
                       {key, QStringLiteral("1.%1").arg(v, 4, 10, QLatin1Char('0')), sample.main().project.creatorUserKey, when,
                        v == 3 ? reasons[v].arg(key % 50 + 1) : reasons[v]});
            }
            db.run(QStringLiteral("UPDATE VLREQUIREMENTS SET VERSIONNUMBER = '1.0004' WHERE ID = ?"), {key});
        }
        transaction.commit();
    }
};

void ReportOverGeneratedProject(benchmark::State& state) {
    ui::testing::ScriptedServices services;
    ui::Services* previous = ui::Services::install(&services);
    Generated g(int(state.range(0)));
    repository::testing::StatementCounter statements(g.project->database());
    bool ok = true;
    int runs = 0;
    int reportStatements = 0;
    vl::benchmarking::compareWithBaseline(
        state, 1,
        [&] {
            statements.reset();
            ok = RunReport(g.s) && ok;
            reportStatements = statements.count();
            ++runs;
        },
        [&] { benchmark::DoNotOptimize(g.walk()); }, vl::benchmarking::Timing::Wall);
    state.counters["requirements"] = g.requirements;
    state.counters["revisions"] = double(g.requirements) * kRevisions;
    state.counters["statements_per_column"] = double(reportStatements) / double(g.window.reportRows().size());
    if (!ok || !services.messageBoxes().shown().isEmpty())
        state.SkipWithError("the report run failed");
    g.s = MetricsState();
    ui::Services::install(previous);
}
BENCHMARK(ReportOverGeneratedProject)
    ->ArgName("requirements")
    ->Arg(wantedRequirements() / kGrowthFactor)
    ->Arg(wantedRequirements())
    ->Unit(benchmark::kSecond)
    ->Iterations(3);

// The same report run as a user runs it: the main window over the project, the base and the
// columns shown in its lists, the Run button clicked; beside the run without the window.
void ReportThroughTheMainWindow(benchmark::State& state) {
    ui::testing::Harness harness;
    Generated g(int(state.range(0)));
    FrmMetrics main(g.s, harness.services());
    g.s.window = &main;
    main.load();
    main.LoadViews();
    main.MakeSelectedView(int32_t(main.viewEntries().indexOf(g.s.text(res::kTypeEntryStart) + kType + g.s.text(res::kTypeEntryEnd))));
    main.reportRows() = g.window.reportRows();
    main.EnableCommands(true);
    main.show();
    bool ok = true;
    vl::benchmarking::compareWithBaseline(
        state, 1,
        [&] {
            g.s.window = &main;
            harness.click(main, QStringLiteral("cmdRun"));
            ok = main.progress().value == main.progress().maximum && ok;
        },
        [&] {
            g.s.window = &g.window;
            ok = RunReport(g.s) && ok;
        },
        vl::benchmarking::Timing::Wall);
    state.counters["requirements"] = g.requirements;
    if (!ok || !harness.services().messageBoxes().shown().isEmpty())
        state.SkipWithError("the report run failed");
    g.s.window = &g.window;
    main.close();
}
BENCHMARK(ReportThroughTheMainWindow)->Arg(2500)->Arg(10000)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
}  // namespace metrics

int main(int argc, char** argv) {
    testing_env::prepare();
    testing_env::offscreenApplication();
    qunsetenv("VL_RESOURCE_ECHO");
    metrics::testing::registerComponents();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
