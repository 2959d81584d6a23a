// A link stored in a requirement whose list holds 2,000 IDs and committed, beside a plain
// baseline: the same list text set and the requirement saved. The requirements referring to a
// change-request record among 10,000 (3,000 of them linked), beside a plain bound SELECT of the
// values; beside them the floors: the member's own statement stepped through the sqlite3 C API
// with nothing kept, and with each row's texts made into a plain record. SQLite sample and tracker.
#include "yllinkstorageimpl.h"

#include "linklist.h"
#include "setup.h"
#include "ylsetup.h"

#include "testing/testmodule.h"

#include "dovrel/dovrelentity.h"
#include "dovrel/testing/trackerfixture.h"
#include "dovrel/trackerschema.h"
#include "repository/model/attrvalue.h"
#include "repository/model/reqtype.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/query/testing/samplekeys.h"
#include "testing/ratiobenchmark.h"
#include "testing/testenvironment.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>

#include <sqlite3.h>

#include <memory>
#include <vector>

namespace {

using namespace plexorlinkstorage;

// Times two operations of the link storage against hand-written equivalents: storing and
// committing one link, and finding the requirements that refer to a record. Both benchmarks keep
// their data in a static object, since building it costs far more than a round, and hand
// compareWithBaseline the storage's work first and the plain equivalent second. The search then
// runs again with an observer that captures the SQL the storage issues; that text is replayed
// through a bare sqlite3 connection for the floor times. Counters report these floors, the numbers
// found and the statements issued.
struct World {
    repository::testing::SampleModel sample{repository::Engine::SQLite};
    dovrel::testing::TrackerFixture tracker{repository::Engine::SQLite};
    // Members are initialised in the order they are declared, so sample and tracker must stand
    // before the project and session opened from them, and session before the defect it commits.
    com::Ptr<repository::Project> project = sample.open();
    com::Ptr<dovrel::DovrelSession> session = tracker.logon();
    com::Ptr<com::Dispatchable> defect =
        dovrel::testing::commitRecord(*session, dovrel::trackerschema::kDefect, {{"Headline", QStringLiteral("A")}});
    QString list;

    World() {
        QStringList ids;
        // The numbers run from 100010 (i = 1) to 120000 (i = 2000) in steps of ten.
        for (int i = 1; i <= 2000; ++i)
            ids.append(LinkList::idOf(int64_t(i) * 10 + 100000, QStringLiteral("CQ")));
        list = ids.join(QLatin1Char(','));
    }
    // Fetched anew on each call, because a re-read can replace the object an earlier call
    // returned.
    com::Ptr<repository::Requirement> requirement() {
        return project->getRequirement(sample.main().requirements.value(QStringLiteral("FEAT1")), 1);
    }
    QString attrGuid() {
        // The attribute's GUID is reached through the value: its Attr property gives the attribute
        // object, and that object's GUID property the text createLink expects.
        const auto value = requirement()->attrValue(QStringLiteral("Defect"), 4);
        return com::getProperty(*com::getProperty(*value, u"Attr").toObject(), u"GUID").toString();
    }
    void resetList() {  // the list of 2,000 IDs, saved
        // Held in one local so that the text is set and saved through the same object.
        const auto req = requirement();
        req->attrValue(QStringLiteral("Defect"), 4)->setText(list);
        req->save();
    }
};

World& world() {
    // Built on the first call, not at program start, because the members need what main sets up
    // first.
    static std::unique_ptr<World> instance = std::make_unique<World>();
    return *instance;
}

// Each round links one more defect (made beforehand) in the 2,000-ID list and commits; the
// baseline writes a list one ID longer and saves the requirement.
void StoreALinkInA2000IdListAndCommit(benchmark::State& state) {
    World& w = world();
    // The world outlives a run of the benchmark, so the list is put back to 2,000 IDs; links left
    // by an earlier run would otherwise lengthen it.
    w.resetList();
    const QString guid = w.requirement()->guid();
    const QString attr = w.attrGuid();
    std::vector<com::Ptr<com::Dispatchable>> defects;
    // One defect for each iteration, committed here so that the tracker's work stays out of the
    // timing. If the measured code ran more often than max_iterations, defects.at(next) would
    // throw.
    for (int64_t i = 0; i < state.max_iterations; ++i)
        defects.push_back(dovrel::testing::commitRecord(*w.session, dovrel::trackerschema::kDefect,
                                                        {{"Headline", QStringLiteral("B")}}));
    size_t next = 0;
    int round = 0;
    vl::benchmarking::compareWithBaseline(
        state, 1,
        [&] {
            // A new storage for each round: its construction is part of the measured time, and no
            // bookkeeping carries over from the round before.
            YLLinkStorageImpl storage;
            storage.setVeltraProject(w.project);
            QString keys;
            storage.createLink(defects.at(next), guid, attr, keys);
            storage.commit(defects.at(next));
            ++next;
        },
        [&] {
            const auto req = w.requirement();
            // The storage saves this same requirement through its own rounds, and a save based on
            // a stale read is refused, so the object is refreshed before the text is set.
            req->refresh(0);
            // The text starts from w.list each time, so it stays at 2,001 entries and also drops
            // links stored before it. The counter makes each text a new one: round 1 appends
            // CQ00000001, round 2 CQ00000002.
            req->attrValue(QStringLiteral("Defect"), 4)->setText(w.list + QStringLiteral(",CQ%1").arg(++round, 8, 10, QLatin1Char('0')));
            req->save();
        },
        vl::benchmarking::Timing::Wall);
}

// The fixed count keeps the number of defects made beforehand small and known: 31.
BENCHMARK(StoreALinkInA2000IdListAndCommit)->Unit(benchmark::kMillisecond)->Iterations(31);

// The sample at scale 34 (about 10,000 requirements), 4,000 of them made features: 3,000 with a
// list holding the record's ID, 1,000 with lists that only contain it as part of another entry.
struct LargeWorld {
    static constexpr int kFeatures = 4000;
    static constexpr int kLinked = 3000;

