// The whole-project baseline of a large project (about 10,000 requirements and 30,000 traces):
// every pass of the baseline writer's project baseline, against plain SELECTs of the rows the
// baseline holds, in one run (platform/testing/ratiobenchmark.h).
#include "repository/exportengine/testing/baselinefolder.h"

#include "repository/exportengine/elementsource.h"
#include "repository/exportengine/exportoptions.h"
#include "repository/exportengine/exportrequest.h"
#include "repository/exportengine/exportrequests.h"
#include "repository/exportengine/projectsource.h"

#include "repository/database/database.h"
#include "repository/model/project.h"
#include "repository/model/rowvalues.h"
#include "repository/model/testing/samplemodel.h"
#include "testing/ratiobenchmark.h"
#include "testing/testenvironment.h"

#include "com/activation.h"
#include "com/classfactory.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace repository {
namespace {

using namespace exporttest;

// T has to provide kProgId, which is registered together with the class id and a factory for T.
template <class T>
void registerClass(const com::Guid& clsid) {
    com::registerClassObject(clsid, QString::fromUtf16(T::kProgId), com::makeObject<com::ClassFactoryOf<T>>());
}

// Holds the sample project for the whole run. All its preparation is in the constructor, outside
// the measured part.
struct LargeProject {
    LargeProject() : sample(Engine::SQLite, 34), project(sample.open()) {
        // The join adds a trace only where the target exists in the same project: requirement 100
        // gets traces to 107 and 113, while the last requirements get fewer or none.
        Database& db = sample.mainDatabase();
        // Two more traces from each requirement, to the requirements 7 and 13 keys on.
        for (const int offset : {7, 13})
            db.run(QStringLiteral(
                "INSERT INTO VLTORELATIONSHIPS (REQUIREMENTID, TOID, EXTERNALPROJECTID, EXTERNALPROJECTTOID, TYPE, STATE, VERSIONNUMBER) "
                "SELECT A.REQUIREMENTID, B.REQUIREMENTID, 0, 0, 0, 0, '1.0000' FROM VLPROJECTREQUIREMENTS A "
                "JOIN VLPROJECTREQUIREMENTS B ON B.REQUIREMENTID = A.REQUIREMENTID + ? AND B.PROJECTID = A.PROJECTID WHERE A.PROJECTID = ?"),
                   {offset, project->key()});
        requirements = db.scalar(QStringLiteral("SELECT COUNT(*) FROM VLPROJECTREQUIREMENTS WHERE PROJECTID = ?"), {project->key()}).toInt();
        // Counts the sample's own traces of type 0 together with those just inserted, which have
        // the same type.
        traces = db.scalar(QStringLiteral("SELECT COUNT(*) FROM VLTORELATIONSHIPS WHERE TYPE = 0")).toInt();
        const ResultSet rows = db.run(QStringLiteral("SELECT ID, VLGUID FROM VLPACKAGES WHERE PROJECTID = ? ORDER BY ID"), {project->key()});
        for (qsizetype i = 0; i < rows.rowCount(); ++i)
            packages.emplace_back(toInt32(rows.at(i, 0)), rows.at(i, 1).toString());
    }
    // sample must stay declared before project: members are built in this order and destroyed in
    // reverse, so the project is opened from a finished sample and released before it.
    testing::SampleModel sample;
    com::Ptr<Project> project;
    std::vector<std::pair<int32_t, QString>> packages;
    int requirements = 0;
    int traces = 0;
};

// Each call writes into a new temporary folder that is removed at the end, so no run finds files
// of the one before. Creating and removing the folder are part of the measured time.
void baseline(LargeProject& p) {
    QTemporaryDir folder;
    const com::Variant source = openSource(p.sample.mainPath());
    // One pass per package, all with the same source and folder; together they make up the
    // project's baseline.
    for (const auto& [key, guid] : p.packages) {
        BaselineRequest r;
        r.project = com::Variant(com::Ptr<com::Dispatchable>(p.project));
        r.projectKey = p.project->key();
        r.elementKey = key;
        r.elementGuid = guid;
        r.history = r.discussion = r.traceability = true;
        r.label = QStringLiteral("Benchmark");
        baselinePass(source, r, ElementKind::Project, folder.path());
    }
}

// The yardstick for the baseline: reads the tables whole, with no filter or join. The names are
// constants, so they can be joined to the SQL text.
void plainSelects(LargeProject& p) {
    static const char* const tables[] = {"VLREQUIREMENTS", "VLTORELATIONSHIPS", "VLUSERDEFINEDFIELDVALUES", "VLUSERDEFINEDLISTVALUES",
                                         "VLREQUIREMENTHISTORY", "VLRESOURCES", "VLOVERFLOWTEXT", "VLPACKAGEELEMENTS", "VLDOCUMENTS",
                                         "VLVIEWS", "VLQUERYDEFINITIONS", "VLDISCUSSIONS", "VLUSERS", "VLUSERDEFINEDFIELDS",
                                         "VLUSERDEFINEDLISTITEMS", "VLREQUIREMENTTYPES", "VLPACKAGES"};
    qsizetype cells = 0;
    for (const char* t : tables)
        cells += qsizetype(p.sample.mainDatabase().run(QStringLiteral("SELECT * FROM ") + QLatin1String(t)).values.size());
    // Uses the sum, so that the compiler cannot drop the work behind it.
    benchmark::DoNotOptimize(cells);
}

}  // namespace
}  // namespace repository

int main(int argc, char** argv) {
    testing_env::prepare();
    QCoreApplication app(argc, argv);
    using namespace repository;
    // The classes are registered before the project is opened and measured, so that they can be
    // created by class id in this process.
    registerClass<ProjectSource>(kClsidProjectSource);
    registerClass<ExportRequests>(kClsidExportRequests);
    registerClass<ExportRequest>(kClsidExportRequest);
    registerClass<ElementSource>(kClsidElementSource);
    registerClass<ExportOptions>(kClsidExportOptions);
    // Built once and captured by reference below, so it has to live until RunSpecifiedBenchmarks
    // returns.
    LargeProject project;
    // Runs three iterations, a fixed number instead of one chosen by the library, each comparing
    // the baseline with the plain reads by wall time. The counters put the project's size next to
    // the result.
    benchmark::RegisterBenchmark("BM_ProjectBaselineAgainstPlainSelects", [&](benchmark::State& state) {
        vl::benchmarking::compareWithBaseline(state, 1, [&] { baseline(project); }, [&] { plainSelects(project); },
                                              vl::benchmarking::Timing::Wall);
        state.counters["requirements"] = project.requirements;
        state.counters["traces"] = project.traces;
        state.counters["packages"] = double(project.packages.size());
    })->Iterations(3)->Unit(benchmark::kMillisecond);
    // Takes the addresses of argc and argv because the library removes the flags it recognizes
    // from them.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
