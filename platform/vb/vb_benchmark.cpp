/*
 * Times number and date formatting and one pattern match, each with its input built once before
 * the timed loop.
 */
#include "vb/format.h"
#include "vb/like.h"

#include "com/variant.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FormatNumber(benchmark::State& state) {
    const com::Variant value(1234567.891);
    for (auto _ : state)
        benchmark::DoNotOptimize(vb::format(value, QStringLiteral("#,##0.00")));
}
BENCHMARK(BM_FormatNumber);

void BM_FormatDate(benchmark::State& state) {
    const com::Variant value(com::Date::fromParts(QDate(2024, 3, 5), QTime(14, 7, 9)));
    for (auto _ : state)
        benchmark::DoNotOptimize(vb::format(value, QStringLiteral("yymmdd.hhmmss")));
}
BENCHMARK(BM_FormatDate);

void BM_LikeManyStars(benchmark::State& state) {
    const QString text = QString(1000, u'a');
    // The text has no "b", so the match must fail; a matcher that tried each split among the
    // twenty stars would hardly finish.
    const QString pattern = QStringLiteral("*a").repeated(20) + QStringLiteral("b");
    for (auto _ : state)
        benchmark::DoNotOptimize(vb::like(text, pattern));
}
BENCHMARK(BM_LikeManyStars);

}  // namespace
