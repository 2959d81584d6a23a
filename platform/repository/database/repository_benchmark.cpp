// Opening the sample project, and reading 100,000 rows through a data-services recordset with
// GetRows, on both engines; a QtSql read of the same rows for comparison.
#include "repository/database/database.h"
#include "repository/dataservices/datarecordset.h"
#include "repository/dataservices/dataservices.h"
#include "repository/project/projectstore.h"
#include "repository/sample/sampleproject.h"
#include "repository/testing/testdatabases.h"

#include "com/safearray.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace repository;

constexpr int kRows = 100000;
constexpr int kColumns = 5;

testing::TestDatabases& databases() {
    static testing::TestDatabases instance;
    return instance;
}

std::shared_ptr<Database> hundredThousandRows(Engine engine) {
    static std::shared_ptr<Database> made[2];
    auto& db = made[engine == Engine::SQLite ? 0 : 1];
    if (!db) {
        db = databases().newDatabase(engine);
        db->run(QStringLiteral("INSERT INTO VLUSERDEFINEDFIELDVALUES (REQUIREMENTID, FIELDID, FIELDVALUE, OVERFLOWIND, NUMERICVALUE) "
                               "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                               "SELECT I, 7, 'value number ' || I, 0, I * 0.5 FROM N")
                    .arg(kRows));
    }
    return db;
}

void readRows(benchmark::State& state, Engine engine) {
    auto db = hundredThousandRows(engine);
    auto data = com::makeObject<DataServices>(db);
    com::Variant status;
    for (auto _ : state) {
        auto rs = data->queryRecordset(QStringLiteral("SELECT REQUIREMENTID, FIELDID, FIELDVALUE, OVERFLOWIND, NUMERICVALUE FROM "
                                                      "\x05\x01\x06VLUSERDEFINEDFIELDVALUES ORDER BY REQUIREMENTID"),
                                       0, 0, 1, status, 0, 3);
        const com::Variant rows = rs->getRows(com::Variant::missing());
        if (rows.toArray().rowCount() != kRows)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(rows);
    }
    // Seconds per field value (printed with an SI prefix: "95n" is 95 ns).
    state.counters["per_field"] = benchmark::Counter(double(kRows) * kColumns, benchmark::Counter::kIsIterationInvariantRate |
                                                                                   benchmark::Counter::kInvert);
}

void BM_GetRows100kSqlite(benchmark::State& state) { readRows(state, Engine::SQLite); }
void BM_GetRows100kPostgres(benchmark::State& state) { readRows(state, Engine::PostgreSQL); }

void BM_QtSqlRead100kSqlite(benchmark::State& state) {
    auto db = hundredThousandRows(Engine::SQLite);
    QSqlDatabase qt = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
    qt.setDatabaseName(db->settings().databasePath);
    qt.open();
    for (auto _ : state) {
        QSqlQuery query(qt);
        query.setForwardOnly(true);
        query.exec(QStringLiteral("SELECT REQUIREMENTID, FIELDID, FIELDVALUE, OVERFLOWIND, NUMERICVALUE FROM VLUSERDEFINEDFIELDVALUES ORDER BY REQUIREMENTID"));
        std::vector<QVariant> values;
        values.reserve(size_t(kRows) * kColumns);
        while (query.next())
            for (int c = 0; c < kColumns; ++c)
                values.push_back(query.value(c));
        benchmark::DoNotOptimize(values);
    }
    state.counters["per_field"] = benchmark::Counter(double(kRows) * kColumns, benchmark::Counter::kIsIterationInvariantRate |
                                                                                   benchmark::Counter::kInvert);
}

void openSample(benchmark::State& state, Engine engine) {
    static QTemporaryDir folder;
    static QString files[2];
    QString& file = files[engine == Engine::SQLite ? 0 : 1];
    if (file.isEmpty()) {
        std::optional<ConnectionSettings> server;
        if (engine == Engine::PostgreSQL)
            server = databases().newSettings(Engine::PostgreSQL);
        file = sample::buildSampleProject(folder.filePath(QString::fromStdString(testing::engineLabel(engine))), {}, server).mainProjectFile;
    }
    for (auto _ : state) {
        OpenedProject project = openProject(file);
        benchmark::DoNotOptimize(project.database);
    }
}

void BM_OpenSampleProjectSqlite(benchmark::State& state) { openSample(state, Engine::SQLite); }
void BM_OpenSampleProjectPostgres(benchmark::State& state) { openSample(state, Engine::PostgreSQL); }

BENCHMARK(BM_GetRows100kSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtSqlRead100kSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetRows100kPostgres)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSampleProjectSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSampleProjectPostgres)->Unit(benchmark::kMillisecond);

}  // namespace
