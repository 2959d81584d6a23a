// 100,000 Add and Item calls on the Dictionary beside the same on a QHash of
// the same Variants under text keys.
#include "scripting/dictionary.h"

#include <QHash>
#include <QString>

#include "testing/benchmarkratio.h"

namespace {

constexpr int kCount = 100000;

// The list is built on the first call and shared afterwards, so both benchmarks look up the same
// Variants, "REQ-0" to "REQ-99999".
const std::vector<com::Variant>& keys() {
    static const std::vector<com::Variant> values = [] {
        std::vector<com::Variant> v;
        v.reserve(kCount);
        for (int i = 0; i < kCount; ++i)
            v.emplace_back(QStringLiteral("REQ-%1").arg(i));
        return v;
    }();
    return values;
}

void dictionaryAddAndItem(benchmark::State& state) {
    // Fetched before the timed loop, so building the key list is not measured.
    const auto& k = keys();
    for (auto _ : state) {
        scripting::Dictionary d;
        for (int i = 0; i < kCount; ++i)
            d.add(k[size_t(i)], com::Variant(int32_t(i)));
        // The values 0 to 99999 add up to 4,999,950,000, more than 32 bits hold.
        int64_t sum = 0;
        for (int i = 0; i < kCount; ++i)
            sum += d.item(k[size_t(i)]).toLong();
        benchmark::DoNotOptimize(sum);
    }
}

void qhashAddAndItem(benchmark::State& state) {
    const auto& k = keys();
    for (auto _ : state) {
        QHash<QString, com::Variant> h;
        // The key is converted to text here and again for the lookup, so both conversions count in
        // the QHash time.
        for (int i = 0; i < kCount; ++i)
            h.insert(k[size_t(i)].toString(), com::Variant(int32_t(i)));
        int64_t sum = 0;
        for (int i = 0; i < kCount; ++i)
            sum += h.value(k[size_t(i)].toString()).toLong();
        benchmark::DoNotOptimize(sum);
    }
}

}  // namespace

BENCHMARK(dictionaryAddAndItem)->Unit(benchmark::kMillisecond);
BENCHMARK(qhashAddAndItem)->Unit(benchmark::kMillisecond);

// The pair must repeat the function names exactly as BENCHMARK registers them above, the
// Dictionary first and its QHash counterpart second.
int main(int argc, char** argv) {
    return testing_env::runBenchmarksWithRatios(argc, argv, {{"dictionaryAddAndItem", "qhashAddAndItem"}});
}
