// Loading a large collection with its attribute values and traces through GetRequirements:
// the statements it takes (a constant) and the time. SQLite, the sample at scale 34
// (about 10,000 requirements).
#include "repository/database/database.h"
#include "repository/model/attrvalue.h"
#include "repository/model/attrvalues.h"
#include "repository/model/project.h"
#include "repository/model/relationships.h"
#include "repository/model/requirement.h"
#include "repository/model/requirements.h"
#include "repository/model/testing/samplemodel.h"

#include <benchmark/benchmark.h>

#include <QStringList>

namespace repository {
namespace {

testing::SampleModel& largeSample() {
    static testing::SampleModel sample(Engine::SQLite, 34);
    return sample;
}

void LoadRequirementsWithValuesAndTraces(benchmark::State& state) {
    testing::SampleModel& sample = largeSample();
    const com::Ptr<Project> project = sample.open();
    project->catalog();
    com::SafeArray keys(com::VarType::Variant, {com::Bounds{0, int32_t(sample.main().requirementKeys.size()) - 1}});
    for (size_t i = 0; i < sample.main().requirementKeys.size(); ++i)
        keys.at(int32_t(i)) = com::Variant(sample.main().requirementKeys[i]);
    const com::Variant criteria(keys);
    int statements = 0;
    int64_t values = 0;
    int64_t traces = 0;
    for (auto _ : state) {
        testing::StatementCounter counter(project->database());
        const com::Ptr<Requirements> list = project->getRequirements(criteria, 12, 2 | 4 | 8 | 16, 0, 1000, 2);
        for (int32_t i = 1; i <= list->count(); ++i) {
            const com::Ptr<Requirement> r = list->item(i, 3);
            const com::Ptr<AttrValues> attrs = r->attrValues();
            for (int32_t j = 1; j <= attrs->count(); ++j)
                values += attrs->item(j, 2)->text().size();
            traces += r->tracesTo()->count() + r->tracesFrom()->count() + r->children()->count();
        }
        statements = counter.count();
        state.counters["requirements"] = list->count();
    }
    benchmark::DoNotOptimize(values);
    state.counters["statements"] = statements;
    state.counters["traces"] = double(traces) / double(state.iterations());
}
BENCHMARK(LoadRequirementsWithValuesAndTraces)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace repository
