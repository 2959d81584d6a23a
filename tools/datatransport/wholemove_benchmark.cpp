// A whole move of a generated project (the sample project scaled to VL_BENCH_ROWS requirements,
// default 100,000, and a quarter of it for the growth; with its values, history, traces, views, packages and discussions, and its
// partner project), SQLite to PostgreSQL and PostgreSQL to SQLite, through RunMoveSequence,
// beside a bare bulk copy of the same rows between the same two databases (each phase's rows
// read once and written by prepared inserts in one transaction, keys unchanged) and the floor
// of drawing as many keys as the move drew, a committed block per batch of rows. The bulk copy
// plus that floor is the plainest form of the move's own writes: the same rows under the same
// new keys, each batch's keys drawn and committed before its rows.
//
// Counters in seconds for the whole project: "project", "baseline", "floor", "ratio"
// (project / baseline), "over_floor" (project / floor), "bulk_and_keys" (baseline + floor),
// "over_bulk_and_keys" (project / bulk_and_keys), "requirements", and one "phase_<n>"
// per status text of the move (from that text to the next), n its resource number. Memory in
// bytes: "resident_growth" (the move's peak resident growth), "held_bytes" (what the move must
// hold at once: the key maps, kept for the whole move, and the largest table's rows read at
// once) and "over_held_bytes" (resident_growth / held_bytes).
#include "modprojectmove.h"
#include "movephases.h"

#include "repository/database/database.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/project/projectfile.h"
#include "repository/testing/testdatabases.h"

#include "testing/ratiobenchmark.h"
#include "testing/regsvr.h"
#include "testing/testenvironment.h"

#include "processmemory.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

#include <malloc.h>
#include <unistd.h>

