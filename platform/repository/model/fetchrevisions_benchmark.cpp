// Every requirement with its revisions, as the metrics report reads them: GetRequirements("", 3,
// 34) (revisions fetched with the rows, a constant number of statements) and a walk over each
// requirement's Revisions, against reading each requirement's Revisions in turn (one statement
// per requirement). SQLite, the sample at scale 34 (about 10,000 requirements).
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/requirements.h"
#include "repository/model/revision.h"
#include "repository/model/revisions.h"
#include "repository/model/testing/samplemodel.h"

#include "testing/ratiobenchmark.h"

#include <benchmark/benchmark.h>

namespace repository {
namespace {

testing::SampleModel& largeSample() {
    static testing::SampleModel sample(Engine::SQLite, 34);
    return sample;
}

// The reasons' length, so that neither side can skip reading them.
int64_t walk(Requirements& list) {
    int64_t length = 0;
    for (int32_t i = 1; i <= list.count(); ++i) {
        const com::Ptr<Revisions> revisions = list.item(i, 3)->revisions();
        for (int32_t j = 1; j <= revisions->count(); ++j)
            length += revisions->item(j, 2)->versionReason().size();
    }
    return length;
}

void GetRequirementsWithRevisionsAgainstEachRequirementsRevisions(benchmark::State& state) {
    const com::Ptr<Project> project = largeSample().open();
    project->catalog();
    const com::Variant all{QString()};
    int64_t projectLength = 0;
    int64_t baselineLength = 0;
    int statements = 0;
    int32_t requirements = 0;
    vl::benchmarking::compareWithBaseline(
        state, 1,
        [&] {
            testing::StatementCounter counter(project->database());
            const com::Ptr<Requirements> list = project->getRequirements(all, 3, 34, 0, 1000, 2);
            projectLength = walk(*list);
            statements = counter.count();
            requirements = list->count();
        },
        [&] {
            const com::Ptr<Requirements> list = project->getRequirements(all, 3, 2, 0, 1000, 2);
            baselineLength = walk(*list);
        });
    if (projectLength != baselineLength || projectLength == 0)
        state.SkipWithError("the two sides read different revisions");
    state.counters["requirements"] = requirements;
    state.counters["statements"] = statements;
}
BENCHMARK(GetRequirementsWithRevisionsAgainstEachRequirementsRevisions)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace repository
