// The creation run of a baseline through the wizard window, driven as a user drives it
// (offscreen): the baseline browsed to, the project's name, SQLite and its folder, traces and
// history checked, the review, the run with its results box; beside it, in the same process, the
// same run without the window (the creation run with the same settings). The benchmark's
// argument is the number of requirements (200 packages, 5 values, 3 revisions and 3 traces
// each). Each side runs twice (alone, window, window, alone). Counters: "project" (seconds of the
// faster run through the window, from the review's Next to the run's end), "baseline" (of the
// faster run alone), "ratio", "lines" (the results box's lines at the end).
#include "blprojinfo.h"
#include "creationrun.h"
#include "frmwizard.h"
#include "startup.h"
#include "testing/benchmarkbaseline.h"

#include "repository/model/application.h"
#include "repository/project/newprojectsettings.h"
#include "testing/testenvironment.h"
#include "ui/richtextbox.h"
#include "ui/testing/harness.h"
#include "win/registry.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <limits>

namespace createprojfrombl {
namespace {

using namespace benchmarkbaseline;

const QString kProductKey = QStringLiteral("Software\\Sefton Software\\Veltra\\4.0");
constexpr int kSmall = 2500;
constexpr int kLarge = 10000;

[[noreturn]] void fail(const QString& what) {
    std::fprintf(stderr, "%s\n", qPrintable(what));
    std::abort();
}

struct QuietPrompts final : WizardPrompts {
    void showMessage(const QString& text) override { messages << text; }
    bool askYesNo(const QString&) override { return true; }
    QStringList messages;
};

// The install folder the wizard reads its database list from.
class Installation {
public:
    Installation() {
        QDir(m_folder.path()).mkpath(QStringLiteral("Bin"));
        QFile drivers(QDir(m_folder.path()).filePath(QStringLiteral("Bin/DB Drivers.dat")));
        if (!drivers.open(QIODevice::WriteOnly) || win::writeString(win::HKEY_LOCAL_MACHINE, kProductKey, QStringLiteral("InstallDirectory"),
                                                                    m_folder.path()) != 0)
            fail(QStringLiteral("the install folder could not be set"));
        drivers.write("[Enterprise Drivers]\nSQLite=QSQLITE\n");
    }

private:
    QTemporaryDir m_folder;
};

// The run alone: the settings checked as the wizard checks them, then the creation run.
double runAlone(const QString& baseline, const QString& folder) {
    QuietPrompts prompts;
    BLProjInfo info(prompts);
    repository::NewProjectSettings settings;
    if (!info.ValidateBLProj(baseline))
        fail(prompts.messages.join(u'\n'));
    info.VLSFolder = folder;
    info.setCreateTraces(true);
    info.setCreateHist(true);
    if (!info.ValidateVLSSettings(settings, QStringLiteral("SQLite"), QStringLiteral("QSQLITE")))
        fail(prompts.messages.join(u'\n'));
    CreationRun run(info, settings, com::makeObject<repository::Application>());
    QElapsedTimer timer;
    timer.start();
    if (!run.execute({}))
        fail(prompts.messages.join(u'\n'));
    return double(timer.nsecsElapsed()) * 1e-9;
}

// The run through the window; `lines`: the results box's lines at its end.
double runThroughTheWindow(ui::testing::Harness& harness, const QString& baseline, const QString& folder, int& lines) {
    const QString name = QDir(folder).dirName();
    frmWizard window(com::makeObject<repository::Application>(), modWizard::RetrieveDrivers(), false);
    window.showModeless();
    const auto next = [&](int expected) {
        harness.click(window, QStringLiteral("cmdNav(%1)").arg(frmWizard::kNext));
        if (window.currentStep() != expected)
            fail(QStringLiteral("the wizard did not reach step %1").arg(expected));
    };
    harness.services().folderPicker().answer(baseline);
    harness.click(window, QStringLiteral("cmdBLBrowse"));
    next(1);
    harness.type(window, QStringLiteral("txtProjName"), name);
    harness.choose(window, QStringLiteral("cboDBType"), QStringLiteral("SQLite"));
    harness.services().folderPicker().answer(folder);
    harness.click(window, QStringLiteral("cmdProjBrowse"));
    next(2);
    harness.click(window, QStringLiteral("chkTraces"));
    harness.click(window, QStringLiteral("chkHistory"));
    next(3);
    next(4);
    next(5);
    QElapsedTimer timer;
    timer.start();
    window.ExecuteActions();
    const double seconds = double(timer.nsecsElapsed()) * 1e-9;
    if (!window.runFinished() || !QFileInfo::exists(QDir(folder).filePath(name + QStringLiteral(".VLS"))))
        fail(QStringLiteral("the run through the window did not make the project"));
    lines = window.control<ui::RichTextBox>(QStringLiteral("txtResults"))->document()->blockCount();
    window.unload();
    return seconds;
}

void BM_WizardCreationRunSqlite(benchmark::State& state) {
    const int requirements = int(state.range(0));
    QTemporaryDir baseline, target;
    writeBaseline(QDir(baseline.path()), requirements, kPackages, kTracesPerRequirement);
    writeRunFiles(QDir(baseline.path()));
    const Installation installation;
    ui::testing::Harness harness;
    int run = 0;
    for (auto _ : state) {
        // Twice each, in the order alone, window, window, alone, each side's faster run kept: a
        // drift of the machine's load weighs on both sides alike, a burst on neither.
        double plain = std::numeric_limits<double>::max();
        double window = std::numeric_limits<double>::max();
        int lines = 0;
        const auto alone = [&] {
            const QString folder = QDir(target.path()).filePath(QStringLiteral("Alone%1").arg(++run));
            QDir().mkpath(folder);
            plain = std::min(plain, runAlone(baseline.path(), folder));
        };
        const auto windowed = [&] {
            const QString folder = QDir(target.path()).filePath(QStringLiteral("Window%1").arg(++run));
            QDir().mkpath(folder);
            window = std::min(window, runThroughTheWindow(harness, baseline.path(), folder, lines));
        };
        alone();
        windowed();
        windowed();
        alone();
        state.counters["project"] = window;
        state.counters["baseline"] = plain;
        state.counters["ratio"] = window / plain;
        state.counters["lines"] = lines;
        state.counters["requirements"] = requirements;
    }
}

BENCHMARK(BM_WizardCreationRunSqlite)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace createprojfrombl

int main(int argc, char** argv) {
    testing_env::prepare();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
