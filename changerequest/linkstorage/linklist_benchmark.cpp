// Storing one link in a list of 2,000 IDs, beside a plain baseline: appending the ID to the
// text and sorting the parts as texts.
#include "linklist.h"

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

void LinkListStore(benchmark::State& state) {
    const QString text = listOf(2000);
    const QString id = plexorlinkstorage::LinkList::idOf(1001, kDatabase);
    for (auto _ : state)
        benchmark::DoNotOptimize(plexorlinkstorage::storeLink(text, id, kDatabase));
}

void PlainSplitSortJoin(benchmark::State& state) {
    const QString text = listOf(2000);
    const QString id = plexorlinkstorage::LinkList::idOf(1001, kDatabase);
    for (auto _ : state) {
        QStringList parts = text.split(QLatin1Char(','));
        parts.append(id);
        parts.sort();
        benchmark::DoNotOptimize(parts.join(QLatin1Char(',')));
    }
}

BENCHMARK(LinkListStore)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainSplitSortJoin)->Unit(benchmark::kMicrosecond);

}  // namespace
