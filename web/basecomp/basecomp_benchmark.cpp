// A project baseline of a generated project (200 packages, about 5,000 requirements, 20
// documents) through the component, with the export engine's Execute calls timed inside the
// same run: "project" is the whole CreateBaseLine, "baseline" the engine's Execute calls in
// it, "share" the component's own part ((project - baseline) / project). "reset" is the time
// of the engine's Reset calls (freeing the last result document of each pass), counted in the
// component's part; "share_less_reset" leaves it out too. The timing's own clock reads are
// left out of every figure ("clock": their time a run). The statements each
// package pass runs on the project database are counted too (first pass left out: it also
// writes the project-wide files).
#include "testing/basecompfixture.h"

#include "repository/database/database.h"
#include "repository/exportengine/classids.h"
#include "repository/exportengine/exportoptions.h"
#include "repository/exportengine/exportrequest.h"
#include "repository/exportengine/exportrequests.h"
#include "repository/exportengine/projectsource.h"
#include "testing/ratiobenchmark.h"
#include "testing/testenvironment.h"

#include "com/activation.h"
#include "com/classfactory.h"

#include <QCoreApplication>
#include <QUuid>

#include <benchmark/benchmark.h>


namespace basecomp {
namespace {

using namespace testing;

// The thread's CPU time: time the thread spends descheduled on a loaded machine counts for
// neither side (everything runs on this thread: the database is SQLite in process).
double now() {
    return vl::benchmarking::secondsNow(vl::benchmarking::Timing::ThreadCpu);
}

// What the timed requests saw in one run.
struct ExecuteLog {
    double seconds = 0;
    double resetting = 0;
    double observing = 0;  // the benchmark's own bookkeeping, left out of both sides
    int executeCalls = 0;
    int resetCalls = 0;
    int statements = 0;
    std::vector<int> statementsAtPass;  // the statement count when each package pass began to run
    std::shared_ptr<repository::Database> observed;

    void reset() {
        seconds = resetting = observing = 0;
        executeCalls = resetCalls = 0;
        statementsAtPass.clear();
    }
};
ExecuteLog& executeLog() {
    static ExecuteLog log;
    return log;
}

// The engine's ExportRequests, with the time of its Execute calls logged.
class TimedExportRequests final : public com::Object, public virtual com::Dispatchable {
public:
    com::DispId dispatchId(QStringView name) const override { return m_inner->dispatchId(name); }
    com::Variant invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override {
        return m_inner->invoke(id, kind, args);
    }
    com::Variant invoke(const com::MemberName& name, com::InvokeKind kind, std::span<com::Variant> args) override {
        if (name.view().compare(u"Reset", Qt::CaseInsensitive) == 0) {
            const double start = now();
            com::Variant result = m_inner->invoke(name, kind, args);
            executeLog().resetting += now() - start;
            ++executeLog().resetCalls;
            return result;
        }
        if (name.view().compare(u"Execute", Qt::CaseInsensitive) != 0)
            return m_inner->invoke(name, kind, args);
        const double observed = now();
        observe(args.front().toLong());
        const double start = now();
        executeLog().observing += start - observed;
        com::Variant result = m_inner->invoke(name, kind, args);
        executeLog().seconds += now() - start;
        ++executeLog().executeCalls;
        return result;
    }
    QString typeName() const override { return m_inner->typeName(); }

private:
    void observe(int32_t position) {
        const auto request = m_inner->item(position).query<repository::ExportRequest>();
        const auto options = request->options().query<repository::ExportOptions>();
        const auto source = request->source().query<repository::ProjectSource>();
        ExecuteLog& log = executeLog();
        if (source && source->database() && source->database() != log.observed) {
            log.observed = source->database();
            log.observed->setStatementObserver([](const QString&) { ++executeLog().statements; });
        }
        if (options && options->values.exportType == 0x400000)
            log.statementsAtPass.push_back(log.statements);
    }

