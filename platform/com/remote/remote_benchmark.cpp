// Round trip of a late-bound call to a local server: a method with two Long
// arguments and a String result; and the peak resident growth of both
// processes while a 64 MiB Byte argument crosses to the server.

#include "com/activation.h"
#include "com/dispatch.h"
#include "processmemory.h"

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

#include <unistd.h>

namespace {

// The proxy is created by the first call, so main must have registered the server before anything
// asks for it. All benchmarks share this one static object, and main resets it through the
// returned reference, since a static would otherwise outlive the QCoreApplication.
com::Ptr<com::Dispatchable>& server() {
    static com::Ptr<com::Dispatchable> object = com::createObject(u"VlComTest.Remote");
    return object;
}

// Sorts the caller's samples in place. Without samples no counter is set.
void reportMedian(benchmark::State& state, std::vector<double>& samples) {
    if (samples.empty())
        return;
    std::sort(samples.begin(), samples.end());
    // The index is q times the count with the fraction cut off: 1000 samples give indexes 500, 900
    // and 990, while five give 2, 4 and 4, so p90 and p99 are then both the slowest call.
    auto at = [&](double q) { return samples[std::min(samples.size() - 1, size_t(q * double(samples.size())))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p90_us"] = at(0.9);
    state.counters["p99_us"] = at(0.99);
}

template <class Call>
void roundTrips(benchmark::State& state, Call call) {
    std::vector<double> samples;
    // Room for 1,048,576 samples up front keeps vector growth out of the benchmark loop up to that
    // count.
    samples.reserve(1 << 20);
    int32_t i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The first argument changes with each call. The result lives past the second clock
        // reading, so destroying it is not part of the sample.
        com::Variant result = call(i++);
        const auto stop = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(result);
        samples.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
    }
    reportMedian(state, samples);
}

void BM_RoundTripByDispatchId(benchmark::State& state) {
    com::Dispatchable& object = *server();
    // Resolved once before the loop, so the samples hold no name lookup.
    const com::DispId join = object.dispatchId(u"Join");
    roundTrips(state, [&](int32_t i) {
        // Built anew for each call because invoke takes a span of mutable Variants; its cost is
        // part of the sample.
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

// Counters: the largest peak growth of each process over the calls, beside
// the argument's own size; the call's median time.
void ByteArgumentAcrossALocalServer(benchmark::State& state) {
    constexpr int32_t kBytes = 64 << 20;
    com::Dispatchable& object = *server();
    // Asked of the server itself, as its memory is read by process id below.
    const pid_t serverPid = pid_t(com::getProperty(object, "ProcessId").toLong());
    double clientGrowth = 0;
    double serverGrowth = 0;
    std::vector<double> seconds;
    for (auto _ : state) {
        // The peak is a high-water mark: without a reset in each iteration, an earlier call's peak
        // would count again.
        vltest::resetPeakResident(::getpid());
        vltest::resetPeakResident(serverPid);
        const int64_t clientBefore = vltest::residentBytes(::getpid());
        const int64_t serverBefore = vltest::residentBytes(serverPid);
        {
            // Made after the baselines were read, so the client's growth includes the argument's
            // own 64 MiB. The upper bound is inclusive, hence kBytes - 1.
            com::SafeArray bytes(com::VarType::Byte, {com::Bounds{0, kBytes - 1}});
            std::span<uint8_t> values = bytes.typedElements<uint8_t>();
            for (size_t i = 0; i < values.size(); ++i)
                values[i] = uint8_t(i);
            const auto start = std::chrono::steady_clock::now();
            // The temporary Variants die at the end of this statement, so releasing them is timed
            // too.
            benchmark::DoNotOptimize(com::callMethod(object, "SumOfBytes", com::Variant(std::move(bytes))));
            seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        // Starting from 0, the maximum never reports a negative growth.
        clientGrowth = std::max(clientGrowth, double(vltest::peakResidentBytes(::getpid()) - clientBefore));
        serverGrowth = std::max(serverGrowth, double(vltest::peakResidentBytes(serverPid) - serverBefore));
    }
    std::sort(seconds.begin(), seconds.end());
    state.counters["client_growth"] = clientGrowth;
    state.counters["server_growth"] = serverGrowth;
    state.counters["argument_bytes"] = double(kBytes);
    // With three samples this is index 1, the middle one.
    state.counters["call_s"] = seconds.empty() ? 0 : seconds[seconds.size() / 2];
}
BENCHMARK(ByteArgumentAcrossALocalServer)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // A registry and runtime folder of this run only.
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/vlbench-XXXXXX"));
    QDir(root.path()).mkpath(QStringLiteral("registry"));
    QDir(root.path()).mkpath(QStringLiteral("runtime"));
    // Group and others must have no access, or runtimeFolder() would pass over this folder and
    // fall back to one under /tmp.
    QFile::setPermissions(root.path() + QStringLiteral("/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                        QFileDevice::ExeOwner);
    ::setenv("VL_REGISTRY_DIR", QFile::encodeName(root.path() + QStringLiteral("/registry")).constData(), 1);
    ::setenv("XDG_RUNTIME_DIR", QFile::encodeName(root.path() + QStringLiteral("/runtime")).constData(), 1);
    QCoreApplication app(argc, argv);
    QProcess regserver;
    // The child process inherits the two variables set above, so they must be set before it
    // starts.
    regserver.start(QStringLiteral(VL_TEST_SERVER_PATH), {QStringLiteral("-RegServer")});
    // False as well when the program cannot be started or takes longer than 30 seconds.
    if (!regserver.waitForFinished(30000) || regserver.exitCode() != 0) {
        std::fprintf(stderr, "cannot register the test server\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Lets the proxy go while the application object and the temporary folder still exist.
    server().reset();
    return 0;
}
