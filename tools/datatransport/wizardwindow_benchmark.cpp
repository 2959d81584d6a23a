// The sample project's move through the wizard window (offscreen, driven as a user would: Next
// on the pre-move report runs the move, the window showing each status and the post-move
// report) beside the same move without the window (RunMoveSequence over a plain window), each
// on a fresh copy of the sample pair, SQLite to SQLite. VL_BENCH_ROWS scales the sample
// (default: the sample as it is, about 300 requirements).
//
// Part of the whole-move benchmark program, whose main registers the components.
//
// Counters in seconds per move: "project" (through the window), "baseline" (without it),
// "ratio" (project / baseline); medians of the iterations, the two sides alternating. The sample is secured, so both log on as its administrator.
#include "frmwizard.h"
#include "modprojectmove.h"

#include "repository/database/database.h"
#include "repository/generalservices/projectfile.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/project/projectfile.h"
#include "repository/testing/testdatabases.h"
#include "testing/ratiobenchmark.h"
#include "ui/testing/harness.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace datatransport {
namespace {

using repository::Database;
using repository::Engine;
namespace move = modProjectMove;

constexpr int kSampleRequirementsPerScale = 300;
// The secured sample's administrator.
const QString kLogin = QStringLiteral("admin");
const QString kPassword = QStringLiteral("admin-pw");

int sampleScale() {
    const char* rows = std::getenv("VL_BENCH_ROWS");
    return rows && std::atoi(rows) > kSampleRequirementsPerScale ? std::atoi(rows) / kSampleRequirementsPerScale : 1;
}

// A fresh sample pair and an empty destination with its project and link files.
struct MoveSetup {
    MoveSetup() : sample(Engine::SQLite, sampleScale()) {
        sample.partnerDatabase().run(QStringLiteral(
            "INSERT INTO VLUSERS (ID, LOGINNAME, GROUPID) SELECT 900000, 'dtcw', GROUPID FROM VLUSERS WHERE LOGINNAME = 'admin'"));
        sample.secureMainProject();
        destination = databases.newDatabase(Engine::SQLite);
        repository::ProjectFileInfo info;
        info.path = QDir(folder.path()).filePath(QStringLiteral("Target.vls"));
        info.name = QStringLiteral("Target");
        info.database = destination->settings();
        repository::writeProjectFiles(info);
        destinationLink = info.linkFilePath;
    }

    repository::testing::TestDatabases databases;
    repository::testing::SampleModel sample;
    std::shared_ptr<Database> destination;
    QTemporaryDir folder;
    QString destinationLink;
};

// Through the window: the steps up to the pre-move report untimed, then Next timed.
double moveThroughTheWindow(ui::testing::Harness& harness, QString& failure) {
    MoveSetup setup;
    frmWizard window([&](const QString&, int32_t& kind) {
        kind = 7;
        return repository::ProjectFile::open(setup.destinationLink);
    });
    window.move().keyLogFolder = setup.folder.path();
    window.showModeless();
    harness.click(window, QStringLiteral("cmdNav(3)"));
    harness.services().fileOpen().answer(setup.sample.mainPath());
    harness.click(window, QStringLiteral("Command1"));
    harness.click(window, QStringLiteral("cmdChooseDest"));
    harness.whenShown(QStringLiteral("frmVeltraLogin"), [&](ui::Form& dialog) {
        harness.type(dialog, QStringLiteral("txtUserName"), kLogin);
        harness.type(dialog, QStringLiteral("txtPassword"), kPassword);
        harness.click(dialog, QStringLiteral("cmdOK"));
    });
    harness.click(window, QStringLiteral("cmdNav(3)"));
    QElapsedTimer clock;
    clock.start();
    harness.click(window, QStringLiteral("cmdNav(3)"));
    const double seconds = clock.nsecsElapsed() * 1e-9;
    if (!window.move().moveCompleted)
        failure = QStringLiteral("through the window: ") + window.move().errorText + window.move().reports.join(u' ');
    harness.click(window, QStringLiteral("cmdNav(1)"));
    return seconds;
}

// Without it: the same move over a plain window, the external projects collected untimed.
double moveWithoutTheWindow(QString& failure) {
    MoveSetup setup;
    MoveContext context;
    context.sourceProjectFile = move::GetVLS(setup.sample.mainPath());
    context.destProjectFile = move::GetVLS(setup.sample.mainPath());
    context.sourceLinkFile = move::GetVLL(setup.sample.mainPath());
    context.destLinkFile = repository::ProjectFile::open(setup.destinationLink);
    context.keyLogFolder = setup.folder.path();
    const auto window = std::make_shared<PlainWizardWindow>();
    window->UserID = window->VeltraUID = kLogin;
    window->VeltraPW = window->PW = kPassword;
    window->sourceLocationText = setup.sample.mainPath();
    context.window = window;
    bool canceled = false;
    if (!move::BuildExternalProjectCollection(context, context.sourceProjectFile, canceled))
        failure = QStringLiteral("without the window: no external projects");
    QElapsedTimer clock;
    clock.start();
    move::RunMoveSequence(context);
    const double seconds = clock.nsecsElapsed() * 1e-9;
    if (!context.moveCompleted)
        failure = QStringLiteral("without the window: ") + context.errorText;
    move::ReleaseExternalProjects(context);
    return seconds;
}

void BM_MoveThroughTheWindow(benchmark::State& state) {
    ui::testing::Harness::ensureApplication();
    ui::testing::Harness harness;
    std::vector<double> project, baseline;
    QString failure;
    bool windowFirst = true;
    for (auto _ : state) {
        if (windowFirst) {
            project.push_back(moveThroughTheWindow(harness, failure));
            baseline.push_back(moveWithoutTheWindow(failure));
        } else {
            baseline.push_back(moveWithoutTheWindow(failure));
            project.push_back(moveThroughTheWindow(harness, failure));
        }
        windowFirst = !windowFirst;
    }
    if (!failure.isEmpty())
        state.SkipWithError(failure.toStdString().c_str());
    const double p = vl::benchmarking::median(project);
    const double b = vl::benchmarking::median(baseline);
    state.counters["project"] = p;
    state.counters["baseline"] = b;
    state.counters["ratio"] = b > 0 ? p / b : 0;
}

BENCHMARK(BM_MoveThroughTheWindow)->Unit(benchmark::kMillisecond)->Iterations(6)->UseRealTime();

}  // namespace
}  // namespace datatransport
