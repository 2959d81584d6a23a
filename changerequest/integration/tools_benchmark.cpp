// Link work through the tools beside plain baselines, SQLite sample and tracker: 20 links
// associated (the engine's RecordAssociate over the change-request side) and committed, beside
// the same 20 links made by the link storage directly; the batch refresh of 2,000 linked
// requirements, 100 of them changed, beside a plain read of the same proxies and requirements
// and beside its floor, the reads the refresh cannot do without through the same interfaces.
#include "batchrequirements.h"
#include "dovreltoolimpl.h"
#include "featuresetup_testing.h"
#include "integration.h"
#include "refreshtool.h"
#include "setupview.h"
#include "singleton.h"

#include "setup.h"
#include "setupstorage.h"
#include "ylsetup.h"

#include "testing/testmodule.h"

#include "com/activation.h"
#include "com/latebound.h"
#include "com/safearray.h"
#include "dovrel/dovrelentity.h"
#include "dovrel/testing/trackerfixture.h"
#include "dovrel/trackerschema.h"
#include "repository/database/database.h"
#include "repository/model/attrvalue.h"
#include "repository/model/reqtype.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/query/testing/samplekeys.h"
#include "repository/sample/samplebuilder.h"
#include "testing/ratiobenchmark.h"
#include "testing/regsvr.h"
#include "testing/testenvironment.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <memory>

namespace {

using namespace plexorintegration;
namespace trackerschema = dovrel::trackerschema;
using dovrel::testing::commitRecord;
using dovrel::testing::fieldText;

using plexorintegration::testing::kAdminName;

// The fixture of the association benchmark: one sample repository and one tracker, with a setup
// saved for FEAT1. Members are initialised in declaration order, so sample and tracker must stay
// above session and project, which are made from them.
struct LinkWorld {
    repository::testing::SampleModel sample{repository::Engine::SQLite};
    dovrel::testing::TrackerFixture tracker{repository::Engine::SQLite};
    com::Ptr<dovrel::DovrelSession> session = tracker.logon();
    com::Ptr<repository::Project> project = sample.open();

    LinkWorld() {
        // The defects made later name this record in their RepoProject field, and the benchmark
        // passes the same name and path to both ways of linking.
        commitRecord(*session, trackerschema::kRepositoryProject,
                     {{"Name", kAdminName}, {"KA_Project_Path", QStringLiteral("/srv/admin/Sample.rsp")}});
        QString error;
        if (!plexorintegration::testing::saveFeatureSetup(session, project, feature(), sample.mainPath(), error))
            qFatal("setup not saved: %s", qPrintable(error));
    }
    com::Ptr<repository::Requirement> feature() const {
        return project->getRequirement(sample.main().requirements.value(QStringLiteral("FEAT1")), 1);
    }
    // Commits n new defects and returns their IDs as one array. New records in each round mean
    // that no round meets a link left by an earlier one.
    com::Variant defects(int n) {
        std::vector<com::Variant> ids;
        for (int i = 0; i < n; ++i)
            ids.emplace_back(fieldText(*commitRecord(*session, trackerschema::kDefect,
                                                     {{"Headline", QStringLiteral("D")}, {"RepoProject", kAdminName}}),
                                       QStringLiteral("id")));
        return com::Variant(com::SafeArray::fromVector(std::move(ids)));
    }
};

void Associate20LinksAndCommit(benchmark::State& state) {
    // Static, so both databases are built once even if the library enters the function again.
    static LinkWorld w;
    DovrelToolImpl impl;
    impl.logon2Silent(dovrel::testing::TrackerFixture::kSet, QStringLiteral("CQ"), QStringLiteral("alice"),
                      dovrel::testing::TrackerFixture::kPassword);
    const com::Ptr<Setup>& setup = impl.engine().setup();
    setup->setDovrelOleServerSession(impl.session().ptr());
    const com::Variant value(w.feature()->attrValue(QStringLiteral("Defect"), 4));
    setup->load(2, value.toObject(), QString(), w.project->name(), w.sample.mainPath());
    // The baseline's storage works on the same tracker session as the engine, so the two sides
    // differ in the code they run and not in their connection.
    const com::Ptr<com::Dispatchable> storage = com::createObject(u"PlexorLinkStorage.DVLinkStorage");
    com::setProperty(*storage, u"DovrelOleServerSession", impl.session().ptr());
    double worst = 0;
    vl::benchmarking::compareWithBaseline(
        state, 1,
        [&] {
            // Both sides make their 20 defects inside the round, so that cost falls on both. The
            // inner timer starts afterwards, which keeps it out of worst_s.
            const com::Variant after = w.defects(20);
            QElapsedTimer timer;
            timer.start();
            // These are passed as variables and declared inside the round, so nothing written to
            // them carries over to the next one.
            QString name = kAdminName;
            QString path = QStringLiteral("/srv/admin/Sample.rsp");
            QString result;
            QString guid;
            QString error;
            // The table before is an empty variant and the table after holds 20 new IDs, so the
            // round has 20 links to add and none to take away.
            impl.engine().recordAssociate(value, setup, com::Variant(), after, name, path, result, guid, error);
            impl.commit(value);
            // Nanoseconds become seconds here: 250,000,000 ns gives 0.25. The slowest round is
            // kept, since a median would hide it.
            worst = std::max(worst, timer.nsecsElapsed() / 1e9);
        },
        [&] {
            const com::Variant after = w.defects(20);
            for (const com::Variant& id : after.toArray().values()) {
                // The call takes its argument by reference and value is const, so a fresh copy is
                // handed over for each link.
                com::Variant attrValue(value);
                com::callMethod(*storage, u"CreateLink", com::Variant::byRef(attrValue), id, trackerschema::kDefect,
                                QStringLiteral("Requirements_List"), QStringLiteral("RepoProject"),
                                QStringLiteral("Modify"), kAdminName, QStringLiteral("/srv/admin/Sample.rsp"));
            }
            // One commit closes all 20 links, matching the single commit on the engine's side.
            com::callMethod(*storage, u"Commit", com::Variant());
        },
        vl::benchmarking::Timing::Wall);
    state.counters["worst_s"] = worst;
}

// A fixed count keeps the library from searching for one itself, which matters because the rounds
// keep adding records to the same databases.
BENCHMARK(Associate20LinksAndCommit)->Unit(benchmark::kMillisecond)->Iterations(11);

// The sample at scale 7 with 2,000 requirements made features, each with its proxy record.
struct RefreshWorld {
    static constexpr int kLinked = 2000;
    static constexpr int kChanged = 100;

