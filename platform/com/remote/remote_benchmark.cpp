// Round trip of a late-bound call to a local server: a method with two Long
// arguments and a String result.

#include "com/activation.h"
#include "com/dispatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

com::Ptr<com::Dispatchable>& server() {
    static com::Ptr<com::Dispatchable> object = com::createObject(u"VlComTest.Remote");
    return object;
}

void reportMedian(benchmark::State& state, std::vector<double>& samples) {
    if (samples.empty())
        return;
    std::sort(samples.begin(), samples.end());
    auto at = [&](double q) { return samples[std::min(samples.size() - 1, size_t(q * double(samples.size())))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p90_us"] = at(0.9);
    state.counters["p99_us"] = at(0.99);
}

template <class Call>
void roundTrips(benchmark::State& state, Call call) {
    std::vector<double> samples;
    samples.reserve(1 << 20);
    int32_t i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        com::Variant result = call(i++);
        const auto stop = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(result);
        samples.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
    }
    reportMedian(state, samples);
}

void BM_RoundTripByDispatchId(benchmark::State& state) {
    com::Dispatchable& object = *server();
    const com::DispId join = object.dispatchId(u"Join");
    roundTrips(state, [&](int32_t i) {
        com::Variant args[] = {com::Variant(i), com::Variant(int32_t(7))};
        return object.invoke(join, com::InvokeKind::Method, args);
    });
}
BENCHMARK(BM_RoundTripByDispatchId);

void BM_RoundTripByName(benchmark::State& state) {
    com::Dispatchable& object = *server();
    roundTrips(state, [&](int32_t i) { return com::callMethod(object, "Join", i, int32_t(7)); });
}
BENCHMARK(BM_RoundTripByName);

}  // namespace

int main(int argc, char** argv) {
    // A registry and runtime folder of this run only.
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/vlbench-XXXXXX"));
    QDir(root.path()).mkpath(QStringLiteral("registry"));
    QDir(root.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(root.path() + QStringLiteral("/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                        QFileDevice::ExeOwner);
    ::setenv("VL_REGISTRY_DIR", QFile::encodeName(root.path() + QStringLiteral("/registry")).constData(), 1);
    ::setenv("XDG_RUNTIME_DIR", QFile::encodeName(root.path() + QStringLiteral("/runtime")).constData(), 1);
    QCoreApplication app(argc, argv);
    QProcess regserver;
    regserver.start(QStringLiteral(VL_TEST_SERVER_PATH), {QStringLiteral("-RegServer")});
    if (!regserver.waitForFinished(30000) || regserver.exitCode() != 0) {
        std::fprintf(stderr, "cannot register the test server\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    server().reset();
    return 0;
}
