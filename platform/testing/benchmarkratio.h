#pragma once

// A Google Benchmark main that prints, after the usual table, the ratio of
// each measured path to its baseline (real time per iteration):
//
//   int main(int argc, char** argv) {
//       return testing_env::runBenchmarksWithRatios(argc, argv, {{"ourPath", "baseline"}});
//   }

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace testing_env {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                m_times[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatios(const std::vector<std::pair<std::string, std::string>>& pairs) const {
        for (const auto& [path, baseline] : pairs) {
            const auto a = m_times.find(path);
            const auto b = m_times.find(baseline);
            if (a != m_times.end() && b != m_times.end() && b->second > 0)
                std::printf("ratio %s / %s = %.2f\n", path.c_str(), baseline.c_str(), a->second / b->second);
        }
    }

private:
    std::map<std::string, double> m_times;
};

inline int runBenchmarksWithRatios(int argc, char** argv,
                                   const std::vector<std::pair<std::string, std::string>>& pairs) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(pairs);
    benchmark::Shutdown();
    return 0;
}

}  // namespace testing_env