    com::Ptr<repository::ExportRequests> m_inner = com::makeObject<repository::ExportRequests>();
};

// The sample at scale 17, grown to 200 packages holding its requirements and 20 documents.
struct GeneratedProject {
    GeneratedProject() : fixture(repository::Engine::SQLite, 17) {
        repository::Database& db = fixture.sample().mainDatabase();
        const int32_t project = fixture.sample().main().project.projectKey;
        const int32_t root = fixture.sample().main().project.rootPackageKey;
        const auto guid = [] { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); };
        const int existing = db.scalar(QStringLiteral("SELECT COUNT(*) FROM VLPACKAGES WHERE PROJECTID = ?"), {project}).toInt();
        const int added = 200 - existing;
        constexpr int32_t kFirstPackage = 1000000;
        for (int i = 0; i < added; ++i)
            db.run(QStringLiteral("INSERT INTO VLPACKAGES (ID, PROJECTID, PARENTID, NAME, DESCRIPTION, VLGUID) VALUES (?, ?, ?, ?, ?, ?)"),
                   {kFirstPackage + i, project, root, QStringLiteral("Generated %1").arg(i), QString(), guid()});
        db.run(QStringLiteral("UPDATE VLPACKAGEELEMENTS SET PACKAGEID = ? + (REQUIREMENTID % ?) WHERE REQUIREMENTID IS NOT NULL"),
               {kFirstPackage, added});
        const repository::ResultSet documents = db.run(QStringLiteral("SELECT ID FROM VLDOCUMENTS ORDER BY ID"));
        const int originals = int(documents.rowCount());
        constexpr int32_t kFirstDocument = 2000000;
        for (int i = 0; originals + i < 20; ++i) {
            const int32_t id = kFirstDocument + i;
            db.run(QStringLiteral(
                       "INSERT INTO VLDOCUMENTS (ID, VLGUID, NAME, DESCRIPTION, DOCUMENTTYPEID, ITEMLABEL, PROTECTSTATE, UNLOCKTOREVISE, "
                       "DEFERREDRENUMBER, DEFERREDRESTYLE, FILENAME, FILEEXTENSION, FILEDIRECTORY, FILEDATETIME, FILESIZE, FILEFLAGS, "
                       "FILEVERSION, OFFLINESTATUS, FLAGS, VERSIONNUMBER, VERSIONLABEL, VERSIONUSERID, VERSIONDATETIME, VERSIONREASON, "
                       "OVERFLOWIND) SELECT ?, ?, NAME || ?, DESCRIPTION, DOCUMENTTYPEID, ITEMLABEL, PROTECTSTATE, UNLOCKTOREVISE, "
                       "DEFERREDRENUMBER, DEFERREDRESTYLE, FILENAME || ?, FILEEXTENSION, FILEDIRECTORY, FILEDATETIME, FILESIZE, FILEFLAGS, "
                       "FILEVERSION, 0, FLAGS, VERSIONNUMBER, VERSIONLABEL, VERSIONUSERID, VERSIONDATETIME, VERSIONREASON, OVERFLOWIND "
                       "FROM VLDOCUMENTS WHERE ID = ?"),
                   {id, guid(), QStringLiteral(" %1").arg(i), QStringLiteral("_%1").arg(i), documents.at(i % originals, 0)});
            db.run(QStringLiteral("INSERT INTO VLPROJECTDOCUMENTS (PROJECTID, DOCUMENTID) VALUES (?, ?)"), {project, id});
            db.run(QStringLiteral("INSERT INTO VLPACKAGEELEMENTS (PACKAGEID, DOCUMENTID) VALUES (?, ?)"), {kFirstPackage + i, id});
        }
        fixture.writeDocumentFiles();
        packages = db.scalar(QStringLiteral("SELECT COUNT(*) FROM VLPACKAGES WHERE PROJECTID = ?"), {project}).toInt();
        requirements = db.scalar(QStringLiteral("SELECT COUNT(*) FROM VLPROJECTREQUIREMENTS WHERE PROJECTID = ?"), {project}).toInt();
        documentCount = db.scalar(QStringLiteral("SELECT COUNT(*) FROM VLPROJECTDOCUMENTS WHERE PROJECTID = ?"), {project}).toInt();
    }

