// Finding a window by title and bringing it to the front: a window of a
// second process of the user (vl_window_peer) against one of this process,
// through the same window functions.

#include "testing/testenvironment.h"
#include "ui/services.h"
#include "ui/testing/harness.h"
#include "ui/testing/windowpeerprocess.h"
#include "ui/userwindowdirectory.h"
#include "ui/windowfunctions.h"

#include "testing/ratiobenchmark.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kRaisesPerRound = 20;

struct Desktop {
    Desktop() {
        // A runtime folder of its own, so that no other program's windows are in the directory.
        ::setenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()).constData(), 1);
        ui::testing::Harness::ensureApplication();
        services = std::make_unique<ui::testing::ScriptedServices>();
        services->useWindowDirectory(std::make_unique<ui::UserWindowDirectory>());
        previous = ui::Services::install(services.get());
        peer = std::make_unique<ui::testing::WindowPeerProcess>(QStringLiteral("Benchmark Peer Views"));
        own = std::make_unique<QWidget>();
        own->setWindowTitle(QStringLiteral("Benchmark Own Views"));
        own->show();
        QCoreApplication::processEvents();
    }
    // The services in force before, back in force when the benchmark's go: windows of other
    // benchmarks of this program still use them as the program ends.
    ~Desktop() {
        own.reset();
        peer.reset();
        ui::Services::install(previous);
    }

    QTemporaryDir runtime;
    ui::Services* previous = nullptr;
    std::unique_ptr<ui::testing::ScriptedServices> services;
    std::unique_ptr<ui::testing::WindowPeerProcess> peer;
    std::unique_ptr<QWidget> own;
};

// Made on first use; main ends it while the application still runs, since its windows, its peer
// and its window directory must not outlive the application.
std::unique_ptr<Desktop>& desktopHolder() {
    static std::unique_ptr<Desktop> d;
    return d;
}

Desktop& desktop() {
    if (!desktopHolder()) {
        desktopHolder() = std::make_unique<Desktop>();
    }
    return *desktopHolder();
}

bool findAndRaise(const QString& title) {
    const qint32 hwnd = ui::winapi::FindWindowA(QString(), title);
    return hwnd != 0 && ui::winapi::SetForegroundWindow(hwnd);
}

void FindAndRaiseAcrossProcessesAgainstInProcess(benchmark::State& state) {
    Desktop& d = desktop();
    if (!d.peer->isReady()) {
        state.SkipWithError("the second process did not start");
        return;
    }
    const QString other = QStringLiteral("Benchmark Peer Views");
    const QString own = QStringLiteral("Benchmark Own Views");
    if (!findAndRaise(other) || !findAndRaise(own)) {
        state.SkipWithError("a window was not found or not raised");
        return;
    }
    vl::benchmarking::compareWithBaseline(
        state, kRaisesPerRound,
        [&] {
            for (int i = 0; i < kRaisesPerRound; ++i)
                benchmark::DoNotOptimize(findAndRaise(other));
        },
        [&] {
            for (int i = 0; i < kRaisesPerRound; ++i)
                benchmark::DoNotOptimize(findAndRaise(own));
        },
        vl::benchmarking::Timing::Wall);
}
BENCHMARK(FindAndRaiseAcrossProcessesAgainstInProcess)->Iterations(101)->Unit(benchmark::kMicrosecond);

}  // namespace

// The application lives on main's stack, so that everything the benchmark made goes before it.
int main(int argc, char** argv) {
    testing_env::prepare();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    desktopHolder().reset();
    return 0;
}
