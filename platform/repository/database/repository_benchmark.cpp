// Opening the sample project, and reading 100,000 rows through a data-services recordset with
// GetRows, on both engines; a QtSql read of the same rows for comparison. The GetRows reads are
// also measured against the engines' own interfaces reading the same rows (sqlite3_step with
// typed column reads; PQexecParams with PQgetvalue and number parsing), and on PostgreSQL
// against that read making the table of Variants GetRows answers, its floor.
//
// The test databases live in main's scope: a PostgreSQL schema is dropped over a connection of
// its own, which must happen before the process's libraries are torn down.
#include "testing/testenvironment.h"
#include "repository/database/database.h"
#include "repository/dataservices/datarecordset.h"
#include "repository/dataservices/dataservices.h"
#include "repository/project/projectstore.h"
#include "repository/sample/sampleproject.h"
#include "repository/testing/testdatabases.h"

#include "com/safearray.h"
#include "testing/ratiobenchmark.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <charconv>
#include <cstdlib>

namespace {

using namespace repository;

constexpr int kRows = 100000;
constexpr int kColumns = 5;

// What the benchmarks make, released by main before the process ends.
struct Fixtures {
    testing::TestDatabases databases;
    std::shared_ptr<Database> hundredThousandRows[2];
};
Fixtures* g_fixtures = nullptr;

testing::TestDatabases& databases() { return g_fixtures->databases; }

const QString kSelect = QStringLiteral("SELECT REQUIREMENTID, FIELDID, FIELDVALUE, OVERFLOWIND, NUMERICVALUE FROM VLUSERDEFINEDFIELDVALUES ORDER BY REQUIREMENTID");

std::shared_ptr<Database> hundredThousandRows(Engine engine) {
    auto& db = g_fixtures->hundredThousandRows[engine == Engine::SQLite ? 0 : 1];
    if (!db) {
        db = databases().newDatabase(engine);
        db->run(QStringLiteral("INSERT INTO VLUSERDEFINEDFIELDVALUES (REQUIREMENTID, FIELDID, FIELDVALUE, OVERFLOWIND, NUMERICVALUE) "
                               "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                               "SELECT I, 7, 'value number ' || I, 0, I * 0.5 FROM N")
                    .arg(kRows));
    }
    return db;
}

// One QueryRecordset + GetRows of the 100,000 rows; false when the row count is wrong.
bool queryAndGetRows(DataServices& data) {
    com::Variant status;
    auto rs = data.queryRecordset(QStringLiteral("SELECT REQUIREMENTID, FIELDID, FIELDVALUE, OVERFLOWIND, NUMERICVALUE FROM "
                                                 "\x05\x01\x06VLUSERDEFINEDFIELDVALUES ORDER BY REQUIREMENTID"),
                                  0, 0, 1, status, 0, 3);
    const com::Variant rows = rs->getRows(com::Variant::missing());
    benchmark::DoNotOptimize(rows);
    return rows.toArray().rowCount() == kRows;
}

void readRows(benchmark::State& state, Engine engine) {
    auto db = hundredThousandRows(engine);
    auto data = com::makeObject<DataServices>(db);
    for (auto _ : state) {
        if (!queryAndGetRows(*data))
            state.SkipWithError("wrong row count");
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
        query.exec(kSelect);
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

// The rows read with sqlite3_step and typed column reads.
void sqliteBaseline(sqlite3_stmt* statement) {
    int64_t sum = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        sum += sqlite3_column_int(statement, 0);
        sum += sqlite3_column_int(statement, 1);
        const unsigned char* text = sqlite3_column_text(statement, 2);
        sum += sqlite3_column_bytes(statement, 2);
        benchmark::DoNotOptimize(text);
        sum += sqlite3_column_int(statement, 3);
        sum += int64_t(sqlite3_column_double(statement, 4));
    }
    sqlite3_reset(statement);
    benchmark::DoNotOptimize(sum);
}

void BM_GetRows100kSqliteAgainstSqlite3(benchmark::State& state) {
    auto db = hundredThousandRows(Engine::SQLite);
    auto data = com::makeObject<DataServices>(db);
    sqlite3* plain = nullptr;
    sqlite3_open_v2(QFile::encodeName(db->settings().databasePath).constData(), &plain, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    const QByteArray sql = kSelect.toUtf8();
    sqlite3_prepare_v2(plain, sql.constData(), int(sql.size()), &statement, nullptr);
    bool rowsRight = true;
    vl::benchmarking::compareWithBaseline(
        state, double(kRows) * kColumns, [&] { rowsRight = queryAndGetRows(*data) && rowsRight; },
        [&] { sqliteBaseline(statement); });
    if (!rowsRight)
        state.SkipWithError("wrong row count");
    sqlite3_finalize(statement);
    sqlite3_close(plain);
}

// The rows read with PQexecParams and PQgetvalue, numbers parsed. Timed on the wall clock: both
// sides include the server's work.
void postgresBaseline(PGconn* connection, const QByteArray& sql) {
    PGresult* result = PQexecParams(connection, sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
    int64_t sum = 0;
    const int rows = PQntuples(result);
    for (int r = 0; r < rows; ++r) {
        for (int c : {0, 1, 3}) {
            const char* text = PQgetvalue(result, r, c);
            int32_t v = 0;
            std::from_chars(text, text + PQgetlength(result, r, c), v);
            sum += v;
        }
        const char* text = PQgetvalue(result, r, 2);
        sum += PQgetlength(result, r, 2);
        benchmark::DoNotOptimize(text);
        const char* number = PQgetvalue(result, r, 4);
        double d = 0;
        std::from_chars(number, number + PQgetlength(result, r, 4), d);
        sum += int64_t(d);
    }
    PQclear(result);
    benchmark::DoNotOptimize(sum);
}

// The same rows read with PQexecParams into the (column, row) table of Variants GetRows answers,
// made the plainest way: each number parsed, each text decoded into its own string.
void postgresVariantTable(PGconn* connection, const QByteArray& sql) {
    PGresult* result = PQexecParams(connection, sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
    const int rows = PQntuples(result);
    std::vector<com::Variant> cells;
    cells.reserve(size_t(rows) * kColumns);
    for (int r = 0; r < rows; ++r) {
        for (int c : {0, 1}) {
            const char* text = PQgetvalue(result, r, c);
            int32_t v = 0;
            std::from_chars(text, text + PQgetlength(result, r, c), v);
            cells.emplace_back(v);
        }
        cells.emplace_back(QString::fromUtf8(PQgetvalue(result, r, 2), PQgetlength(result, r, 2)));
        const char* flag = PQgetvalue(result, r, 3);
        int32_t overflow = 0;
        std::from_chars(flag, flag + PQgetlength(result, r, 3), overflow);
        cells.emplace_back(overflow);
        const char* number = PQgetvalue(result, r, 4);
        double d = 0;
        std::from_chars(number, number + PQgetlength(result, r, 4), d);
        cells.emplace_back(d);
    }
    PQclear(result);
    const com::Variant table(com::SafeArray::table(kColumns, rows, std::move(cells)));
    benchmark::DoNotOptimize(table);
}

// A connection of libpq's own to the database of db; null (and the state skipped) when none.
PGconn* plainConnection(benchmark::State& state, const Database& db) {
    const ConnectionSettings& s = db.settings();
    const QByteArray host = s.host.toUtf8(), port = QByteArray::number(s.port), name = s.database.toUtf8(), user = s.user.toUtf8(),
                     passFile = s.passFile.toUtf8();
    const char* keys[] = {"host", "port", "dbname", "user", "passfile", nullptr};
    const char* values[] = {host.constData(), port.constData(), name.constData(), user.constData(), passFile.constData(), nullptr};
    PGconn* connection = PQconnectdbParams(keys, values, 0);
    if (PQstatus(connection) != CONNECTION_OK) {
        state.SkipWithError("no connection");
        PQfinish(connection);
        return nullptr;
    }
    PQclear(PQexec(connection, ("SET search_path TO " + s.schema.toUtf8()).constData()));
    return connection;
}

void comparePostgres(benchmark::State& state, void (*baseline)(PGconn*, const QByteArray&)) {
    auto db = hundredThousandRows(Engine::PostgreSQL);
    auto data = com::makeObject<DataServices>(db);
    PGconn* connection = plainConnection(state, *db);
    if (!connection)
        return;
    const QByteArray sql = kSelect.toUtf8();
    bool rowsRight = true;
    vl::benchmarking::compareWithBaseline(
        state, double(kRows) * kColumns, [&] { rowsRight = queryAndGetRows(*data) && rowsRight; },
        [&] { baseline(connection, sql); }, vl::benchmarking::Timing::Wall);
    if (!rowsRight)
        state.SkipWithError("wrong row count");
    PQfinish(connection);
}

void BM_GetRows100kPostgresAgainstLibpq(benchmark::State& state) { comparePostgres(state, &postgresBaseline); }
void BM_GetRows100kPostgresAgainstVariantTable(benchmark::State& state) { comparePostgres(state, &postgresVariantTable); }

// One-row updates in a transaction whose statements each keep a savepoint (PostgreSQL would
// otherwise lose the whole transaction to one failed statement), beside the same updates in a
// transaction without them: what the savepoints cost.
void BM_UpdatesWithStatementSavepointsPostgres(benchmark::State& state) {
    constexpr int kUpdates = 500;
    auto db = databases().newDatabase(Engine::PostgreSQL);
    db->run(QStringLiteral("INSERT INTO VLUSERDEFINEDFIELDVALUES (REQUIREMENTID, FIELDID, FIELDVALUE, OVERFLOWIND, NUMERICVALUE) "
                           "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                           "SELECT I, 7, 'value', 0, 0 FROM N")
                .arg(kUpdates));
    const QString update = QStringLiteral("UPDATE VLUSERDEFINEDFIELDVALUES SET NUMERICVALUE = ? WHERE REQUIREMENTID = ? AND FIELDID = 7");
    const auto updates = [&](Database::TransactionMode mode) {
        db->beginTransaction(mode);
        for (int i = 1; i <= kUpdates; ++i)
            db->run(update, {QVariant(i * 2), QVariant(i)});
        db->commitTransaction();
    };
    vl::benchmarking::compareWithBaseline(
        state, kUpdates, [&] { updates(Database::TransactionMode::StatementSavepoints); },
        [&] { updates(Database::TransactionMode::AllOrNothing); }, vl::benchmarking::Timing::Wall);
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
BENCHMARK(BM_GetRows100kSqliteAgainstSqlite3)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_GetRows100kPostgresAgainstLibpq)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_GetRows100kPostgresAgainstVariantTable)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_UpdatesWithStatementSavepointsPostgres)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_OpenSampleProjectSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSampleProjectPostgres)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    testing_env::prepare();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    {
        Fixtures fixtures;
        g_fixtures = &fixtures;
        benchmark::RunSpecifiedBenchmarks();
        g_fixtures = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
