// The host against a bare single-use local server of the same remote layer
// (the layer's test host): a start to the first answer, and a ping round trip
// beside a call without arguments or result.

#include "com/activation.h"
#include "com/dispatch.h"
#include "com/registration.h"

#include "testing/ratiobenchmark.h"
#include "testing/testenvironment.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>

namespace {

using vl::benchmarking::Timing;

const QString kHost = QStringLiteral("VlProxy.Connector");
const QString kBareServer = QStringLiteral("VlComTest.Host");

void StartToFirstAnswer(benchmark::State& state) {
    vl::benchmarking::compareWithBaseline(
        state, 1,
        [] {
            const com::Ptr<com::Dispatchable> connector = com::createObject(kHost);
            benchmark::DoNotOptimize(com::callMethod(*connector, "getKeepAliveInterval"));
        },
        [] {
            const com::Ptr<com::Dispatchable> server = com::createObject(kBareServer);
            benchmark::DoNotOptimize(com::getProperty(*server, "ProcessId"));
        },
        Timing::Wall);
}
BENCHMARK(StartToFirstAnswer)->Iterations(21);

void PingRoundTrip(benchmark::State& state) {
    constexpr int kCalls = 1000;
    const com::Ptr<com::Dispatchable> connector = com::createObject(kHost);
    const com::Ptr<com::Dispatchable> server = com::createObject(kBareServer);
    vl::benchmarking::compareWithBaseline(
        state, kCalls,
        [&] {
            for (int i = 0; i < kCalls; ++i)
                com::callMethod(*connector, "ping");
        },
        [&] {
            for (int i = 0; i < kCalls; ++i)
                com::callMethod(*server, "DropKept");
        },
        Timing::Wall);
}
BENCHMARK(PingRoundTrip)->Iterations(11);

bool registerServers() {
    QProcess regserver;
    regserver.start(QStringLiteral(VL_PROXY_PATH), {QStringLiteral("-RegServer")});
    if (!regserver.waitForFinished(30000) || regserver.exitCode() != 0)
        return false;
    com::ClassRegistration bare;
    bare.progId = kBareServer;
    bare.clsid = com::Guid::literal("{5B1D2C1E-7A34-4F0B-9D3E-2C6A8E1F4A02}");
    bare.description = kBareServer;
    bare.localServer = QStringLiteral("\"%1\" -Embedding").arg(QStringLiteral(VL_TEST_HOST_PATH));
    com::writeClassRegistration(bare);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    testing_env::prepare();  // a registry and runtime folder of this run only
    QCoreApplication app(argc, argv);
    if (!registerServers()) {
        std::fprintf(stderr, "cannot register the servers\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
