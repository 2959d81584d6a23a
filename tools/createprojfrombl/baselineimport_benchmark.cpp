// A baseline of 10,000 requirements (5 attribute values and 3 revisions each, in 200 packages)
// imported into a new project: the structure steps, a reopen, then the packages with their
// requirements. Beside it, in the same run: the statements that import ran replayed through
// the data services alone into another new project, and the baseline files loaded and walked
// alone.
//
// Counters: "project" (seconds for the whole import), "replay", "files", "ratio" (project /
// replay), "files_ratio" (project / files), "statements_per_requirement" (of the import, and
// "statements_per_requirement_half" of an import of the first half of the packages: equal when
// the count per requirement does not grow with the project). VL_BENCH_ROWS sets the number of
// requirements (default 10,000). Timed on the wall clock: both sides include the servers' work.
//
// The trace step alone (BM_TracesSqlite): 3 traces from each requirement to others of its
// package (30,000 among 10,000 requirements), timed after the import above, beside the trace
// step's statements replayed into another new project; "statements_per_trace" for the whole
// baseline and for half of its packages.
//
// The whole creation run (BM_CreationRunSqlite, BM_CreationRunPostgres): that baseline with
// its 30,000 traces, history on, from the new project file to the GUID maps, beside every
// statement the run's process sent replayed through the data services alone into another new
// project. Counters: "project", "replay", "ratio", and each part's share of the run
// ("share_<part>").
//
// One package file of plain requirements (BM_OnePackageFileSqlite, BM_OnePackageFilePostgres,
// the count the argument): the file's load alone and the package step, each with its seconds
// and its peak memory beside the file's size.
#include "blprojinfo.h"
#include "creationrun.h"
#include "inspkginfo.h"
#include "inspkgreqtraceinfo.h"
#include "insprojstruinfo.h"
#include "plainimportcontext.h"
#include "projectcalls.h"
#include "xmlvalues.h"
#include "testing/benchmarkbaseline.h"

#include "repository/database/database.h"
#include "repository/dataservices/datarecordset.h"
#include "repository/dataservices/dataservices.h"
#include "repository/model/application.h"
#include "repository/model/project.h"
#include "repository/project/newprojectsettings.h"
#include "repository/project/projectstore.h"
#include "repository/testing/testdatabases.h"
#include "testing/testenvironment.h"
#include "xml/document.h"
#include "xml/nodelist.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include <malloc.h>

