// Storing one link in a list of 2,000 IDs (parsed, sorted by number, rebuilt), beside a plain
// baseline: the text split, the ID appended, the parts sorted as texts and joined.
#include "linklist.h"

#include "testing/ratiobenchmark.h"

#include <benchmark/benchmark.h>

#include <QStringList>

namespace {

const QString kDatabase = QStringLiteral("CQ");

QString listOf(int count) {
    QStringList ids;
    for (int i = count; i >= 1; --i)
        ids.append(plexorlinkstorage::LinkList::idOf(int64_t(i) * 2, kDatabase));
    return ids.join(QLatin1Char(','));
}

void StoreALinkInA2000IdList(benchmark::State& state) {
    const QString text = listOf(2000);
    const QString id = plexorlinkstorage::LinkList::idOf(1001, kDatabase);
    QString out;
    vl::benchmarking::compareWithBaseline(
        state, 1, [&] { out = plexorlinkstorage::storeLink(text, id, kDatabase); },
        [&] {
            QStringList parts = text.split(QLatin1Char(','));
            parts.append(id);
            parts.sort();
            out = parts.join(QLatin1Char(','));
        });
    benchmark::DoNotOptimize(out);
}

BENCHMARK(StoreALinkInA2000IdList)->Unit(benchmark::kMicrosecond)->Iterations(201);

}  // namespace
