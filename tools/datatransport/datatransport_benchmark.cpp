// A project of 100,000 requirements (5 % of their texts longer than the destination's column,
// each with its project link and one attribute value) copied through AddTable and the copier,
// SQLite to PostgreSQL, PostgreSQL to SQLite and SQLite to SQLite, beside a bare bulk copy of
// the same rows between the same two databases: the rows read once, written by prepared
// inserts in one transaction, keys from a plain map. The floor is what the copier's key draws
// cost alone on the destination: one block per batch of rows, each committed at once.
//
// Counters (seconds per requirement, with its link and value): "project", "baseline", "floor",
// and "ratio" (project / baseline), "over_floor" (project / floor), "project_round" (the whole
// copy). VL_BENCH_ROWS sets the number of requirements (default 100,000); each copy also runs at
// a quarter of it, for its growth. Timed on the wall clock: both sides include the servers' work.
#include "testing/testenvironment.h"
#include "modprojectmove.h"

#include "repository/database/database.h"
#include "repository/dataservices/dataservices.h"
#include "repository/project/projectfile.h"
#include "repository/testing/testdatabases.h"

#include "testing/ratiobenchmark.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <unordered_map>

namespace datatransport {
namespace {

using repository::Database;
using repository::Engine;
namespace move = modProjectMove;

// bulkCopy cuts at this length itself, while freshDestination stores it in the database, so both
// sides cut their texts at the same place and do the same work.
constexpr int32_t kDestinationTextLimit = 60;
constexpr int kOverflowEvery = 20;  // 5 %
constexpr int32_t kProjectKey = 1;
constexpr int kDefaultRows = 100000;
constexpr int kGrowthFactor = 4;

// atoi gives 0 for text that is no number, so an unset, zero, negative or unreadable VL_BENCH_ROWS
// falls back to kDefaultRows.
int largeRowCount() {
    const char* rows = std::getenv("VL_BENCH_ROWS");
    return rows && std::atoi(rows) > 0 ? std::atoi(rows) : kDefaultRows;
}

// What the benchmarks share for the length of the run. sources keeps each filled source under its
// engine and size, so SQLite at 100,000 rows serves both benchmarks that read from SQLite; folder
// holds the project files copyThroughTheCopier writes.
struct Fixtures {
    repository::testing::TestDatabases databases;
    std::map<std::pair<Engine, int>, std::shared_ptr<Database>> sources;
    QTemporaryDir folder;
};
Fixtures* g_fixtures = nullptr;
int g_rows = 0;  // the requirements of the running benchmark

// copyRequirements sets the size before it calls sourceDatabase, because it is part of the key a
// source is looked up by and of the counts copiedWhole expects.
int rowCount() { return g_rows; }

// The project's source rows, made once per engine and size.
std::shared_ptr<Database> sourceDatabase(Engine engine) {
    // A reference to the map's slot, so the assignment below also fills the cache; std::map keeps
    // it valid while other entries are added.
    std::shared_ptr<Database>& db = g_fixtures->sources[{engine, rowCount()}];
    if (db)
        return db;
    db = g_fixtures->databases.newDatabase(engine);
    // The recursive query yields the numbers 1 to rowCount(), so the database generates its rows
    // itself instead of taking one insert for each.
    const QString numbers = QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) ").arg(rowCount());
    const QString longText = QString(3 * kDestinationTextLimit, u'L');
    repository::Transaction transaction(*db);
    db->run(QStringLiteral("INSERT INTO VLUSERGROUPS (ID, NAME) VALUES (1, 'Administrators')"));
    db->run(QStringLiteral("INSERT INTO VLUSERS (ID, LOGINNAME, GROUPID) VALUES (1, 'admin', 1)"));
    db->run(QStringLiteral("INSERT INTO VLPROJECTS (ID, VLGUID, NAME, AUTHORID, VERSIONUSERID) VALUES (?, '{BENCH}', 'Bench', 1, 1)"),
            {kProjectKey});
    db->run(QStringLiteral("INSERT INTO VLREQUIREMENTTYPES (ID, NAME) VALUES (1, 'Feature')"));
    db->run(QStringLiteral("INSERT INTO VLUSERDEFINEDFIELDS (ID, LABEL) VALUES (1, 'Priority')"));
    db->run(numbers + QStringLiteral("INSERT INTO VLREQUIREMENTS (ID, REQUIREMENTTYPEID, TAG, REQUIREMENTTEXT, OVERFLOWIND, VERSIONUSERID, "
                                     "BOOKMARKDOCUMENTID, VERSIONNUMBER, VERSIONREASON) SELECT I, 1, I, CASE WHEN I % %1 = 0 THEN '%2' "
                                     "ELSE 'requirement ' || I END, 0, 1, 0, '1.0', 'created' FROM N")
                          .arg(kOverflowEvery)
                          .arg(longText));
    db->run(numbers + QStringLiteral("INSERT INTO VLPROJECTREQUIREMENTS (PROJECTID, REQUIREMENTID) SELECT %1, I FROM N").arg(kProjectKey));
    db->run(numbers + QStringLiteral("INSERT INTO VLUSERDEFINEDFIELDVALUES (REQUIREMENTID, FIELDID, FIELDVALUE, OVERFLOWIND, NUMERICVALUE) "
                                     "SELECT I, 1, 'value ' || I, 0, I FROM N"));
    transaction.commit();
    return db;
}

std::shared_ptr<Database> freshDestination(Engine engine) {
    std::shared_ptr<Database> db = g_fixtures->databases.newDatabase(engine);
    // Has to be in place before GetOverflowLimits runs in copyThroughTheCopier, or the long texts
    // would not be measured against the 60 characters.
    db->run(QStringLiteral("UPDATE VLVELTRA SET REQUIREMENTTEXTSIZE = ?"), {kDestinationTextLimit});
    return db;
}

int count(Database& db, const char* table) {
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).toInt();
}