namespace datatransport {
namespace {

using repository::Database;
using repository::Engine;
namespace move = modProjectMove;

constexpr int kSampleRequirementsPerScale = 300;  // the sample project's requirements at scale 1
constexpr int kDefaultRequirements = 100000;
constexpr int kGrowthFactor = 4;

int requirementCount() {
    const char* rows = std::getenv("VL_BENCH_ROWS");
    return rows && std::atoi(rows) > 0 ? std::atoi(rows) : kDefaultRequirements;
}

// Keeps the time at which each status text was set.
class TimingWindow final : public PlainWizardWindow {
public:
    void setStatus(const QString& text) override {
        PlainWizardWindow::setStatus(text);
        marks.push_back(clock.nsecsElapsed() * 1e-9);
    }
    QElapsedTimer clock;
    std::vector<double> marks;
};

// Every copied table with the query that selects the project's rows of it.
std::vector<std::pair<QString, QString>> copiedTables(int32_t key) {
    std::vector<std::pair<QString, QString>> tables;
    for (const MovePhase& phase : MovePhases(key))
        if (!phase.table.isEmpty())
            tables.emplace_back(phase.table, phase.query);
    tables.emplace_back(QStringLiteral("VLQUERYDEFINITIONS"), QueryDefinitionsQuery(key));
    tables.emplace_back(QStringLiteral("VLVIEWS"), ViewsQuery(key));
    tables.emplace_back(QStringLiteral("VLPACKAGES"), QStringLiteral("SELECT * FROM VLPACKAGES WHERE PROJECTID = %1").arg(key));
    return tables;
}

// The project's rows of every copied table, written as they are in one transaction.
void bulkCopy(Database& source, Database& destination, int32_t key) {
    repository::Transaction transaction(destination);
    for (const auto& [table, query] : copiedTables(key)) {
        const repository::ResultSet rows = source.run(query);
        QStringList columns;
        std::vector<int> taken;
        for (int c = 0; c < rows.columnCount(); ++c) {
            // The relationships' own key is the database's.
            if (table == QStringLiteral("VLTORELATIONSHIPS") && rows.columns[size_t(c)].name.compare(QStringLiteral("ID"), Qt::CaseInsensitive) == 0)
                continue;
            columns.append(rows.columns[size_t(c)].name);
            taken.push_back(c);
        }
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(table, columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u','));
        std::vector<QVariant> values(taken.size());
        for (qsizetype r = 0; r < rows.rowCount(); ++r) {
            for (size_t i = 0; i < taken.size(); ++i)
                values[i] = rows.at(r, taken[i]);
            destination.run(insert, values);
        }
    }
    transaction.commit();
}

// The key maps of the keys the move drew.
std::vector<const clsKeys*> drawnKeyMaps(const KeyMaps& maps) {
    return {&maps.GroupKeyMap, &maps.UserKeyMap, &maps.ProjectKeyMap, &maps.ReqTypeKeyMap, &maps.FieldKeyMap,
            &maps.ListItemKeyMap, &maps.DocTypeKeyMap, &maps.DocumentKeyMap, &maps.RequirementKeyMap,
            &maps.DiscussionKeyMap, &maps.QueryKeyMap, &maps.ViewKeyMap, &maps.PackageKeyMap};
}

int drawnKeys(const KeyMaps& maps) {
    int keys = 0;
    for (const clsKeys* map : drawnKeyMaps(maps))
        keys += map->count();
    return keys;
}

// What the key maps hold for the whole move: each mapping's two keys and the text it is found by.
double keyMapBytes(const KeyMaps& maps) {
    double bytes = 0;
    for (const clsKeys* map : drawnKeyMaps(maps))
        map->forEach([&](const clsKeyMap& mapping) {
            bytes += 2 * sizeof(int32_t) + QString::number(mapping.oldKey()).size() * sizeof(QChar);
        });
    return bytes;
}

// The largest copied table's rows as a recordset holds them read at once: a value per field and
// the characters of each text.
double largestTableBytes(Database& source, int32_t key) {
    double largest = 0;
    for (const auto& [table, query] : copiedTables(key)) {
        const repository::ResultSet rows = source.run(query);
        double bytes = double(rows.values.size()) * sizeof(com::Variant);
        for (const QVariant& value : rows.values)
            if (value.typeId() == QMetaType::QString)
                bytes += double(value.toString().size()) * sizeof(QChar);
        largest = std::max(largest, bytes);
    }
    return largest;
}

void drawKeys(Database& destination, int count) {
    const auto data = com::makeObject<repository::DataServices>(std::shared_ptr<Database>(&destination, [](Database*) {}));
    for (int drawn = 0; drawn < count; drawn += kRowsPerBatch) {
        data->beginTransaction();
        benchmark::DoNotOptimize(data->getNextKeys(move::markedTable(QStringLiteral("VLKEYS")), QStringLiteral("KEYCLASS"),
                                                   QStringLiteral("Requirement"), QStringLiteral("LASTKEY"),
                                                   std::min(kRowsPerBatch, count - drawn)));
        data->endTransaction();
    }
}

void moveProject(benchmark::State& state, Engine from, Engine to) {
    const int scale = std::max(1, int(state.range(0)) / kSampleRequirementsPerScale);
    std::map<int32_t, double> phases;
    double project = 0, baseline = 0, floor = 0, residentGrowth = 0, heldBytes = 0;
    int requirements = 0;
    bool whole = true;
    for (auto _ : state) {
        state.PauseTiming();
        repository::testing::TestDatabases databases;
        repository::testing::SampleModel sample(from, scale);
        // The tools' account that opens the partner.
        sample.partnerDatabase().run(QStringLiteral(
            "INSERT INTO VLUSERS (ID, LOGINNAME, GROUPID) SELECT 900000, 'dtcw', GROUPID FROM VLUSERS WHERE LOGINNAME = 'admin'"));
        const int32_t key = sample.main().project.projectKey;
        requirements = sample.mainDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM VLPROJECTREQUIREMENTS WHERE PROJECTID = ?"), {key}).toInt();
        const std::shared_ptr<Database> destination = databases.newDatabase(to);
        const std::shared_ptr<Database> bulk = databases.newDatabase(to);
        const std::shared_ptr<Database> keys = databases.newDatabase(to);
        QTemporaryDir folder;
        repository::ProjectFileInfo info;
        info.path = QDir(folder.path()).filePath(QStringLiteral("Target.vls"));
        info.name = QStringLiteral("Target");
        info.database = destination->settings();
        repository::writeProjectFiles(info);
        MoveContext context;
        context.sourceProjectFile = move::GetVLS(sample.mainPath());
        context.destProjectFile = move::GetVLS(sample.mainPath());
        context.sourceLinkFile = move::GetVLL(sample.mainPath());
        context.destLinkFile = repository::ProjectFile::open(info.linkFilePath);
        context.keyLogFolder = folder.path();
        const auto window = std::make_shared<TimingWindow>();
        window->UserID = window->VeltraUID = QStringLiteral("admin");
        window->sourceLocationText = sample.mainPath();
        context.window = window;
        bool canceled = false;
        whole = move::BuildExternalProjectCollection(context, context.sourceProjectFile, canceled) && whole;
        // The bulk copy reads the source as the move found it.
        auto bulkRound = [&] { bulkCopy(sample.mainDatabase(), *bulk, key); };
        baseline = vl::benchmarking::timeRound(bulkRound, vl::benchmarking::Timing::Wall);
        const double tableBytes = largestTableBytes(sample.mainDatabase(), key);
        // The peak counts from what is in use now, the heap freed before given back.
        ::malloc_trim(0);
        vltest::resetPeakResident(::getpid());
        const int64_t residentBefore = vltest::residentBytes(::getpid());
        state.ResumeTiming();
        window->clock.start();
        move::RunMoveSequence(context);
        project = window->clock.nsecsElapsed() * 1e-9;
        state.PauseTiming();
        residentGrowth = double(vltest::peakResidentBytes(::getpid()) - residentBefore);
        heldBytes = keyMapBytes(context.keyMaps) + tableBytes;
        whole = !context.moveFailed && whole;
        if (context.moveFailed)
            state.SkipWithError(context.errorText.toStdString().c_str());
        auto floorRound = [&] { drawKeys(*keys, drawnKeys(context.keyMaps)); };
        floor = vl::benchmarking::timeRound(floorRound, vl::benchmarking::Timing::Wall);
        std::vector<int32_t> ids;
        for (const MovePhase& phase : MovePhases(key))
            if (phase.status)
                ids.push_back(phase.status);
        for (size_t i = 0; i < window->marks.size() && i < ids.size(); ++i) {
            const double end = i + 1 < window->marks.size() ? window->marks[i + 1] : project;
            phases[ids[i]] += end - window->marks[i];
        }
        for (clsExternalProject& p : context.externalProjects)
            if (p.oProject)
                p.oProject.call("CloseProject");
        state.ResumeTiming();
    }
    state.counters["project"] = project;
    state.counters["baseline"] = baseline;
    state.counters["floor"] = floor;
    state.counters["ratio"] = baseline > 0 ? project / baseline : 0;
    state.counters["over_floor"] = floor > 0 ? project / floor : 0;
    state.counters["bulk_and_keys"] = baseline + floor;
    state.counters["over_bulk_and_keys"] = baseline + floor > 0 ? project / (baseline + floor) : 0;
    state.counters["requirements"] = requirements;
    state.counters["resident_growth"] = residentGrowth;
    state.counters["held_bytes"] = heldBytes;
    state.counters["over_held_bytes"] = heldBytes > 0 ? residentGrowth / heldBytes : 0;
    for (const auto& [id, seconds] : phases)
        state.counters["phase_" + std::to_string(id)] = seconds;
}

void BM_MoveSqliteToPostgres(benchmark::State& state) { moveProject(state, Engine::SQLite, Engine::PostgreSQL); }
void BM_MovePostgresToSqlite(benchmark::State& state) { moveProject(state, Engine::PostgreSQL, Engine::SQLite); }

void atTwoSizes(benchmark::internal::Benchmark* b) {
    b->ArgName("requirements")->Arg(requirementCount() / kGrowthFactor)->Arg(requirementCount());
}

BENCHMARK(BM_MoveSqliteToPostgres)->Apply(atTwoSizes)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_MovePostgresToSqlite)->Apply(atTwoSizes)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace datatransport

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    testing_env::prepare();
    if (testing_env::regsvr({QStringLiteral(VL_LIB_VELTRA)}) != 0 || testing_env::regsvr({QStringLiteral(VL_LIB_QUERYENGINE)}) != 0)
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
