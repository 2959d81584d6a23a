// GetList of 1,000 setups (2,000 setup records, the two records of each setup apart in the
// tracker's order) beside a plain bound SELECT of the same records' values grouped by setup.
// SQLite tracker.
#include "setupstorage.h"

#include "testing/testmodule.h"

#include "dovrel/testing/trackerfixture.h"
#include "dovrel/trackerschema.h"
#include "repository/database/database.h"
#include "testing/ratiobenchmark.h"
#include "testing/testenvironment.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHash>

namespace {

using namespace plexorlinkstorage;

constexpr int kSetups = 1000;

dovrel::testing::TrackerFixture& tracker() {
    // Both statics are set up at the first call, the fixture before the fill that uses it, so
    // later calls return the same filled store.
    static dovrel::testing::TrackerFixture fixture(repository::Engine::SQLite);
    static const bool filled = [] {
        repository::Database& db = fixture.store().database();
        // One transaction covers all 2,000 records and their 30,000 values, 15 per record.
        repository::Transaction transaction(db);
        int dbid = 1000;
        // The entry loop is the outer one, so the two records of a setup lie 1,000 numbers apart.
        // Entry 1 takes 1001 to 2000 and entry 2 takes 2001 to 3000; setup 1 is thus 1001 and
        // 2001, and grouping has to bring them together.
        for (int entry = 1; entry <= 2; ++entry) {
            for (int setup = 1; setup <= kSetups; ++setup) {
                ++dbid;
                db.run(QStringLiteral("INSERT INTO DV_RECORD (DBID, RECORDTYPE, DISPLAYNAME, VERSION) VALUES (?, ?, ?, 1)"),
                       {dbid, dovrel::trackerschema::kSetup, QString::number(dbid)});
                // Database, record type and list field are the same for both entries of a setup,
                // while project name and path differ by entry. The record type is padded to four
                // digits, "Type0001" to "Type1000", so that it alone tells the setups apart and
                // its text order is also the numeric order.
                const std::pair<const char*, QString> values[] = {
                    {"DVDatabase", QStringLiteral("CQ")},
                    {"DVDatabasePath", QStringLiteral("TestSet")},
                    {"DVEntityDefName", QStringLiteral("Type%1").arg(setup, 4, 10, QLatin1Char('0'))},
                    {"DVReqListAttName", QStringLiteral("Requirements_List")},
                    {"DVBackReqListAttName", QStringLiteral("Back_List")},
                    {"DVRepoProjectAttName", QStringLiteral("KAProject")},
                    {"DVModifyAction", QStringLiteral("Modify")},
                    {"DVDialogTitle", QStringLiteral("Link requirements")},
                    {"HelpFileName", QStringLiteral("setup.hlp")},
                    {"DVHelpContextID", QStringLiteral("11")},
                    {"YLProjectName", QStringLiteral("Project %1").arg(entry)},
                    {"YLProjectPath", QStringLiteral("/projects/p%1.vls").arg(entry)},
                    {"YLReqTypeGUID", QStringLiteral("{T%1}").arg(setup)},
                    {"YLAttrGUID", QStringLiteral("{A%1}").arg(setup)},
                    {"YLHelpContextID", QStringLiteral("12")},
                };
                for (const auto& [field, value] : values)
                    db.run(QStringLiteral("INSERT INTO DV_VALUE (DBID, FIELD, POS, VAL, VALKEY) VALUES (?, ?, 1, ?, ?)"),
                           {dbid, QString::fromLatin1(field), value, value});
            }
        }
        // The records were inserted directly, so the last key in use, 3000, is stored by hand.
        db.run(QStringLiteral("UPDATE DV_KEYS SET LASTKEY = ?"), {dbid});
        transaction.commit();
        return true;
    }();
    benchmark::DoNotOptimize(filled);
    return fixture;
}

void GetListOf1000Setups(benchmark::State& state) {
    const com::Ptr<SetupStorage> storage = com::makeObject<SetupStorage>();
    // The session is set before the measured part, so filling the store, logging on and the
    // compliance test stay out of the timing.
    storage->setDovrelOleServerSession(tracker().logon());
    repository::Database& db = tracker().store().database();
    int listed = 0;
    int grouped = 0;
    vl::benchmarking::compareWithBaseline(
        state, 1,
        [&] {
            com::Ptr<vb::Collection> setups;
            storage->getList(setups);
            listed = setups->count();
        },
        [&] {
            // Yields one row per stored value, so the values of a record are first gathered by
            // DBID and the records then grouped by key.
            const auto rows = db.run(QStringLiteral("SELECT V.DBID, V.FIELD, V.VAL FROM DV_VALUE V"
                                                    " JOIN DV_RECORD R ON R.DBID = V.DBID WHERE R.RECORDTYPE = ?"
                                                    " ORDER BY V.DBID"),
                                     {dovrel::trackerschema::kSetup});
            QHash<int, QHash<QString, QString>> records;
            for (qsizetype row = 0; row < rows.rowCount(); ++row)
                records[rows.at(row, 0).toInt()].insert(rows.at(row, 1).toString(), rows.at(row, 2).toString());
            QHash<QString, QList<int>> setups;
            for (auto it = records.cbegin(); it != records.cend(); ++it)
                setups[it->value(QStringLiteral("DVDatabase")) + u'\n' + it->value(QStringLiteral("DVEntityDefName")) +
                       u'\n' + it->value(QStringLiteral("DVReqListAttName"))]
                    .append(it.key());
            grouped = int(setups.size());
        });
    // Both counters should show 1000; a difference means that the two sides did not group the same
    // setups.
    state.counters["setups"] = listed;
    state.counters["baseline_setups"] = grouped;
}
// The iteration count is fixed, so the library does not choose one from the running time.
BENCHMARK(GetListOf1000Setups)->Unit(benchmark::kMillisecond)->Iterations(11);

}  // namespace

int main(int argc, char** argv) {
    testing_env::prepare();
    QCoreApplication application(argc, argv);
    // Registration comes before the run, as the benchmark creates its storage object through
    // com::makeObject. The fixture is not created until the benchmark first asks for it.
    common::testing::registerComponents();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
