// A schedule of 5,000 tasks with ten text slots each: opened and saved through the schedule
// files, beside libxml2's own parse and dump of the same file in the same run (ratio); and one
// GetField in this process and across processes to vlmsproject.

#include "office/project/mspdifile.h"
#include "office/project/projectapplication.h"

#include "com/activation.h"
#include "com/dispatch.h"
#include "testing/ratiobenchmark.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace office::project;

constexpr int kTasks = 5000;
constexpr int kSlotsPerTask = 10;
// Each task fills the ten slots 20 to 29.
constexpr int kFirstSlot = 20;
constexpr int kOutlineDepth = 3;
constexpr int16_t kProxyKeyField = 63;

// main sets this before any benchmark runs; scheduleFile builds its path from it once and keeps
// that path.
QString& folder() {
    static QString path;
    return path;
}

const QString& scheduleFile() {
    // The file is made on the first call and shared by all the benchmarks, so its cost must stay
    // outside the timed parts: each caller asks for it before its loop.
    static const QString path = [] {
        Schedule schedule(1);
        for (int i = 0; i < kTasks; ++i) {
            const int row = schedule.addTask(QStringLiteral("Task %1 of the release plan").arg(i + 1));
            // Tasks 0, 1, 2, 3 get levels 1, 2, 3, 1.
            const int level = 1 + i % kOutlineDepth;  // a task with two levels of subtasks, then the next
            // A new task starts at the level of the one above, so the loops move it from there:
            // task 1 is indented once, task 3 is outdented twice. They end because a target is
            // never below level 1 nor more than one deeper than the task above, which are the
            // limits indent and outdent enforce.
            while (schedule.row(row).level > level)
                schedule.outdent(row);
            while (schedule.row(row).level < level)
                schedule.indent(row);
            for (int s = 0; s < kSlotsPerTask; ++s)
                schedule.setField(row, kFirstSlot + s, QStringLiteral("value %1.%2").arg(i).arg(s));
        }
        const QString file = folder() + QStringLiteral("/large.xml");
        writeMspdi(file, schedule);
        return file;
    }();
    return path;
}

void BM_OpenAndSave5000Tasks(benchmark::State& state) {
    const QString source = scheduleFile();
    const QString ours = folder() + QStringLiteral("/ours.xml");
    const QString bare = folder() + QStringLiteral("/bare.xml");
    // Kept in named variables because libxml2 is given pointers into them on every run of the
    // baseline.
    const QByteArray sourceName = QFile::encodeName(source);
    const QByteArray bareName = QFile::encodeName(bare);
    vl::benchmarking::compareWithBaseline(
        state, 1,
        [&] {
            // A fresh schedule for each run, since reading appends rows and would otherwise pile
            // up on those of the run before.
            Schedule schedule(1);
            readMspdi(source, schedule);
            writeMspdi(ours, schedule);
        },
        [&] {
            // XML_PARSE_HUGE lifts the parser's built-in size limits, and XML_PARSE_NONET keeps it
            // from fetching anything over the network.
            xmlDocPtr doc = xmlReadFile(sourceName.constData(), nullptr, XML_PARSE_NONET | XML_PARSE_HUGE);
            xmlSaveFile(bareName.constData(), doc);
            xmlFreeDoc(doc);
        });
}
BENCHMARK(BM_OpenAndSave5000Tasks)->Iterations(15)->Unit(benchmark::kMillisecond);

// Both GetField benchmarks share this loop and go through the same dispatch calls, so their
// results differ by where the application object lives. Finding the task and setting its field
// happen before the loop and are not timed.
void getFieldLoop(benchmark::State& state, com::Dispatchable& application) {
    const com::Ptr<com::Dispatchable> project = com::getProperty(application, "ActiveProject").toObject();
    const com::Ptr<com::Dispatchable> tasks = com::getProperty(*project, "Tasks").toObject();
    // Row 2500, in the middle of the schedule.
    const com::Ptr<com::Dispatchable> task = com::callMethod(*tasks, "Item", int32_t(kTasks / 2)).toObject();
    com::callMethod(*task, "SetField", kProxyKeyField, QStringLiteral("1234"));
    for (auto _ : state) {
        com::Variant text = com::callMethod(*task, "GetField", kProxyKeyField);
        benchmark::DoNotOptimize(text);
    }
}

void BM_GetFieldInProcess(benchmark::State& state) {
    // A session of its own, apart from processSession, so each run starts with no schedule open.
    const auto application = com::makeObject<ProjectApplication>(std::make_shared<ProjectSession>());
    com::callMethod(*application, "FileOpen", scheduleFile());
    getFieldLoop(state, *application);
}
BENCHMARK(BM_GetFieldInProcess)->Unit(benchmark::kMicrosecond);

// Needs the registration done in main: createObject finds the server by its ProgID.
void BM_GetFieldAcrossProcesses(benchmark::State& state) {
    const com::Ptr<com::Dispatchable> application = com::createObject(QString::fromLatin1(kProgIdProjectApplication));
    com::callMethod(*application, "FileOpen", scheduleFile());
    getFieldLoop(state, *application);
    // The library may call this function several times while it settles on an iteration count, and
    // each call opens the file again.
    com::callMethod(*application, "FileClose", int32_t(0), false);
}
BENCHMARK(BM_GetFieldAcrossProcesses)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // A registry and runtime folder of this run only; the server runs without a window.
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/vlbench-XXXXXX"));
    QDir(root.path()).mkpath(QStringLiteral("registry"));
    QDir(root.path()).mkpath(QStringLiteral("runtime"));
    QDir(root.path()).mkpath(QStringLiteral("files"));
    // The XDG rules ask for a runtime directory that only its owner can enter.
    QFile::setPermissions(root.path() + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ::setenv("VL_REGISTRY_DIR", QFile::encodeName(root.path() + QStringLiteral("/registry")).constData(), 1);
    ::setenv("XDG_RUNTIME_DIR", QFile::encodeName(root.path() + QStringLiteral("/runtime")).constData(), 1);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("QT_QPA_PLATFORM");
    folder() = root.path() + QStringLiteral("/files");
    QCoreApplication app(argc, argv);
    QProcess registration;
    // Started after the environment is set, because the child process inherits it and so registers
    // in the registry folder of this run.
    registration.start(QStringLiteral(VL_MSPROJECT_PATH), {QStringLiteral("-RegServer")});
    // Waits at most 30 seconds; a program that cannot be started fails here as well.
    if (!registration.waitForFinished(30000) || registration.exitCode() != 0) {
        std::fprintf(stderr, "cannot register vlmsproject\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