// Compares counts, not contents. Of the numbers 1 to rows, exactly rows / 20 are multiples of 20,
// so 25,000 rows must give 1,250 overflow texts. It relies on a destination that held none of
// these rows before.
bool copiedWhole(Database& destination) {
    const int rows = rowCount();
    return count(destination, "VLREQUIREMENTS") == rows && count(destination, "VLPROJECTREQUIREMENTS") == rows &&
           count(destination, "VLUSERDEFINEDFIELDVALUES") == rows && count(destination, "VLOVERFLOWTEXT") == rows / kOverflowEvery;
}

// The project's way: every table through AddTable, each row through its copier member.
bool copyThroughTheCopier(const std::shared_ptr<Database>& source, const std::shared_ptr<Database>& destination) {
    MoveContext context;
    context.sourceData = com::makeObject<repository::DataServices>(source);
    context.destData = com::makeObject<repository::DataServices>(destination);
    repository::ProjectFileInfo info;
    info.path = g_fixtures->folder.filePath(QStringLiteral("Bench.vls"));
    info.name = QStringLiteral("Bench");
    info.database = destination->settings();
    repository::writeProjectFiles(info);
    context.destProjectFile = repository::ProjectFile::open(info.path);
    move::GetOverflowLimits(context);
    const QString k = QString::number(kProjectKey);
    const QString projectRequirements = QStringLiteral("(SELECT REQUIREMENTID FROM %1 WHERE PROJECTID = %2)")
                                            .arg(move::markedTable(QStringLiteral("VLPROJECTREQUIREMENTS")), k);
    // The order follows the references: the group before its users, the users before the project,
    // the requirements before the links and values that carry their IDs.
    const std::vector<std::pair<const char*, QString>> tables = {
        {"VLUSERGROUPS", QStringLiteral("WHERE ID = 1")},
        {"VLUSERS", QStringLiteral("WHERE GROUPID = 1")},
        {"VLPROJECTS", QStringLiteral("WHERE ID = ") + k},
        {"VLREQUIREMENTTYPES", QStringLiteral("WHERE ID = 1")},
        {"VLUSERDEFINEDFIELDS", QStringLiteral("WHERE ID = 1")},
        {"VLREQUIREMENTS", QStringLiteral("WHERE ID IN ") + projectRequirements},
        {"VLPROJECTREQUIREMENTS", QStringLiteral("WHERE PROJECTID = ") + k},
        {"VLUSERDEFINEDFIELDVALUES", QStringLiteral("WHERE REQUIREMENTID IN ") + projectRequirements},
    };
    for (const auto& [table, where] : tables) {
        const QString marked = move::markedTable(QString::fromLatin1(table));
        move::AddTable(context, marked, QStringLiteral("SELECT * FROM %1 %2").arg(marked, where));
    }
    // The loop goes on after a failure, which shows here in moveFailed or in the counts. The
    // counts run inside the timed round, as bulkCopy's do, so both sides bear their cost.
    return !context.moveFailed && copiedWhole(*destination);
}

