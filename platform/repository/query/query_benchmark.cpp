// A query text with a type selector, two attribute criteria and a sort over the sample at
// scale 34 (about 10,000 requirements, 40,000 values) on SQLite, beside the same selection made
// by reading every requirement of the type with its values through AttrValue. Prints both
// times, their ratio (query / AttrValue) and the statements the query text takes.
#include "repository/database/database.h"
#include "repository/model/attrvalue.h"
#include "repository/model/attrvalues.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/requirements.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/query/testing/samplekeys.h"
#include "testing/ratiobenchmark.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace repository {
namespace {

// The sample is made at the first call and kept until the program ends, so later calls get the
// same one without building it again.
testing::SampleModel& largeSample() {
    static testing::SampleModel sample(Engine::SQLite, 34);
    return sample;
}

void QueryTextBesideAttrValues(benchmark::State& state) {
    testing::SampleModel& sample = largeSample();
    const testing::SampleKeys names{sample.main(), sample.mainDatabase()};
    const com::Ptr<Project> project = sample.open();
    // Called ahead of the two timed passes, so that work it does on first use is charged to
    // neither.
    project->catalog();
    const int32_t sr = names.type("SR"), priority = names.attr("Priority"), effort = names.attr("Effort");
    // The text is in the stored form, which names everything by key. With type 3, priority 5,
    // entries 8 and 9 and effort 6 it reads ReqType.Key(3) 3.Criteria(5 in 8,9 AND 6 > "10")
    // 3.Sort(6 order ascending).
    const QString text = QStringLiteral("ReqType.Key(%1) %1.Criteria(%2 in %3,%4 AND %5 > \"10\") %1.Sort(%5 order ascending)")
                             .arg(sr).arg(priority).arg(names.item("Priority", "High")).arg(names.item("Priority", "Medium")).arg(effort);
    // Counted once, outside the timed passes; the sum goes only into the printed counters.
    const int64_t values = sample.mainDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM VLUSERDEFINEDFIELDVALUES")).toLongLong() +
                           sample.mainDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM VLUSERDEFINEDLISTVALUES")).toLongLong();
    int statements = 0;
    std::vector<int32_t> keys;
    std::vector<int32_t> byHand;
    vl::benchmarking::compareWithBaseline(
        state, 1,
        [&] {
            // A new counter for each run, so the figure kept at the end is that of the last run
            // and not a sum over the iterations.
            testing::StatementCounter counter(project->database());
            keys = project->queryKeys(text);
            statements = counter.count();
        },
        [&] {
            std::vector<std::pair<int, int32_t>> chosen;
            const com::Ptr<Requirements> all = project->getRequirements(sr, 1, 2 | 4);
            for (int32_t i = 1; i <= all->count(); ++i) {
                const com::Ptr<Requirement> r = all->item(i, 3);
                const com::Ptr<AttrValues> attrs = r->attrValues();
                const QString level = attrs->item(priority, 1)->text();
                const QString work = attrs->item(effort, 1)->text();
                // The same criteria as in the text, but the entries are compared by their text
                // instead of their key. An effort of exactly 10 is left out.
                if ((level == u"High" || level == u"Medium") && !work.isEmpty() && work.toInt() > 10)
                    chosen.emplace_back(work.toInt(), r->key());
            }
            // Compares the effort only; requirements of equal effort keep the order in which they
            // were read.
            std::stable_sort(chosen.begin(), chosen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            // byHand outlives the lambda, which runs repeatedly; without the clear the keys of all
            // runs would pile up.
            byHand.clear();
            for (const auto& [work, key] : chosen)
                byHand.push_back(key);
        });
    state.counters["requirements"] = double(sample.main().requirementKeys.size());
    state.counters["values"] = double(values);
    state.counters["selected"] = double(keys.size());
    // Printed beside "selected": equal figures show that both ways chose equally many
    // requirements.
    state.counters["selected_by_hand"] = double(byHand.size());
    state.counters["statements"] = statements;
}
BENCHMARK(QueryTextBesideAttrValues)->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace
}  // namespace repository
