// Late-bound calls and Variant conversions. Allocations are counted with a
// replaced global operator new and reported per iteration. The late-bound
// calls are also measured against a virtual call of the same method.

#include "com/dispatch.h"
#include "com/plainservice.h"
#include "com/variant.h"
#include "testing/ratiobenchmark.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
}

// Replaces the allocation function for the whole program, so allocations made inside Qt containers
// and the called code count too if they use operator new; direct malloc calls do not.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, so an empty request asks for one byte; null then means only that
    // memory ran out.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// Memory from the replaced operator new comes from malloc, so both delete forms must hand it to
// free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// The object called in the late-bound runs. With the arguments used below, compute gives 40 + 1 +
// 2 = 43: 1.5 is cut to 1 and "ab" has two characters.
class Service final : public com::AutomationObject<Service> {
public:
    int32_t compute(int32_t a, double b, const QString& c) { return a + int32_t(b) + int32_t(c.size()); }
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }
    static const com::DispatchTable& dispatchTable() {
        // Built on the first call and shared by all instances. The entries around Compute give a
        // look-up by name more than one member to tell apart.
        static const auto table = com::DispatchTable::of<Service>()
            .get("Caption", &Service::caption)
            .let("Caption", &Service::setCaption)
            .method("Activate", &Service::caption)
            .method("Refresh", &Service::caption)
            .method("Describe", &Service::caption)
            .method("Compute", &Service::compute)
            .method("Close", &Service::caption);
        return table;
    }

private:
    QString m_caption;
};

void reportAllocations(benchmark::State& state, long before) {
    // Divides by the iterations made, so it must be called after the loop. Callers read the
    // starting count after their setup, which keeps the setup's allocations out of the result.
    state.counters["allocations/iter"] =
        benchmark::Counter(double(g_allocations.load() - before) / double(state.iterations()));
}

void InvokeByNameThreeArguments(benchmark::State& state) {
    com::Ptr<com::Dispatchable> object = com::makeObject<Service>();
    // Differs in case from the registered "Compute", so the look-up has to match without regard to
    // case.
    const QString name = QStringLiteral("compute");
    com::Variant args[] = {com::Variant(int32_t(40)), com::Variant(1.5), com::Variant(QStringLiteral("ab"))};
    const long before = g_allocations.load();
    for (auto _ : state) {
        com::Variant result = object->invoke(name, com::InvokeKind::Method, args);
        benchmark::DoNotOptimize(result);
    }
    reportAllocations(state, before);
}
BENCHMARK(InvokeByNameThreeArguments);

void InvokeByDispIdThreeArguments(benchmark::State& state) {
    com::Ptr<com::Dispatchable> object = com::makeObject<Service>();
    // The name is resolved once, outside the loop, so the loop measures the call by id alone.
    const com::DispId id = object->dispatchId(u"Compute");
    com::Variant args[] = {com::Variant(int32_t(40)), com::Variant(1.5), com::Variant(QStringLiteral("ab"))};
    const long before = g_allocations.load();
    for (auto _ : state) {
        com::Variant result = object->invoke(id, com::InvokeKind::Method, args);
        benchmark::DoNotOptimize(result);
    }
    reportAllocations(state, before);
}
BENCHMARK(InvokeByDispIdThreeArguments);

// Both sides make this many calls in a round, so the times of their rounds compare directly.
constexpr int kCallsPerRound = 20000;

// A late-bound call (by dispatch id or by name) against the virtual call.
void compareInvoke(benchmark::State& state, bool byName) {
    com::Ptr<com::Dispatchable> object = com::makeObject<Service>();
    const std::unique_ptr<com::benchmarking::PlainService> plain = com::benchmarking::makePlainService();
    // Both the name and the id are prepared whichever is used, and outside the measured functions.
    const QString name = QStringLiteral("compute");
    const com::DispId id = object->dispatchId(u"Compute");
    com::Variant args[] = {com::Variant(int32_t(40)), com::Variant(1.5), com::Variant(QStringLiteral("ab"))};
    const QString text = QStringLiteral("ab");
    vl::benchmarking::compareWithBaseline(
        state, kCallsPerRound,
        [&] {
            for (int i = 0; i < kCallsPerRound; ++i) {
                // The choice between name and id is made on each call and so is part of the
                // late-bound side's time.
                com::Variant result = byName ? object->invoke(name, com::InvokeKind::Method, args)
                                             : object->invoke(id, com::InvokeKind::Method, args);
                benchmark::DoNotOptimize(result);
            }
        },
        [&] {
            for (int i = 0; i < kCallsPerRound; ++i) {
                // Same argument values as the late-bound side, but passed as plain C++ types. The
                // text is built beforehand, so no string is constructed in the loop.
                int32_t result = plain->compute(40, 1.5, text);
                benchmark::DoNotOptimize(result);
            }
        });
}

void InvokeByDispIdAgainstVirtualCall(benchmark::State& state) { compareInvoke(state, false); }
// The iteration count is fixed instead of being chosen by the library from the running time.
BENCHMARK(InvokeByDispIdAgainstVirtualCall)->Iterations(41);

void InvokeByNameAgainstVirtualCall(benchmark::State& state) { compareInvoke(state, true); }
BENCHMARK(InvokeByNameAgainstVirtualCall)->Iterations(41);

void VariantNumericConversions(benchmark::State& state) {
    // Each value fits every target type used below; Currency{35000} is 3.5, as the scale is 10000.
    // One iteration makes 36 conversions, six for each of six values, and the allocation figure
    // covers them all.
    const com::Variant values[] = {com::Variant(2.5), com::Variant(int16_t(7)), com::Variant(com::Currency{35000}),
                                   com::Variant(true), com::Variant(com::Date{1.5}), com::Variant(uint8_t(9))};
    const long before = g_allocations.load();
    for (auto _ : state) {
        for (const com::Variant& v : values) {
            benchmark::DoNotOptimize(v.toLong());
            benchmark::DoNotOptimize(v.toInteger());
            benchmark::DoNotOptimize(v.toDouble());
            benchmark::DoNotOptimize(v.toCurrency());
            benchmark::DoNotOptimize(v.toSingle());
            benchmark::DoNotOptimize(v.changeType(com::VarType::Long));
        }
    }
    reportAllocations(state, before);
}
BENCHMARK(VariantNumericConversions);

void VariantTextToNumber(benchmark::State& state) {
    // The texts cover surrounding blanks with a group separator, an exponent, a hexadecimal prefix
    // and plain digits. One iteration makes eight conversions.
    const com::Variant texts[] = {com::Variant(QStringLiteral(" 1,234.5 ")), com::Variant(QStringLiteral("-2.5E3")),
                                  com::Variant(QStringLiteral("&HFF")), com::Variant(QStringLiteral("42"))};
    const long before = g_allocations.load();
    for (auto _ : state) {
        for (const com::Variant& v : texts) {
            benchmark::DoNotOptimize(v.toLong());
            benchmark::DoNotOptimize(v.toDouble());
        }
    }
    reportAllocations(state, before);
}
BENCHMARK(VariantTextToNumber);

}  // namespace