// The plain way: the same rows, read once, written in one transaction with new keys from a map.
bool bulkCopy(Database& source, Database& destination) {
    const repository::ResultSet requirements = source.run(QStringLiteral(
        "SELECT ID, REQUIREMENTTYPEID, TAG, REQUIREMENTTEXT, VERSIONNUMBER, VERSIONREASON FROM VLREQUIREMENTS WHERE ID IN "
        "(SELECT REQUIREMENTID FROM VLPROJECTREQUIREMENTS WHERE PROJECTID = ?)"),
        {kProjectKey});
    const repository::ResultSet values = source.run(QStringLiteral(
        "SELECT REQUIREMENTID, FIELDID, FIELDVALUE, NUMERICVALUE FROM VLUSERDEFINEDFIELDVALUES WHERE REQUIREMENTID IN "
        "(SELECT REQUIREMENTID FROM VLPROJECTREQUIREMENTS WHERE PROJECTID = ?)"),
        {kProjectKey});
    repository::Transaction transaction(destination);
    // Keys continue from the destination's last one and are counted in memory; VLKEYS is written
    // back once, after the last insert. This holds only while nobody else draws requirement keys
    // here, as in a database made for this round.
    int32_t lastKey = destination.scalar(QStringLiteral("SELECT LASTKEY FROM VLKEYS WHERE KEYCLASS = 'Requirement'")).toInt();
    std::unordered_map<int32_t, int32_t> newKeys;
    newKeys.reserve(size_t(requirements.rowCount()));
    const int32_t project = kProjectKey, type = 1, field = 1;
    for (qsizetype r = 0; r < requirements.rowCount(); ++r) {
        const int32_t key = ++lastKey;
        // Leads from the old key to the new one for the second loop: with LASTKEY at 500 the first
        // requirement read becomes 501, and its attribute value is later written under 501.
        newKeys.emplace(requirements.at(r, 0).toInt(), key);
        const QString text = requirements.at(r, 3).toString();
        // A text of exactly 60 characters still fits. A longer one keeps its first 60 in the
        // requirement's row, while VLOVERFLOWTEXT gets the whole text under the same key, not just
        // the rest.
        const bool overflows = text.size() > kDestinationTextLimit;
        destination.run(QStringLiteral("INSERT INTO VLREQUIREMENTS (ID, REQUIREMENTTYPEID, TAG, REQUIREMENTTEXT, OVERFLOWIND, VERSIONNUMBER, "
                                       "VERSIONREASON) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {key, type, requirements.at(r, 2), overflows ? text.left(kDestinationTextLimit) : text, overflows ? 1 : 0,
                         requirements.at(r, 4), requirements.at(r, 5)});
        if (overflows)
            destination.run(QStringLiteral("INSERT INTO VLOVERFLOWTEXT (OVERFLOWID, OVERFLOWTEXT) VALUES (?, ?)"), {key, text});
        destination.run(QStringLiteral("INSERT INTO VLPROJECTREQUIREMENTS (PROJECTID, REQUIREMENTID) VALUES (?, ?)"), {project, key});
    }
    for (qsizetype r = 0; r < values.rowCount(); ++r)
        destination.run(QStringLiteral("INSERT INTO VLUSERDEFINEDFIELDVALUES (REQUIREMENTID, FIELDID, FIELDVALUE, OVERFLOWIND, NUMERICVALUE) "
                                       "VALUES (?, ?, ?, 0, ?)"),
                        {newKeys.at(values.at(r, 0).toInt()), field, values.at(r, 2), values.at(r, 3)});
    destination.run(QStringLiteral("UPDATE VLKEYS SET LASTKEY = ? WHERE KEYCLASS = 'Requirement'"), {lastKey});
    transaction.commit();
    return copiedWhole(destination);
}

