// The benchmarks' entry point: the process's own registry, home and settings folders
// (testing_env), so that no run reads or grows the user's project catalogue, then the
// benchmarks.
#include "testing/testenvironment.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    testing_env::prepare();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
