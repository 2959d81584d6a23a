// Project-wide related data with every section on the sample pair at scale 34 in one database
// (10,000 requirements and more in the main project, features and software requirements with an
// associated-element URI), on SQLite and PostgreSQL, beside a walk
// through the object model that reads the same values element by element. Counters: the
// statements of one answer at scale 1 and at scale 34.
#include "packages/packagebuilder.h"
#include "testing/viewdatatesting.h"

#include "repository/model/testing/samplemodel.h"
#include "repository/sample/samplebuilder.h"
#include "testing/ratiobenchmark.h"

#include "com/error.h"

#include <benchmark/benchmark.h>


namespace {

using repository::Engine;
using vlipos::Outside;

constexpr int kScale = 34;
constexpr int32_t kEveryBit = 255;

struct Fixture {
    std::unique_ptr<vlipos::testing::SharedDatabaseSample> sample;
    com::Ptr<repository::Project> project;
    com::Ptr<vlipos::IPOS> ipos;
};
// The sample at scale 1, for the statements of a small project.
struct SmallFixture : Fixture {};

template <class F>
std::unique_ptr<F> makeFixture(Engine engine, int scale) {
    auto made = std::make_unique<F>();
    made->sample = std::make_unique<vlipos::testing::SharedDatabaseSample>(engine, scale);
    repository::Database& db = made->sample->database();
    // Associated-element URIs on every feature and software requirement.
    const auto& main = made->sample->set().main;
    const int32_t field =
        repository::sample::addTextAttribute(db, main, QStringLiteral("AssociatedElementUri"), {QStringLiteral("FEAT"), QStringLiteral("SR")});
    db.run(QStringLiteral("INSERT INTO VLUSERDEFINEDFIELDVALUES (REQUIREMENTID, FIELDID, FIELDVALUE, OVERFLOWIND) "
                          "SELECT R.ID, ?, 'model://element/' || R.ID, 0 FROM VLREQUIREMENTS R, VLPROJECTREQUIREMENTS P "
                          "WHERE P.REQUIREMENTID = R.ID AND P.PROJECTID = ? AND R.REQUIREMENTTYPEID IN (?, ?)"),
           {field, main.project.projectKey, main.requirementTypes.value(QStringLiteral("FEAT")), main.requirementTypes.value(QStringLiteral("SR"))});
    db.run(QStringLiteral("ANALYZE"));
    made->project = made->sample->open();
    made->ipos = vlipos::testing::createIPOS(made->sample->application());
    return made;
}

QString related(Fixture& f) {
    vlipos::PackageBuilder builder;
    return builder.getTolmexRelatedData(f.ipos, f.project->guid(), QString(), kEveryBit);
}

QString keyOf(const Outside& object) {
    return object ? object.get("Key").toString() : QStringLiteral("0");
}

// The same values through the repository's objects: packages, documents and views by key,
// the requirement types, then each requirement with its type, document, package, URI and traces.
QString modelWalk(Fixture& f) {
    const Outside project(f.project);
    const auto& main = f.sample->set().main;
    QString out;
    for (const int32_t key : main.packages) {
        if (const Outside package = project.object("GetPackage", key))
            out += package.get("Name").toString() + package.get("Key").toString();
    }
    for (const int32_t key : main.documents) {
        if (const Outside document = project.object("Document", key, int32_t(1)))
            out += document.get("Name").toString() + document.get("FileExtension").toString() + keyOf(document.object("Package"));
    }
    const Outside types = project.object("ReqTypes");
    for (int32_t i = 1, n = types.get("Count").toLong(); i <= n; ++i) {
        if (const Outside type = types.object("Item", i, int32_t(3)))
            out += type.get("Name").toString() + type.get("ReqPrefix").toString();
    }
    for (const int32_t key : main.viewKeys) {
        if (const Outside view = project.object("View", key, int32_t(1)))
            out += view.get("Name").toString() + view.get("PropertyString").toString() + keyOf(view.object("Package"));
    }
    for (const int32_t key : main.requirementKeys) {
        const Outside requirement = project.object("GetRequirement", key, int32_t(1), int32_t(2), int32_t(0));
        if (!requirement)
            continue;
        out += requirement.get("Name").toString() + requirement.get("Text").toString() + keyOf(requirement.object("ReqType")) +
               keyOf(requirement.object("Document")) + keyOf(requirement.object("Package"));
        try {
            if (const Outside uri = requirement.object("AttrValue", QStringLiteral("AssociatedElementUri"), int32_t(4)))
                out += uri.get("Text").toString();
        } catch (const com::Error&) {
        }
        const Outside traces = requirement.object("TracesTo");
        traces.call("MoveFirst");
        while (!traces.get("IsEOF").toBool()) {
            if (const Outside trace = traces.object("GetCurrentRelationship"))
                out += keyOf(trace.object("DestinationRequirement"));
            traces.call("MoveNext");
        }
    }
    return out;
}

void relatedBeside(benchmark::State& state, Engine engine) {
    const auto statementsOf = [&](Fixture& f) {
        related(f);  // the repository's first reads of the project's structure
        repository::testing::StatementCounter counter(f.project->database());
        related(f);
        return double(counter.count());
    };
    Fixture& f = vlipos::testing::keptFixture<Fixture>(engine, [](Engine e) { return makeFixture<Fixture>(e, kScale); });
    const double small = statementsOf(vlipos::testing::keptFixture<SmallFixture>(engine, [](Engine e) { return makeFixture<SmallFixture>(e, 1); }));
    const double large = statementsOf(f);
    vl::benchmarking::compareWithBaseline(
        state, 1, [&] { benchmark::DoNotOptimize(related(f)); }, [&] { benchmark::DoNotOptimize(modelWalk(f)); },
        vl::benchmarking::Timing::Wall);
    state.counters["requirements"] = double(f.sample->set().main.requirementKeys.size());
    state.counters["characters"] = double(related(f).size());
    state.counters["statements_scale1"] = small;
    state.counters["statements_scale34"] = large;
}

}  // namespace

BENCHMARK_CAPTURE(relatedBeside, SQLite, Engine::SQLite)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(relatedBeside, PostgreSQL, Engine::PostgreSQL)->Iterations(3)->Unit(benchmark::kMillisecond);