// One committed key draw per requirement, as the copier draws them, and nothing else.
void drawKeys(Database& destination) {
    // The caller keeps the database: the deleter does nothing, so the shared pointer ends without
    // destroying it.
    const auto data = com::makeObject<repository::DataServices>(
        std::shared_ptr<Database>(&destination, [](Database*) {}));
    // The last block asks only for what is left, so the blocks add up to rowCount(). Batches of
    // 1,000 for 2,500 rows would draw 1,000, 1,000 and 500.
    for (int drawn = 0; drawn < rowCount(); drawn += kRowsPerBatch) {
        data->beginTransaction();
        benchmark::DoNotOptimize(data->getNextKeys(move::markedTable(QStringLiteral("VLKEYS")), QStringLiteral("KEYCLASS"),
                                                   QStringLiteral("Requirement"), QStringLiteral("LASTKEY"),
                                                   std::min(kRowsPerBatch, rowCount() - drawn)));
        data->endTransaction();
    }
}

void copyRequirements(benchmark::State& state, Engine from, Engine to) {
    g_rows = int(state.range(0));
    const std::shared_ptr<Database> source = sourceDatabase(from);
    std::vector<double> project, baseline, floor;
    bool whole = true;
    using vl::benchmarking::Timing;
    for (auto _ : state) {
        state.PauseTiming();
        // Each side needs a destination without rows, because copiedWhole counts whole tables.
        // Creating the three lies in the paused time.
        const std::shared_ptr<Database> first = freshDestination(to), second = freshDestination(to), third = freshDestination(to);
        state.ResumeTiming();
        // The call stands left of &&, so the copy runs even after an earlier one has failed; the
        // other way round it would be skipped and its time would mean nothing.
        auto copier = [&] { whole = copyThroughTheCopier(source, first) && whole; };
        auto bulk = [&] { whole = bulkCopy(*source, *second) && whole; };
        auto keys = [&] { drawKeys(*third); };
        project.push_back(vl::benchmarking::timeRound(copier, Timing::Wall));
        baseline.push_back(vl::benchmarking::timeRound(bulk, Timing::Wall));
        floor.push_back(vl::benchmarking::timeRound(keys, Timing::Wall));
    }
    // One incomplete copy marks the entire run as an error, so the time of a partial copy does not
    // pass as a result.
    if (!whole)
        state.SkipWithError("the copy is not whole");
    // The medians are for whole rounds and are divided by the rows: 50 seconds for 100,000
    // requirements give 0.0005. Both ratios are 0 when their divisor is 0.
    const double rows = rowCount();
    const double projectTime = vl::benchmarking::median(project) / rows;
    const double baselineTime = vl::benchmarking::median(baseline) / rows;
    const double floorTime = vl::benchmarking::median(floor) / rows;
    state.counters["project"] = projectTime;
    state.counters["baseline"] = baselineTime;
    state.counters["floor"] = floorTime;
    state.counters["ratio"] = baselineTime > 0 ? projectTime / baselineTime : 0;
    state.counters["over_floor"] = floorTime > 0 ? projectTime / floorTime : 0;
    state.counters["project_round"] = vl::benchmarking::median(project);
}

void BM_CopySqliteToPostgres(benchmark::State& state) { copyRequirements(state, Engine::SQLite, Engine::PostgreSQL); }
void BM_CopyPostgresToSqlite(benchmark::State& state) { copyRequirements(state, Engine::PostgreSQL, Engine::SQLite); }
void BM_CopySqliteToSqlite(benchmark::State& state) { copyRequirements(state, Engine::SQLite, Engine::SQLite); }

void atTwoSizes(benchmark::internal::Benchmark* b) {
    // The default runs 25,000 and 100,000 rows. A cost that grows in step with the rows leaves the
    // counters per requirement about equal; a rise at the larger size shows faster growth.
    b->ArgName("rows")->Arg(largeRowCount() / kGrowthFactor)->Arg(largeRowCount());
}

// One iteration is already a full round of both copies and the key draws, so the library is kept
// from repeating it to fill its minimum time.
BENCHMARK(BM_CopySqliteToPostgres)->Apply(atTwoSizes)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_CopyPostgresToSqlite)->Apply(atTwoSizes)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_CopySqliteToSqlite)->Apply(atTwoSizes)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace datatransport

int main(int argc, char** argv) {
    testing_env::prepare();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    {
        // The inner block ends the fixtures, and with them the cached sources and the temporary
        // folder, before the benchmark library shuts down.
        datatransport::Fixtures fixtures;
        datatransport::g_fixtures = &fixtures;
        benchmark::RunSpecifiedBenchmarks();
        datatransport::g_fixtures = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
