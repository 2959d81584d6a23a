// The attribute matrix of 10,000 requirements (the sample pair at scale 34 in one database)
// with the ten attributes of every kind, every system column and both trace columns, for
// display and for export, on SQLite and PostgreSQL, beside a naive walk that reads the same
// values requirement by requirement through the object model. Counters: the statements of a
// build of 1,000 and of 10,000 keys.
#include "sql/attrmatrixviewdata.h"
#include "testing/viewdatatesting.h"

#include "repository/model/testing/samplemodel.h"
#include "testing/ratiobenchmark.h"

#include "com/safearray.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

using repository::Engine;
using vlipos::Outside;

constexpr int kScale = 34;
constexpr size_t kKeys = 10000;

struct EngineFixture {
    std::unique_ptr<vlipos::testing::SharedDatabaseSample> sample;
    com::Ptr<repository::Project> project;
    com::Ptr<vlipos::IPOS> ipos;
    std::vector<int32_t> keys;
    std::vector<int32_t> columns;
    std::vector<QString> attributeLabels;
};

std::unique_ptr<EngineFixture> makeFixture(Engine engine) {
    auto made = std::make_unique<EngineFixture>();
    made->sample = std::make_unique<vlipos::testing::SharedDatabaseSample>(engine, kScale);
    const auto& main = made->sample->set().main;
    // The first type of the view gets the one attribute kind it lacks (a time), so that the view has ten.
    made->sample->database().run(QStringLiteral("INSERT INTO VLREQUIREMENTTYPEFIELDS (REQUIREMENTTYPEID, USERDEFINEDFIELDID) VALUES (?, ?)"),
                                 {main.requirementTypes.value(QStringLiteral("FEAT")), main.attributes.value(QStringLiteral("Review Time"))});
    // Statistics, as a database in use has them.
    made->sample->database().run(QStringLiteral("ANALYZE"));
    made->project = made->sample->open();
    made->ipos = vlipos::testing::createIPOS(made->sample->application());
    made->keys.assign(main.requirementKeys.begin(), main.requirementKeys.begin() + std::min(kKeys, main.requirementKeys.size()));
    made->columns = {-128, -4, -512, -32, -16, -64, -8, -2048, -1024, -4096};
    std::map<int32_t, QString> attributes;
    for (auto it = main.attributes.constBegin(); it != main.attributes.constEnd(); ++it)
        attributes.emplace(it.value(), it.key());
    for (const auto& [key, label] : attributes) {
        made->columns.push_back(key);
        made->attributeLabels.push_back(label);
    }
    return made;
}

// Made on first use and kept for the run.
EngineFixture& fixture(Engine engine) {
    return vlipos::testing::keptFixture<EngineFixture>(engine, makeFixture);
}

com::Variant keyArray(const std::vector<int32_t>& keys, size_t count) {
    std::vector<com::Variant> values(keys.begin(), keys.begin() + std::min(count, keys.size()));
    return com::SafeArray::fromVector(std::move(values), com::VarType::Long);
}

// The build state as the view builder fills it for an attribute matrix with names and texts, rich text off.
QString attrMatrix(EngineFixture& f, const com::Variant& keys, bool exportToCSV) {
    const auto data = com::makeObject<vlipos::ViewBuilderData>();
    data->setIPOS(f.ipos);
    data->setViewType(1);
    data->setShowName(1);
    data->setShowText(1);
    data->setShowIncludeName(1);
    data->setBaseKeys(keys);
    data->setBaseProjectGUID(f.project->guid());
    data->setReqLocations(15);
    data->setReqRelDirections(12);
    data->setReqRelDepths(QStringLiteral("8=1,4=1"));
    data->SetViewPropertyList(f.columns);
    vlipos::setExportToCSV(exportToCSV);
    return vlipos::getAttrMatrixViewData(*data, keys).toString();
}

// The related requirements' tags and names of one direction.
void appendRelated(QString& out, const Outside& relationships, const char* end) {
    relationships.call("MoveFirst");
    while (!relationships.get("IsEOF").toBool()) {
        const Outside related = relationships.object("GetCurrentRelationship").object(end);
        if (related)
            out += related.get("Tag").toString() + related.get("Name").toString();
        relationships.call("MoveNext");
    }
}

// The same values, read requirement by requirement through the repository's objects.
QString naiveWalk(EngineFixture& f, size_t count) {
    const Outside project(f.project);
    QString out;
    for (size_t i = 0; i < count && i < f.keys.size(); ++i) {
        const Outside requirement = project.object("GetRequirement", f.keys[i], int32_t(1), int32_t(2), int32_t(0));
        out += requirement.get("Tag").toString() + requirement.get("Name").toString() + requirement.get("Text").toString() +
               requirement.get("Key").toString() + requirement.get("VersionNumber").toString() +
               requirement.get("VersionDateTime").toString() + requirement.get("VersionReason").toString();
        if (const Outside user = requirement.object("VersionUser"))
            out += user.get("Name").toString();
        if (const Outside document = requirement.object("Document"))
            out += document.get("Name").toString() + requirement.get("Bookmark").toString();
        if (const Outside package = requirement.object("Package"))
            out += package.get("Name").toString() + package.get("GUID").toString();
        for (const QString& label : f.attributeLabels)
            try {
                if (const Outside value = requirement.object("AttrValue", label, int32_t(4)))
                    out += value.get("Text").toString();
            } catch (const com::Error&) {
            }
        appendRelated(out, requirement.object("TracesTo"), "DestinationRequirement");
        appendRelated(out, requirement.object("TracesFrom"), "SourceRequirement");
    }
    return out;
}

void attrMatrixBeside(benchmark::State& state, Engine engine, bool exportToCSV) {
    EngineFixture& f = fixture(engine);
    const com::Variant keys = keyArray(f.keys, kKeys);
    const auto statementsOf = [&](size_t count) {
        repository::testing::StatementCounter counter(f.project->database());
        attrMatrix(f, keyArray(f.keys, count), exportToCSV);
        return double(counter.count());
    };
    statementsOf(1000);  // the repository's first reads of the project's structure
    const double atThousand = statementsOf(1000);
    const double atTenThousand = statementsOf(kKeys);
    vl::benchmarking::compareWithBaseline(
        state, 1, [&] { benchmark::DoNotOptimize(attrMatrix(f, keys, exportToCSV)); },
        [&] { benchmark::DoNotOptimize(naiveWalk(f, kKeys)); }, vl::benchmarking::Timing::Wall);
    state.counters["keys"] = double(f.keys.size());
    state.counters["statements_1000"] = atThousand;
    state.counters["statements_10000"] = atTenThousand;
}

}  // namespace

BENCHMARK_CAPTURE(attrMatrixBeside, SQLite_display, Engine::SQLite, false)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(attrMatrixBeside, SQLite_export, Engine::SQLite, true)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(attrMatrixBeside, PostgreSQL_display, Engine::PostgreSQL, false)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(attrMatrixBeside, PostgreSQL_export, Engine::PostgreSQL, true)->Iterations(3)->Unit(benchmark::kMillisecond);