    repository::testing::SampleModel sample{repository::Engine::SQLite, 34};
    dovrel::testing::TrackerFixture tracker{repository::Engine::SQLite};
    com::Ptr<dovrel::DovrelSession> session = tracker.logon();
    com::Ptr<com::Dispatchable> linked =
        dovrel::testing::commitRecord(*session, dovrel::trackerschema::kDefect, {{"Headline", QStringLiteral("many")}});
    com::Ptr<com::Dispatchable> fewLinked =
        dovrel::testing::commitRecord(*session, dovrel::trackerschema::kDefect, {{"Headline", QStringLiteral("few")}});
    QString id = dovrel::testing::fieldText(*linked, QStringLiteral("id"));
    QString fewId = dovrel::testing::fieldText(*fewLinked, QStringLiteral("id"));
    repository::testing::SampleKeys keys{sample.main(), sample.mainDatabase()};
    int32_t feature = keys.type("FEAT");
    int32_t defect = keys.attr("Defect");
    com::Ptr<repository::Project> project;
    com::Ptr<plexorlinkstorage::Setup> setup = com::makeObject<plexorlinkstorage::Setup>();

    LargeWorld() {
        repository::Database& db = sample.mainDatabase();
        // One transaction covers the thousands of writes, and it is committed before the project
        // is opened, so the project sees the finished data.
        repository::Transaction transaction(db);
        // Values the sample already holds for this attribute go first, so that the inserts below
        // neither meet an existing value nor leave further lists to be found.
        db.run(QStringLiteral("DELETE FROM VLUSERDEFINEDFIELDVALUES WHERE FIELDID = ?"), {defect});
        const std::vector<int32_t>& all = sample.main().requirementKeys;
        for (int i = 0; i < kFeatures; ++i) {
            const int32_t key = all.at(size_t(i));
            db.run(QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTTYPEID = ? WHERE ID = ?"), {feature, key});
            // Row 0 holds CQ00000002, the record's ID, CQ00999999 and fewId; row 10 holds the same
            // without fewId, so fewId has ten links. From row 3000 on the ID stands behind an X: a
            // LIKE for it matches the text, but no entry equals it.
            const QString list = i < kLinked ? QStringLiteral("CQ00000002,%1,CQ00999999%2").arg(id, i < 10 ? QLatin1Char(',') + fewId : QString())
                                             : QStringLiteral("X%1,%10").arg(id);
            db.run(QStringLiteral("INSERT INTO VLUSERDEFINEDFIELDVALUES (REQUIREMENTID, FIELDID, FIELDVALUE) VALUES (?, ?, ?)"),
                   {key, defect, list});
        }
        transaction.commit();
        project = sample.open();
        const com::Ptr<YLSetup> entry = com::makeObject<YLSetup>();
        entry->setYLProjectName(project->name());
        // The first key was made a feature in the loop above, so its type and its Defect attribute
        // give the GUIDs the setup entry needs.
        const com::Ptr<repository::Requirement> first = project->getRequirement(all.front(), 1);
        entry->setYLReqTypeGuid(first->reqType()->guid());
        const com::Ptr<com::Dispatchable> value = first->attrValue(QStringLiteral("Defect"), 4);
        entry->setYLAttrGuid(com::getProperty(*com::getProperty(*value, u"Attr").toObject(), u"GUID").toString());
        setup->ylSetups()->add(com::Variant(entry));
    }
};

// The project's case-blind LIKE as its connections define it.
void likeNoCase(sqlite3_context* context, int, sqlite3_value** argv) {
    const auto* value = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const auto* pattern = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    // sqlite3_strlike takes the pattern first and returns 0 for a match, the reverse of this
    // function's argument order and result. An SQL NULL on either side arrives as a null pointer
    // and yields 0, no match.
    sqlite3_result_int(context, value && pattern && sqlite3_strlike(pattern, value, '\\') == 0);
}

// The member's statement with its parameters bound: the project, the type, then the pattern.
struct MemberStatement {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;

