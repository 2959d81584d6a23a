// Benchmarks with figures known in advance, for the test of scripts/bench-table: their counters
// change from one repetition to the next as the test needs, whatever the time they take.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

namespace {

// Ratios around 1.0: the median meets "ratio <= 1.05", the spread crosses it.
constexpr std::array kCrossingRatios = {0.9, 1.1, 1.0};
// Ratios all under the goal.
constexpr std::array kSteadyRatios = {0.5, 0.6, 0.55};
constexpr double kUnitTime = 0.001;

template <size_t N>
double nextOf(const std::array<double, N>& values, size_t& repetition) {
    return values[repetition++ % N];
}

void Crossing(benchmark::State& state) {
    static size_t repetition = 0;
    for (auto _ : state) {
    }
    state.counters["project"] = nextOf(kCrossingRatios, repetition);
    state.counters["baseline"] = 1.0;
}
BENCHMARK(Crossing)->Iterations(1);

void Steady(benchmark::State& state) {
    static size_t repetition = 0;
    for (auto _ : state) {
    }
    state.counters["project"] = nextOf(kSteadyRatios, repetition);
    state.counters["baseline"] = 1.0;
}
BENCHMARK(Steady)->Iterations(1);

// A whole round's time of size n: linear work or quadratic.
void Linear(benchmark::State& state) {
    for (auto _ : state) {
    }
    state.counters["project_round"] = kUnitTime * double(state.range(0));
}
BENCHMARK(Linear)->ArgName("size")->Arg(1)->Arg(4)->Iterations(1);

void Quadratic(benchmark::State& state) {
    for (auto _ : state) {
    }
    state.counters["project_round"] = kUnitTime * double(state.range(0) * state.range(0));
}
BENCHMARK(Quadratic)->ArgName("size")->Arg(1)->Arg(4)->Iterations(1);

}  // namespace