    repository::testing::SampleModel sample{repository::Engine::SQLite, 7};
    // Runs as a member initialiser, after sample is built and before the constructor opens the
    // project, so the opened project already has the attribute. interfaceFloor reads it by this
    // label.
    int32_t proxyLabel = repository::sample::addTextAttribute(sample.mainDatabase(), sample.main(),
                                                              QStringLiteral("Change-Request Proxy"), {QStringLiteral("FEAT")});
    dovrel::testing::TrackerFixture tracker{repository::Engine::SQLite};
    com::Ptr<dovrel::DovrelSession> session = tracker.logon();
    repository::testing::SampleKeys keys{sample.main(), sample.mainDatabase()};
    com::Ptr<repository::Project> project;
    // Keys of the requirements turned into features, in sample order; change() picks from them by
    // position.
    std::vector<int32_t> linked;
    int round = 0;

    // Writes to the repository tables directly and opens the project afterwards, so the model
    // loads the changed types. The proxies come last because they need the open project and the
    // tracker's project record.
    RefreshWorld() {
        repository::Database& db = sample.mainDatabase();
        {
            // One transaction for all updates: outside one, SQLite would commit each of the 2,000
            // statements separately. The block ends its lifetime before the project is opened.
            repository::Transaction transaction(db);
            for (int i = 0; i < kLinked; ++i) {
                const int32_t key = sample.main().requirementKeys.at(size_t(i));
                db.run(QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTTYPEID = ? WHERE ID = ?"), {keys.type("FEAT"), key});
                linked.push_back(key);
            }
            // Carries the same path and project name as the tracker record committed below, so the
            // two sides name each other consistently.
            db.run(QStringLiteral("UPDATE VLPROJECTS SET VIZU = ? WHERE ID = ?"),
                   {QStringLiteral("clsid:{6B2C1A55-0000-4000-8000-00000000AD01}:|/srv/admin/Sample.rsp|%1").arg(kAdminName),
                    sample.main().project.projectKey});
            transaction.commit();
        }
        // YLProjectPath holds the path that the refresh is later called with.
        commitRecord(*session, trackerschema::kRepositoryProject,
                     {{"Name", kAdminName}, {"KA_Project_Path", QStringLiteral("/srv/admin/Sample.rsp")},
                      {"YLProjectPath", sample.mainPath()}});
        project = sample.open();
        const com::Ptr<com::Dispatchable> storage = com::createObject(u"PlexorLinkStorage.DVLinkStorage");
        com::setProperty(*storage, u"DovrelOleServerSession", session);
        for (const int32_t key : linked) {
            com::Variant proxy;
            com::callMethod(*storage, u"CreateFromVeltra", com::Variant(session),
                            com::Variant(project->getRequirement(key, 1)->attrValue(QStringLiteral("Defect"), 4)),
                            com::Variant::byRef(proxy), kAdminName);
        }
    }
    void change() {  // 100 requirements renamed since the last refresh
        repository::Database& db = sample.mainDatabase();
        repository::Transaction transaction(db);
        // The round number goes into the names, so an update always writes a new text: round 3
        // gives "renamed 3 5" for i = 5, where round 2 gave "renamed 2 5".
        ++round;
        // Spreads the changes evenly over the linked keys with a step of 2000 / 100 = 20: i = 5
        // takes position 100 and i = 99 takes 1980. kChanged must not exceed kLinked, or the step
        // becomes 0 and one requirement takes all the renames.
        for (int i = 0; i < kChanged; ++i)
            db.run(QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTNAME = ? WHERE ID = ?"),
                   {QStringLiteral("renamed %1 %2").arg(round).arg(i), linked.at(size_t(i * (kLinked / kChanged)))});
        transaction.commit();
    }
};

// The round's necessary reads through the interfaces the refresh goes through, nothing compared
// or written: the project opened, one query of the proxies with the fields the due check
// compares (the columns pass 1 asks for), one key-list fetch of the linked requirements with
// their values, each requirement's compared values read (its version and proxy reference).
int64_t interfaceFloor(RefreshWorld& w, const com::LateBound& application, const QStringList& proxyColumns) {
    // Adds up text lengths so that the values read have a use; the caller hands the sum to
    // DoNotOptimize.
    int64_t read = 0;
    const com::LateBound project =
        application.object(u"OpenProject", w.sample.mainPath(), int32_t(1), QStringLiteral("admin"), QString(),
                           int32_t(0), int32_t(3));
    const com::LateBound query = com::LateBound::of(com::Variant(w.session)).object(u"BuildQuery", trackerschema::kRequirement);
    for (const QString& column : proxyColumns)
        query.call(u"BuildField", column);
    // Limits the query to proxies of this repository project, as the refresh is also run for one
    // project.
    query.object(u"BuildFilterOperator", int32_t(1))
        .call(u"BuildFilter", QStringLiteral("Req_AdminProject"), int32_t(1), kAdminName);
    const com::LateBound rows = com::LateBound::of(com::Variant(w.session)).object(u"BuildResultSet", query.variant());
    rows.call(u"Execute");
    // Column numbers start at 1, so the loop below runs up to and including this count.
    const int32_t columns = rows.call(u"GetNumberOfColumns").toLong();
    // A result of 1 means a row is ready; any other value ends the loop.
    while (rows.call(u"MoveNext").toLong() == 1)
        for (int32_t c = 1; c <= columns; ++c)
            read += rows.call(u"GetColumnValue", c).toString().size();
    for (const auto& [key, object] : batchrequirements::fetchTogether(project, w.linked)) {
        const com::LateBound requirement(object);
        read += requirement.get(u"VersionNumber").toString().size();
        // A requirement without this attribute value gives an empty reference and adds nothing.
        if (const com::LateBound reference = requirement.object(u"AttrValue", QStringLiteral("Change-Request Proxy"), int32_t(4)))
            read += reference.get(u"Text").toString().size();
    }
    // The project is opened anew in each call, so it is closed here to keep open projects from
    // piling up over the rounds.
    project.call(u"CloseProject");
    return read;
}

void BatchRefreshOf2000LinkedRequirements(benchmark::State& state) {
    static RefreshWorld w;
    // Done after the world is built, so the refresh tool comes from an Integration obtained for
    // this benchmark and not from one used earlier in the process.
    singleton::releaseInstance();
    const com::Ptr<RefreshTool> tool = singleton::getInstance()->getRefreshTool().query<RefreshTool>();
    const QString logFile = testing_env::processFolder() + QStringLiteral("/refresh.log");
    // Statements of the last refresh: the tracker's (its tables start with DV_), the
    // repository's, and the two reads of passes 2 and 3.
    int tracker = 0, repositoryStatements = 0, passReads = 0;
    vl::benchmarking::compareWithBaseline(
        state, 1,
        [&] {
            // Renames before the observer is set, so these 100 updates are not counted as
            // statements of the refresh.
            w.change();
            tracker = repositoryStatements = passReads = 0;
            repository::Database::setProcessStatementObserver([&](const QString& sql) {
                // Sorts by text alone: a statement naming DV_RECORD counts for the tracker, one
                // naming just VLREQUIREMENTS for the repository.
                if (sql.contains(QLatin1String("DV_")))
                    ++tracker;
                else
                    ++repositoryStatements;
                // Counted on top of the sorting above, so these reads are a part of the other
                // totals. The text must match the statement literally; if the query is reworded,
                // the counter stays at 0.
                if (sql.contains(QLatin1String("FROM VLUSERDEFINEDFIELDS F CROSS JOIN VLUSERDEFINEDFIELDVALUES V")))
                    ++passReads;
            });
            tool->refreshAllYLRequirements(com::Variant(w.session), w.sample.mainPath(), QStringLiteral("admin"), QString(),
                                           logFile);
            // Takes the observer away before other work runs. It refers to locals of this
            // function, so it must not stay installed after the function returns.
            repository::Database::setProcessStatementObserver({});
        },
        [&] {
            // Both sides pay for the renames. They hit the same 100 requirements each time, so a
            // refresh that follows a baseline round still finds 100 changed and not 200.
            w.change();
            // The same data read plainly: the proxies' GUIDs and keys, then the requirements' rows.
            const auto proxies = w.tracker.store().database().run(
                QStringLiteral("SELECT R.DBID, V.VAL FROM DV_RECORD R JOIN DV_VALUE V ON V.DBID = R.DBID AND V.FIELD = ?"
                               " WHERE R.RECORDTYPE = ?"),
                {QStringLiteral("Req_GUID"), trackerschema::kRequirement});
            const auto rows = w.sample.mainDatabase().run(
                QStringLiteral("SELECT R.ID, R.VLGUID, R.REQUIREMENTNAME, R.REQUIREMENTTEXT FROM VLREQUIREMENTS R"
                               " JOIN VLPROJECTREQUIREMENTS P ON P.REQUIREMENTID = R.ID WHERE P.PROJECTID = ?"),
                {w.project->key()});
            benchmark::DoNotOptimize(proxies.rowCount() + rows.rowCount());
        },
        vl::benchmarking::Timing::Wall);
    QStringList proxyColumns;  // pass 1's columns: the GUID, the dbid and the compared fields
    {
        // Takes the column names from the storage's own query, so the floor follows when the
        // fields of that query change.
        const com::LateBound rows = com::LateBound(com::createObject(u"PlexorLinkStorage.DVLinkStorage"))
                                        .object(u"DVGetAllYLProjectRequirements", com::Variant(w.session), kAdminName, true);
        for (int32_t c = 1; c <= rows.call(u"GetNumberOfColumns").toLong(); ++c)
            proxyColumns.append(rows.call(u"GetColumnLabel", c).toString());
    }
    const com::LateBound application(com::createObject(u"Veltra40.Application"));
    std::vector<double> floorTimes;
    const auto floor = [&] {
        // Includes the renames as the two compared sides do, which keeps the floor time comparable
        // with theirs.
        w.change();
        benchmark::DoNotOptimize(interfaceFloor(w, application, proxyColumns));
    };
    // Runs after the comparison has finished, when iterations() gives the completed count, so the
    // floor gets 5 rounds.
    for (int64_t i = 0; i < state.iterations(); ++i)
        floorTimes.push_back(vl::benchmarking::timeRound(floor, vl::benchmarking::Timing::Wall));
    const double floorTime = vl::benchmarking::median(floorTimes);
    state.counters["floor"] = floorTime;
    // Needs the baseline counter that the comparison has set; a counter not yet set reads as 0. A
    // floor of 0.6 s over a baseline of 0.2 s gives 3.
    state.counters["floor_ratio"] = floorTime / double(state.counters["baseline"]);
    {  // what the refresh went over
        const com::Ptr<com::Dispatchable> storage = com::createObject(u"PlexorLinkStorage.DVLinkStorage");
        const com::Ptr<com::Dispatchable> rows =
            com::callMethod(*storage, u"DVGetAllYLProjectRequirements", com::Variant(w.session), kAdminName).toObject();
        int n = 0;
        // Walks the rows to count them; with no result object the count stays 0. One proxy was
        // made per linked requirement, so 2,000 is the expected figure.
        while (rows && com::callMethod(*rows, u"MoveNext").toLong() == 1)
            ++n;
        state.counters["proxies"] = n;
        state.counters["tracker_statements"] = tracker;
        state.counters["repository_statements"] = repositoryStatements;
        state.counters["pass2_3_reads"] = passReads;
    }
    QFile log(logFile);
    // Counts line ends, so a last line without one is left out; a log that cannot be opened gives
    // 0.
    state.counters["log_lines"] = log.open(QIODevice::ReadOnly) ? double(log.readAll().count('\n')) : 0;

}

BENCHMARK(BatchRefreshOf2000LinkedRequirements)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    testing_env::prepare();
    QApplication application(argc, argv);
    common::testing::registerComponents();
    // The benchmarks create objects by class name, so these libraries have to be registered before
    // the first benchmark runs.
    for (const char* library : {VL_LIB_PLEXORLINKSTORAGE, VL_LIB_DOVREL, VL_LIB_PLEXORINTEGRATION})
        testing_env::regsvr({QString::fromUtf8(library)});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