namespace createprojfrombl {
namespace {

using repository::Engine;
using namespace benchmarkbaseline;

int requirementCount() {
    const char* rows = std::getenv("VL_BENCH_ROWS");
    return rows && std::atoi(rows) > 0 ? std::atoi(rows) : 10000;
}

// A statement as it went to the engine, with its bound values.
struct Statement {
    QString text;
    std::vector<QVariant> values;
};
using Statements = std::vector<Statement>;

repository::Database::BoundStatementObserver recordInto(Statements& statements) {
    return [&statements](const QString& text, std::span<const QVariant> values) {
        statements.push_back({text, std::vector<QVariant>(values.begin(), values.end())});
    };
}

// A new empty project of the engine, opened through the model.
struct NewProject {
    NewProject(repository::testing::TestDatabases& databases, Engine engine, const QString& folder)
        : application(com::makeObject<repository::Application>()) {
        repository::NewProject made;
        made.name = QStringLiteral("Imported");
        made.prefix = QStringLiteral("IMP");
        path = QDir(folder).filePath(QStringLiteral("Imported.vls"));
        database = repository::createProject(path, made, databases.newSettings(engine)).database;
        reopen();
    }
    void reopen() {
        if (project)
            project->closeProject();
        project = application->openProject(com::Variant(path), 1, QStringLiteral("admin"), QString(), 0, 2);
        data = projectcalls::dataServicesOf(*project);
    }
    com::Ptr<repository::Application> application;
    QString path;
    std::shared_ptr<repository::Database> database;
    com::Ptr<repository::Project> project;
    com::Ptr<repository::DataServices> data;
};

// The import of the folder; the statements it ran, translated, when `statements` is given.
double import(repository::testing::TestDatabases& databases, Engine engine, const QString& baseline, Statements* statements,
              bool tracesOnly = false) {
    QTemporaryDir folder;
    NewProject target(databases, engine, folder.path());
    PlainImportContext context;
    context.settings.baselineFolder = baseline;
    context.settings.projectFolder = folder.path();
    context.settings.createHistory = true;
    const auto observe = [&] {
        if (statements)
            target.project->database().setBoundStatementObserver(recordInto(*statements));
    };
    if (!tracesOnly)
        observe();
    QElapsedTimer timer;
    timer.start();
    InsProjStruInfo structure(context);
    if (!structure.CopyXMLAttrInfo(*target.data, *target.project) || !structure.CopyXMLReqTypeInfo(*target.data, *target.project) ||
        !structure.ConnectXMLReqTypeAttrs(*target.data, *target.project) || !structure.CopyXMLDocTypeInfo(*target.data, *target.project))
        std::abort();
    target.reopen();
    if (!tracesOnly)
        observe();  // the reopened project's connection
    InsPkgInfo packages(context);
    if (!packages.CopyXMLPkgInfo(*target.data, *target.project)) {
        qWarning("%s", qPrintable(context.messages.join(u'\n')));
        std::abort();
    }
    if (tracesOnly) {
        observe();
        timer.start();
        InsPkgReqTraceInfo traces(context);
        if (!traces.CopyXMLPkgTraceInfo(*target.data, *target.project)) {
            qWarning("%s", qPrintable(context.messages.join(u'\n')));
            std::abort();
        }
    }
    const double seconds = double(timer.nsecsElapsed()) * 1e-9;
    target.project->database().setBoundStatementObserver({});
    return seconds;
}

// The same statements through the data services alone: the literal ones as they ran, the bound
// ones with their values on the project's database; `keyDraws` keys drawn first each by its own
// call (the draws a run makes on a connection of its own).
double replay(repository::testing::TestDatabases& databases, Engine engine, const Statements& statements, int keyDraws) {
    QTemporaryDir folder;
    NewProject target(databases, engine, folder.path());
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < keyDraws; ++i)
        target.data->getNextKey(QStringLiteral("VLKEYS"), QStringLiteral("KeyClass"), QStringLiteral("Requirement"),
                                QStringLiteral("LastKey"), com::Variant(0), com::Variant(0), com::Variant(false));
    for (const Statement& statement : statements) {
        com::Variant status(0);
        try {
            if (statement.values.empty())
                target.data->getRecordset(statement.text, status, com::Variant(0), com::Variant(0));
            else
                target.database->run(statement.text, statement.values);
        } catch (const com::Error&) {
            // a view that exists already, a row whose key the replay's project holds
        }
    }
    return double(timer.nsecsElapsed()) * 1e-9;
}

// The floor of a run's writes: the same literal statements in one transaction on the new
// project's own connection. The statements the replay's project refuses (a view it holds
// already, a row whose key it holds) are left out, found by a first pass, so that the timed pass
// runs without a savepoint a statement.
double bulk(repository::testing::TestDatabases& databases, Engine engine, const Statements& statements) {
    Statements accepted;
    {
        QTemporaryDir folder;
        NewProject probe(databases, engine, folder.path());
        for (const Statement& statement : statements) {
            try {
                probe.database->run(statement.text, statement.values);
                accepted.push_back(statement);
            } catch (const com::Error&) {
            }
        }
    }
    QTemporaryDir folder;
    NewProject target(databases, engine, folder.path());
    repository::Database& db = *target.database;
    QElapsedTimer timer;
    timer.start();
    repository::Transaction transaction(db);
    for (const Statement& statement : accepted)
        db.run(statement.text, statement.values);
    transaction.commit();
    return double(timer.nsecsElapsed()) * 1e-9;
}

// Every file loaded and every requirement's elements read, nothing written.
double walkFiles(const QString& baseline) {
    QElapsedTimer timer;
    timer.start();
    int64_t characters = 0;
    const QDir dir(baseline);
    for (const QString& name : dir.entryList({QStringLiteral("*.XML")}, QDir::Files)) {
        auto file = com::makeObject<xml::Document>();
        file->load(com::Variant(dir.filePath(name)));
        const com::Ptr<xml::NodeList> reqs = file->getElementsByTagName(QStringLiteral("Req"));
        for (int32_t i = 0; i < reqs->length(); ++i) {
            xml::Node& req = *reqs->item(i);
            for (const char* child : {"GUID", "Tag", "LCTag", "LTNum", "RPre", "RText", "RName", "Flags", "RTID"})
                characters += xmlvalues::childTextOr(req, QString::fromLatin1(child)).size();
            for (const char* list : {"FV", "RVer"}) {
                const com::Ptr<xml::NodeList> items = req.getElementsByTagName(QString::fromLatin1(list));
                for (int32_t j = 0; j < items->length(); ++j)
                    for (const com::Ptr<xml::Node>& c : items->item(j)->children())
                        characters += c->text().size();
            }
        }
    }
    benchmark::DoNotOptimize(characters);
    return double(timer.nsecsElapsed()) * 1e-9;
}

int statementsCounted(const Statements& statements) {
    return int(statements.size());
}

void runImport(benchmark::State& state, Engine engine) {
    repository::testing::TestDatabases databases;
    const int requirements = requirementCount();
    QTemporaryDir whole, half;
    writeBaseline(QDir(whole.path()), requirements, kPackages);
    writeBaseline(QDir(half.path()), requirements, kPackages / 2);
    for (auto _ : state) {
        Statements statements, halfStatements;
        const double project = import(databases, engine, whole.path(), &statements);
        import(databases, engine, half.path(), &halfStatements);
        // On PostgreSQL the walk draws its keys on a connection of its own, one block a package.
        const int keyDraws = engine == Engine::PostgreSQL ? kPackages : 0;
        const double replayed = replay(databases, engine, statements, keyDraws);
        const double files = walkFiles(whole.path());
        state.counters["project"] = project;
        state.counters["replay"] = replayed;
        state.counters["bulk"] = bulk(databases, engine, statements);
        state.counters["files"] = files;
        state.counters["ratio"] = replayed > 0 ? project / replayed : 0;
        state.counters["files_ratio"] = files > 0 ? project / files : 0;
        state.counters["statements_per_requirement"] = double(statementsCounted(statements)) / requirements;
        state.counters["statements_per_requirement_half"] = double(statementsCounted(halfStatements)) / (requirements / 2);
        state.counters["requirements"] = requirements;
    }
}

void runTraces(benchmark::State& state, Engine engine) {
    repository::testing::TestDatabases databases;
    const int requirements = requirementCount();
    QTemporaryDir whole, half;
    writeBaseline(QDir(whole.path()), requirements, kPackages, kTracesPerRequirement);
    writeBaseline(QDir(half.path()), requirements, kPackages / 2, kTracesPerRequirement);
    const int traces = requirements / kPackages * kPackages * kTracesPerRequirement;
    for (auto _ : state) {
        Statements statements, halfStatements;
        const double project = import(databases, engine, whole.path(), &statements, true);
        import(databases, engine, half.path(), &halfStatements, true);
        const double replayed = replay(databases, engine, statements, 0);
        state.counters["project"] = project;
        state.counters["replay"] = replayed;
        state.counters["ratio"] = replayed > 0 ? project / replayed : 0;
        state.counters["statements_per_trace"] = double(statementsCounted(statements)) / traces;
        state.counters["statements_per_trace_half"] = double(statementsCounted(halfStatements)) / (traces / 2);
        state.counters["traces"] = traces;
    }
}

struct QuietPrompts final : WizardPrompts {
    void showMessage(const QString& text) override { messages << text; }
    bool askYesNo(const QString&) override { return true; }
    QStringList messages;
};

// A creation run of the baseline with traces and history into a new folder, its settings
// checked as the wizard checks them.
struct WholeRun {
    WholeRun(repository::testing::TestDatabases& databases, Engine engine, const QString& baseline) {
        if (!info.ValidateBLProj(baseline))
            std::abort();
        info.VLSFolder = QDir(target.path()).filePath(QStringLiteral("Whole"));
        info.setCreateTraces(true);
        info.setCreateHist(true);
        if (engine == Engine::PostgreSQL)
            settings.databaseSettings().server = databases.newSettings(engine);
        if (!info.ValidateVLSSettings(settings, engine == Engine::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL"),
                                      engine == Engine::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL")))
            std::abort();
    }
    void mustSucceed(bool created) const {
        if (!created) {
            qWarning("%s", qPrintable(prompts.messages.join(u'\n')));
            std::abort();
        }
    }
    QTemporaryDir target;
    QuietPrompts prompts;
    BLProjInfo info{prompts};
    repository::NewProjectSettings settings;
};

void runWhole(benchmark::State& state, Engine engine) {
    repository::testing::TestDatabases databases;
    const int requirements = requirementCount();
    QTemporaryDir baseline;
    writeBaseline(QDir(baseline.path()), requirements, kPackages, kTracesPerRequirement);
    writeRunFiles(QDir(baseline.path()));
    for (auto _ : state) {
        WholeRun made(databases, engine, baseline.path());
        BLProjInfo& info = made.info;
        Statements statements;
        repository::Database::setProcessBoundStatementObserver(recordInto(statements));
        CreationRun run(info, made.settings, com::makeObject<repository::Application>());
        QElapsedTimer timer;
        QList<std::pair<QString, qint64>> parts;
        run.partStarted = [&](const char* part) { parts.append({QString::fromLatin1(part), timer.nsecsElapsed()}); };
        timer.start();
        const bool created = run.execute({});
        const qint64 whole = timer.nsecsElapsed();
        repository::Database::setProcessBoundStatementObserver({});
        made.mustSucceed(created);
        const double replayed = replay(databases, engine, statements, 0);
        const double project = double(whole) * 1e-9;
        state.counters["project"] = project;
        state.counters["replay"] = replayed;
        state.counters["bulk"] = bulk(databases, engine, statements);
        state.counters["ratio"] = replayed > 0 ? project / replayed : 0;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const qint64 end = i + 1 < parts.size() ? parts[i + 1].second : whole;
            state.counters["share_" + parts[i].first.toStdString()] = double(end - parts[i].second) / double(whole);
        }
        state.counters["statements"] = double(statements.size());
    }
}

// A memory figure of the process in bytes, from /proc/self/status: VmRSS (resident now) or
// VmHWM (peak resident since the last reset).
double residentBytes(const char* field = "VmRSS:") {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').first().toDouble() * 1024.0;
    return 0;
}

// Peak resident memory since the last reset, in MiB.
double peakMiB() {
    return residentBytes("VmHWM:") / (1024.0 * 1024.0);
}

void resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The bytes a text takes: the string, its block's header and its characters with the
// terminating one.
double textBytes(qsizetype characters) {
    return double(sizeof(QString) + sizeof(QArrayData) + size_t(characters + 1) * sizeof(char16_t));
}

// The bytes of a GUID map's texts: each old and new GUID.
double mapBytes(const GuidMap& map) {
    double bytes = 0;
    map.forEachInOrder([&](const QString& oldGuid, const QString& newGuid) { bytes += textBytes(oldGuid.size()) + textBytes(newGuid.size()); });
    return bytes;
}

// The whole creation run's resident memory (no statements kept): the growth of the process's
// peak over a run ("peak_growth"), beside what the run must hold ("held_bytes"): the texts of its
// GUID maps, kept for the map files, and the largest table's rows it reads at once (the new
// requirements' GUIDs and ids, read by the trace step). A first small run leaves out what the
// process makes once (the model, the database engines, the catalogues); the growth still holds
// the engine's page cache and the connection's statement caches, each of a bounded size.
// Measured from the resident memory after free memory went back to the system.
void runWholeMemory(benchmark::State& state, Engine engine) {
    repository::testing::TestDatabases databases;
    const int requirements = requirementCount();
    QTemporaryDir small, baseline;
    writeBaseline(QDir(small.path()), kPackages, kPackages, kTracesPerRequirement);
    writeRunFiles(QDir(small.path()));
    writeBaseline(QDir(baseline.path()), requirements, kPackages, kTracesPerRequirement);
    writeRunFiles(QDir(baseline.path()));
    {
        WholeRun first(databases, engine, small.path());
        first.mustSucceed(CreationRun(first.info, first.settings, com::makeObject<repository::Application>()).execute({}));
    }
    for (auto _ : state) {
        WholeRun whole(databases, engine, baseline.path());
        // Free memory goes back to the system first, so that what the run takes shows as growth
        // even where it reuses what an earlier benchmark of the process freed.
        malloc_trim(0);
        resetPeak();
        const double before = residentBytes();
        whole.mustSucceed(CreationRun(whole.info, whole.settings, com::makeObject<repository::Application>()).execute({}));
        const double growth = residentBytes("VmHWM:") - before;
        const double rowBytes = double(requirements) * (textBytes(guid(0, 0).size()) + double(sizeof(int32_t)));
        const double held = mapBytes(whole.info.reqGuidMap) + mapBytes(whole.info.guidMap) + rowBytes;
        state.counters["peak_growth"] = growth;
        state.counters["held_bytes"] = held;
        state.counters["ratio"] = held > 0 ? growth / held : 0;
    }
}

// One package file holding every requirement (no values, no history), written as a stream.
void writeOnePackage(const QDir& dir, int requirements) {
    writeBaseline(dir, 0, 1);
    QFile f(dir.filePath(guid(0xB, 0) + QStringLiteral(".XML")));
    if (!f.open(QIODevice::WriteOnly))
        std::abort();
    f.write("<PROJECT><Pkg><PkgName>Package 0</PkgName><PkgDesc>d</PkgDesc><Requirements>");
    for (int tag = 1; tag <= requirements; ++tag)
        f.write(QStringLiteral("<Req><GUID>%1</GUID><Tag>%2</Tag><LCTag>0</LCTag><LTNum>%2</LTNum><RPre>SR%2</RPre>"
                               "<RText>The system shall do thing %2.</RText><RName>Requirement %2</RName><Flags>0</Flags>"
                               "<RTID>%3</RTID></Req>")
                    .arg(guid(0xE, tag))
                    .arg(tag)
                    .arg(guid(0xC, 1))
                    .toUtf8());
    f.write("</Requirements></Pkg></PROJECT>");
}

// One package file of that many requirements: the package step (which reads the file as a
// stream), then the file's load into a whole document alone, each with its time and the growth
// of the process's peak memory beside the file's size ("import_peak_ratio", "load_peak_ratio":
// peak growth over file size).
void runOnePackage(benchmark::State& state, Engine engine) {
    repository::testing::TestDatabases databases;
    const int requirements = int(state.range(0));
    QTemporaryDir baseline;
    writeOnePackage(QDir(baseline.path()), requirements);
    const QString file = QDir(baseline.path()).filePath(guid(0xB, 0) + QStringLiteral(".XML"));
    const double fileMiB = double(QFileInfo(file).size()) / (1024.0 * 1024.0);
    for (auto _ : state) {
        // The import first, so that what the load frees does not hide its peak.
        resetPeak();
        const double importBefore = peakMiB();
        state.counters["import_s"] = import(databases, engine, baseline.path(), nullptr);
        state.counters["import_peak_mib"] = peakMiB() - importBefore;
        QElapsedTimer timer;
        resetPeak();
        const double before = peakMiB();
        timer.start();
        {
            auto document = com::makeObject<xml::Document>();
            if (!document->load(com::Variant(file)))
                std::abort();
        }
        state.counters["load_s"] = double(timer.nsecsElapsed()) * 1e-9;
        state.counters["load_peak_mib"] = peakMiB() - before;
        state.counters["file_mib"] = fileMiB;
        state.counters["load_peak_ratio"] = state.counters["load_peak_mib"] / fileMiB;
        state.counters["import_peak_ratio"] = state.counters["import_peak_mib"] / fileMiB;
        state.counters["requirements"] = requirements;
    }
}

void BM_OnePackageFileSqlite(benchmark::State& state) { runOnePackage(state, Engine::SQLite); }
void BM_OnePackageFilePostgres(benchmark::State& state) { runOnePackage(state, Engine::PostgreSQL); }

void BM_CreationRunMemorySqlite(benchmark::State& state) { runWholeMemory(state, Engine::SQLite); }
void BM_CreationRunMemoryPostgres(benchmark::State& state) { runWholeMemory(state, Engine::PostgreSQL); }

void BM_CreationRunSqlite(benchmark::State& state) { runWhole(state, Engine::SQLite); }
void BM_CreationRunPostgres(benchmark::State& state) { runWhole(state, Engine::PostgreSQL); }

void BM_ImportSqlite(benchmark::State& state) { runImport(state, Engine::SQLite); }
void BM_ImportPostgres(benchmark::State& state) { runImport(state, Engine::PostgreSQL); }

void BM_TracesSqlite(benchmark::State& state) { runTraces(state, Engine::SQLite); }

BENCHMARK(BM_TracesSqlite)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ImportSqlite)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ImportPostgres)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_CreationRunSqlite)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_CreationRunPostgres)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_CreationRunMemorySqlite)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_CreationRunMemoryPostgres)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
// The requirements of the one package file: two sizes 4x apart for the growth rows, and the
// million run by hand.
BENCHMARK(BM_OnePackageFileSqlite)->Arg(50000)->Arg(200000)->Arg(1000000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_OnePackageFilePostgres)->Arg(50000)->Arg(200000)->Arg(1000000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace createprojfrombl

int main(int argc, char** argv) {
    testing_env::prepare();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