    BaselineFixture fixture;
    int packages = 0;
    int requirements = 0;
    int documentCount = 0;
    int runs = 0;  // across repetitions too: each run writes a baseline folder of its own
};

// One clock read. The reads the timing makes around the engine's calls fall partly outside the
// intervals it measures: an Execute call leaves one read's time in the component's part (the
// part of the first read after its clock sample and of the last before it), a Reset call two,
// one of them inside the reset interval.
double clockReadSeconds() {
    constexpr int kReads = 2000;
    std::vector<double> batches;
    for (int batch = 0; batch < 7; ++batch) {
        const double start = now();
        for (int i = 0; i < kReads - 1; ++i)
            benchmark::DoNotOptimize(now());
        batches.push_back((now() - start) / kReads);
    }
    return vl::benchmarking::median(batches);
}

void projectBaseline(benchmark::State& state, GeneratedProject& generated) {
    const double clockRead = clockReadSeconds();
    std::vector<double> totals, executes, resets, clocks;
    int minimum = std::numeric_limits<int>::max(), maximum = 0;
    for (auto _ : state) {
        executeLog().reset();
        const com::Variant application = create(QStringLiteral("VlBaseComp.BaseCompApplication"));
        com::Variant request = generated.fixture.request(3, QStringLiteral("Run %1").arg(++generated.runs));
        let(request, u"Traceability", com::Variant(true));
        const double start = now();
        call(application, u"CreateBaseLine", {request});
        const ExecuteLog& log = executeLog();
        const double clock = (log.executeCalls + 2 * log.resetCalls) * clockRead;
        totals.push_back(now() - start - log.observing - clock);
        executes.push_back(log.seconds);
        resets.push_back(log.resetting - log.resetCalls * clockRead);
        clocks.push_back(clock);
        const std::vector<int>& at = executeLog().statementsAtPass;
        for (size_t i = 2; i < at.size(); ++i) {
            minimum = std::min(minimum, at[i] - at[i - 1]);
            maximum = std::max(maximum, at[i] - at[i - 1]);
        }
    }
    const double project = vl::benchmarking::median(totals);
    const double baseline = vl::benchmarking::median(executes);
    const double reset = vl::benchmarking::median(resets);
    state.counters["project"] = project;
    state.counters["baseline"] = baseline;
    state.counters["ratio"] = baseline > 0 ? project / baseline : 0;
    state.counters["share"] = project > 0 ? (project - baseline) / project : 0;
    state.counters["reset"] = reset;
    state.counters["clock"] = vl::benchmarking::median(clocks);
    state.counters["share_less_reset"] = project > 0 ? (project - baseline - reset) / project : 0;
    state.counters["statements_min"] = minimum;
    state.counters["statements_max"] = maximum;
    state.counters["packages"] = generated.packages;
    state.counters["requirements"] = generated.requirements;
    state.counters["documents"] = generated.documentCount;
}

}  // namespace
}  // namespace basecomp

int main(int argc, char** argv) {
    testing_env::prepare();
    QCoreApplication app(argc, argv);
    basecomp::testing::registerComponents();
    com::registerClassObject(repository::kClsidExportRequests, QStringLiteral("VlExportEngine.ExportRequests"),
                             com::makeClassFactory<basecomp::TimedExportRequests>());
    basecomp::GeneratedProject generated;
    benchmark::RegisterBenchmark("BM_ProjectBaselineAgainstItsExecuteCalls",
                                 [&](benchmark::State& state) { basecomp::projectBaseline(state, generated); })
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
