#pragma once

// A project path against its plain baseline in one benchmark: every iteration
// runs one round of each, in alternating order, timed apart; the benchmark
// reports the median time per operation of each side and their ratio:
//
//   void InvokeByDispId(benchmark::State& state) {
//       vl::benchmarking::compareWithBaseline(state, kCalls,
//           [&] { for (int i = 0; i < kCalls; ++i) project(); },
//           [&] { for (int i = 0; i < kCalls; ++i) baseline(); });
//   }
//   BENCHMARK(InvokeByDispId)->Iterations(31);
//
// Counters: "project" and "baseline" in seconds per operation (printed with
// an SI prefix, "65n" is 65 ns), "ratio" (project / baseline), and
// "project_round" / "baseline_round": the median time of a whole round (what
// a growth row of two sizes compares).
//
// A round that must start from a given state passes a prepare step: it runs
// before every round of either side and is timed on neither.
//
// Rounds are timed in the thread's CPU time by default, so that time the
// thread spends descheduled on a loaded machine counts for neither side; a
// path that waits on another process (a database server) is timed on the
// wall clock instead.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <ctime>
#include <vector>

namespace vl::benchmarking {

inline double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

enum class Timing { ThreadCpu, Wall };

inline double secondsNow(Timing timing) {
    if (timing == Timing::Wall)
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

template <class Round>
double timeRound(Round& round, Timing timing) {
    const double start = secondsNow(timing);
    round();
    return secondsNow(timing) - start;
}

template <class Project, class Baseline, class Prepare>
void compareWithBaseline(benchmark::State& state, double operationsPerRound, Project&& project, Baseline&& baseline,
                         Timing timing, Prepare&& prepare) {
    std::vector<double> projectTimes;
    std::vector<double> baselineTimes;
    const auto timeProject = [&] {
        prepare();
        projectTimes.push_back(timeRound(project, timing));
    };
    const auto timeBaseline = [&] {
        prepare();
        baselineTimes.push_back(timeRound(baseline, timing));
    };
    bool projectFirst = true;
    for (auto _ : state) {
        if (projectFirst) {
            timeProject();
            timeBaseline();
        } else {
            timeBaseline();
            timeProject();
        }
        projectFirst = !projectFirst;
    }
    const double projectRound = median(projectTimes);
    const double baselineRound = median(baselineTimes);
    state.counters["project"] = projectRound / operationsPerRound;
    state.counters["baseline"] = baselineRound / operationsPerRound;
    state.counters["ratio"] = baselineRound > 0 ? projectRound / baselineRound : 0;
    state.counters["project_round"] = projectRound;
    state.counters["baseline_round"] = baselineRound;
}

template <class Project, class Baseline>
void compareWithBaseline(benchmark::State& state, double operationsPerRound, Project&& project, Baseline&& baseline,
                         Timing timing = Timing::ThreadCpu) {
    compareWithBaseline(state, operationsPerRound, project, baseline, timing, [] {});
}

}  // namespace vl::benchmarking
