// A requirement proxy found by "Req_GUID" among 100,000 records through the query objects,
// beside a plain bound SELECT of the same key in the same run.
#include "testing/testenvironment.h"
#include "dovrel/dovrelentity.h"
#include "dovrel/testing/trackerfixture.h"
#include "dovrel/trackerschema.h"

#include "repository/database/database.h"

#include "com/dispatch.h"
#include "testing/benchmarkratio.h"

#include <benchmark/benchmark.h>

namespace {

using dovrel::testing::TrackerFixture;

constexpr int kRecords = 100'000;

// Pads the number to eight decimal digits, so 42 gives "{00000042-4A5B-9C3D-REQUIREMENT}" and each
// record has a distinct key of equal length.
QString guidOf(int i) { return QStringLiteral("{%1-4A5B-9C3D-REQUIREMENT}").arg(i, 8, 10, QLatin1Char('0')); }

// Both benchmarks share this tracker and so search the same records. It is created and filled on
// the first call, by whichever benchmark runs first.
TrackerFixture& tracker() {
    static TrackerFixture fixture(repository::Engine::SQLite);
    static const bool filled = [] {
        repository::Database& db = fixture.store().database();
        // One transaction spans all 300,000 inserts, three per record; otherwise SQLite would
        // commit after each statement.
        repository::Transaction transaction(db);
        for (int i = 1; i <= kRecords; ++i) {
            // The ids run from 1001 to 101,000.
            const int dbid = 1000 + i;
            db.run(QStringLiteral("INSERT INTO DV_RECORD (DBID, RECORDTYPE, DISPLAYNAME, VERSION) VALUES (?, ?, ?, 1)"),
                   {dbid, dovrel::trackerschema::kRequirement, QString::number(dbid)});
            // The key goes into both VAL and VALKEY, since the plain SELECT compares both columns.
            db.run(QStringLiteral("INSERT INTO DV_VALUE (DBID, FIELD, POS, VAL, VALKEY) VALUES (?, 'Req_GUID', 1, ?, ?)"),
                   {dbid, guidOf(i), guidOf(i)});
            db.run(QStringLiteral("INSERT INTO DV_VALUE (DBID, FIELD, POS, VAL, VALKEY) VALUES (?, 'Name', 1, ?, ?)"),
                   {dbid, QStringLiteral("Requirement %1").arg(i), QStringLiteral("Requirement %1").arg(i)});
        }
        // Brings the key counter up to the highest id inserted above, 101,000.
        db.run(QStringLiteral("UPDATE DV_KEYS SET LASTKEY = ?"), {1000 + kRecords});
        transaction.commit();
        return true;
    }();
    benchmark::DoNotOptimize(filled);
    return fixture;
}

void ProxyByGuidThroughQueryObjects(benchmark::State& state) {
    // The logon stays outside the timed loop, so only the query work is measured.
    const auto session = tracker().logon();
    int i = 0;
    for (auto _ : state) {
        // Steps through the records in a scattered order: 1, 7920, 15839 and so on. 7919 shares no
        // factor with 100,000, so the first 100,000 iterations look up 100,000 different records.
        const QString guid = guidOf(1 + (i++ * 7919) % kRecords);
        const auto query = session->buildQuery(dovrel::trackerschema::kRequirement);
        // The query is rebuilt in every iteration, so building it counts towards the time. The
        // dbid field is added first, which makes it column 1 for GetColumnValue below.
        com::callMethod(*query, "BuildField", QStringLiteral("dbid"));
        com::callMethod(*query, "BuildField", QStringLiteral("Req_GUID"));
        const auto filter = com::callMethod(*query, "BuildFilterOperator", 1).toObject();
        com::callMethod(*filter, "BuildFilter", QStringLiteral("Req_GUID"), 1, guid);
        const auto results = session->buildResultSet(query);
        com::callMethod(*results, "Execute");
        if (com::callMethod(*results, "MoveNext").toLong() != 1)
            state.SkipWithError("not found");
        benchmark::DoNotOptimize(com::callMethod(*results, "GetColumnValue", 1));
    }
}
BENCHMARK(ProxyByGuidThroughQueryObjects)->Unit(benchmark::kMicrosecond);

void ProxyByGuidPlainBoundSelect(benchmark::State& state) {
    repository::Database& db = tracker().store().database();
    int i = 0;
    for (auto _ : state) {
        // The same sequence of keys as in the other benchmark, so both times cover the same
        // lookups.
        const QString guid = guidOf(1 + (i++ * 7919) % kRecords);
        const auto rows = db.run(QStringLiteral("SELECT DBID FROM DV_VALUE WHERE FIELD = 'Req_GUID'"
                                                " AND VALKEY = ? AND VAL = ?"),
                                 {guid, guid});
        // Each key was inserted once, so any count but 1 means that the data or the statement is
        // wrong.
        if (rows.rowCount() != 1)
            state.SkipWithError("not found");
        benchmark::DoNotOptimize(rows.at(0, 0));
    }
}
BENCHMARK(ProxyByGuidPlainBoundSelect)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Must run before the benchmarks, as the first of them creates the tracker.
    testing_env::prepare();
    return testing_env::runBenchmarksWithRatios(argc, argv,
                                                {{"ProxyByGuidThroughQueryObjects", "ProxyByGuidPlainBoundSelect"}});
}