    MemberStatement(const QString& path, const QString& sql, int32_t project, int32_t type, const QString& pattern) {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_exec(db, "PRAGMA case_sensitive_like=ON", nullptr, nullptr, nullptr);  // as the layer's connections
        // Registered before the statement is prepared, because SQLite resolves function names
        // while preparing.
        sqlite3_create_function_v2(db, "VL_LIKE_NOCASE", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &likeNoCase, nullptr,
                                   nullptr, nullptr);
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr);
        sqlite3_bind_int(statement, 1, project);
        sqlite3_bind_int(statement, 2, type);
        // Each parameter from the third on gets the same pattern, however many the statement has.
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because this local is gone
        // when the statement is stepped.
        const QByteArray text = pattern.toUtf8();
        for (int p = 3; p <= sqlite3_bind_parameter_count(statement); ++p)
            sqlite3_bind_text(statement, p, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    ~MemberStatement() {
        // The statement goes before its connection: sqlite3_close refuses to close a connection
        // that still has an unfinalized statement.
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }
    // A copy would finalize the same statement and close the same connection a second time.
    MemberStatement(const MemberStatement&) = delete;
    MemberStatement& operator=(const MemberStatement&) = delete;

    // Every row stepped, every column read, nothing kept.
    int64_t stepped() {
        // Texts add their length and other columns their integer value, so the sum is no true
        // size; it only makes use of each column read.
        int64_t bytes = 0;
        while (sqlite3_step(statement) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                bytes += sqlite3_column_type(statement, c) == SQLITE_TEXT ? sqlite3_column_bytes(statement, c)
                                                                         : sqlite3_column_int(statement, c);
        // The reset lets the next round step from the first row again; the bound parameters
        // survive it.
        sqlite3_reset(statement);
        return bytes;
    }
    // Every row made a plain record of its columns (numbers as numbers, texts as QStrings).
    struct PlainRecord {
        std::vector<int64_t> numbers;
        std::vector<QString> texts;
    };
    size_t records() {
        std::vector<PlainRecord> rows;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // The reference holds only until the next emplace_back, which may move the rows, so it
            // is used within this pass alone.
            PlainRecord& row = rows.emplace_back();
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                if (sqlite3_column_type(statement, c) == SQLITE_TEXT)
                    row.texts.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                                                          sqlite3_column_bytes(statement, c)));
                else
                    row.numbers.push_back(sqlite3_column_int64(statement, c));
        }
        sqlite3_reset(statement);
        return rows.size();
    }
};

int countOf(const com::Variant& table) {
    // Both bounds are inclusive, so bounds 0 and 2999 give 3000. Empty stands for no match and has
    // no array to ask.
    return table.isEmpty() ? 0 : table.toArray().upperBound() - table.toArray().lowerBound() + 1;
}

void GetTableRecordIDsOver10000Requirements(benchmark::State& state) {
    static LargeWorld w;
    YLLinkStorageImpl storage;
    storage.setVeltraProject(w.project);
    com::Variant table;
    int found = 0;
    int baselineFound = 0;
    vl::benchmarking::compareWithBaseline(
        state, 1, [&] { storage.getTableRecordIDs(w.linked, w.setup, table); found = countOf(table); },
        [&] {
            // LIKE only narrows the rows: it returns all 4,000 lists, and the comparison of whole
            // entries after the split leaves 3,000.
            const auto rows = w.sample.mainDatabase().run(
                QStringLiteral("SELECT R.VLGUID, V.FIELDVALUE FROM VLREQUIREMENTS R"
                               " JOIN VLPROJECTREQUIREMENTS P ON P.REQUIREMENTID = R.ID AND P.PROJECTID = ?"
                               " JOIN VLUSERDEFINEDFIELDVALUES V ON V.REQUIREMENTID = R.ID AND V.FIELDID = ?"
                               " WHERE R.REQUIREMENTTYPEID = ? AND V.FIELDVALUE LIKE ? ORDER BY V.FIELDVALUE"),
                {w.project->key(), w.defect, w.feature, QLatin1Char('%') + w.id + QLatin1Char('%')});
            QStringList guids;
            for (qsizetype row = 0; row < rows.rowCount(); ++row)
                if (rows.at(row, 1).toString().split(QLatin1Char(',')).contains(w.id))
                    guids.append(rows.at(row, 0).toString());
            baselineFound = int(guids.size());
        });
    QString memberSql;
    // An additional, untimed search lets the observer pick up the statement's text. The observer
    // holds a reference to the local memberSql, so it is removed right after the call.
    w.project->database().setStatementObserver([&](const QString& sql) {
        if (sql.contains(QStringLiteral("CROSS JOIN")))  // the query's statement
            memberSql = sql;
    });
    storage.getTableRecordIDs(w.linked, w.setup, table);
    w.project->database().setStatementObserver({});
    MemberStatement plain(w.sample.mainDatabase().settings().databasePath, memberSql, w.project->key(), w.feature,
                          QLatin1Char('%') + w.id + QLatin1Char('%'));
    std::vector<double> stepTimes;
    std::vector<double> recordTimes;
    const auto stepRound = [&] { benchmark::DoNotOptimize(plain.stepped()); };
    const auto recordRound = [&] { benchmark::DoNotOptimize(plain.records()); };
    // As many rounds as the benchmark itself ran, the two floors taking turns so that a change in
    // the machine's load touches both.
    for (int64_t i = 0; i < state.iterations(); ++i) {
        stepTimes.push_back(vl::benchmarking::timeRound(stepRound, vl::benchmarking::Timing::ThreadCpu));
        recordTimes.push_back(vl::benchmarking::timeRound(recordRound, vl::benchmarking::Timing::ThreadCpu));
    }
    state.counters["floor_statement"] = vl::benchmarking::median(stepTimes);
    state.counters["floor_records"] = vl::benchmarking::median(recordTimes);
    // Counted once with 3,000 matches and, after the reset, once with ten; equal counts show that
    // the number of statements does not grow with the matches.
    repository::testing::StatementCounter counter(w.project->database());
    storage.getTableRecordIDs(w.linked, w.setup, table);
    state.counters["statements"] = counter.count();
    counter.reset();
    storage.getTableRecordIDs(w.fewLinked, w.setup, table);
    state.counters["statements_10_linked"] = counter.count();
    state.counters["found"] = found;
    // The table now holds the result of the last call, the record with ten links, while found
    // still comes from the timed rounds.
    state.counters["found_10_linked"] = countOf(table);
    state.counters["baseline_found"] = baselineFound;
}

BENCHMARK(GetTableRecordIDsOver10000Requirements)->Unit(benchmark::kMillisecond)->Iterations(11);

}  // namespace

int main(int argc, char** argv) {
    // The environment, the application and the component registration come before the run, because
    // the benchmark bodies build their worlds and create components in them.
    testing_env::prepare();
    QApplication application(argc, argv);
    common::testing::registerComponents();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
