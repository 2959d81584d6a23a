// A processor run over 50 linked projects of one tracker database (SQLite sample, tracker
// stand-in, the registered engine) beside the refresh tool's own calls for the same 50
// projects; "own_s" is the processor's part (settings, logon, project list, log records).
#include "refresh/processor/processor.h"
#include "refresh/reader/application.h"

#include "featuresetup_testing.h"

#include "com/activation.h"
#include "dovrel/admin/adminproject.h"
#include "dovrel/dovrelentity.h"
#include "dovrel/testing/trackerfixture.h"
#include "dovrel/trackerschema.h"
#include "repository/model/attrvalue.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "testing/keyinstallation.h"
#include "testing/ratiobenchmark.h"
#include "testing/regsvr.h"
#include "testing/testenvironment.h"
#include "testing/testmodule.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using dovrel::testing::TrackerFixture;
namespace trackerschema = dovrel::trackerschema;

// The associated sample project plus 49 copies of its file.
constexpr int kProjects = 50;

// The data both sides of the comparison work on. The member order matters: the session comes from
// the tracker and the log path from the folder, so each must be declared after its source.
struct World {
    common::testing::KeyInstallation keys;
    QTemporaryDir folder;
    repository::testing::SampleModel sample{repository::Engine::SQLite};
    TrackerFixture tracker{repository::Engine::SQLite};
    com::Ptr<dovrel::DovrelSession> session = tracker.logon();
    QString log = folder.filePath(QStringLiteral("refresh.log"));
    QStringList projectFiles;

    World() {
        const QString active = QStringLiteral("1"), user = QStringLiteral("admin");
        // This makes the first linked project. Its user name is needed, since the processor passes
        // over projects without one.
        plexorintegration::testing::associateSample(sample, tracker, *session, folder.filePath(QStringLiteral("Sample.adm")),
                                                    {{"is_active", active}, {"YLUsername", user}});
        const auto project = sample.open();
        QString error;
        if (!plexorintegration::testing::saveFeatureSetup(
                session, project, project->getRequirement(sample.main().requirements.value(QStringLiteral("FEAT1")), 1),
                sample.mainPath(), error))
            qFatal("setup not saved: %s", qPrintable(error));
        // 49 further linked projects: copies of the project file, each with its administration file.
        projectFiles.append(sample.mainPath());
        // Starts at 2 because the sample itself is the first. For i = 2 the files are
        // "Administration 2.adm" and "Sample2.vls", and the last pair carries the number 50.
        for (int i = 2; i <= kProjects; ++i) {
            const QString name = QStringLiteral("Administration %1").arg(i);
            const QString file = folder.filePath(name + QStringLiteral(".adm"));
            const QString projectFile = folder.filePath(QStringLiteral("Sample%1.vls").arg(i));
            if (!QFile::copy(sample.mainPath(), projectFile))
                qFatal("project file not copied");
            // The baseline walks this list, so it must hold the same projects as the tracker
            // records, or the two sides would do different work.
            projectFiles.append(projectFile);
            // The administration file is written before the tracker record that points to it is
            // committed.
            dovrel::admin::AdminProject::write(file, {name, projectFile, QStringLiteral("CQ"), TrackerFixture::kSet, {}});
            dovrel::testing::commitRecord(*session, trackerschema::kRepositoryProject,
                                          {{"Name", name},
                                           {"KA_Project_Path", file},
                                           {"YLProjectPath", projectFile},
                                           {"is_active", active},
                                           {"YLUsername", user}});
        }
        // DVIRefresh.xml with the database's logon, as the configuration tool saves it.
        refresh::reader::DVDatabase entry;
        QString d = TrackerFixture::kDatabase, s = TrackerFixture::kSet, u = QStringLiteral("alice"), p = TrackerFixture::kPassword;
        if (!entry.logonToDB(d, s, u, p, true))
            qFatal("tracker logon refused");
        entry.setPassword(TrackerFixture::kPassword);
        // The baseline passes the same path to the tool, so both sides report to one log.
        entry.schedule().storeLogFile(log);
        com::makeObject<refresh::reader::DVDatabases>(folder.path())->saveDVDatabase(entry);
    }
};

void ProcessorRunOver50LinkedProjects(benchmark::State& state) {
    // Static, so that the costly set-up is done once, outside the measured functions, even if the
    // library enters this function more than once.
    static World w;
    // The same three steps by which the processor gets its tool. They stay outside the baseline
    // function, so their cost falls to the processor's side alone.
    const com::Ptr<com::Dispatchable> connector = com::createObject(u"PlexorIntegration.Connector");
    const com::Ptr<com::Dispatchable> integration = com::callMethod(*connector, "GetUniqueInstance").toObject();
    const com::Ptr<com::Dispatchable> tool = com::callMethod(*integration, "GetRefreshTool").toObject();
    // Joined with |= in the measured function, so one failed run is remembered even if later ones
    // succeed.
    bool failed = false;
    vl::benchmarking::compareWithBaseline(
        state, 1,
        [&] { failed |= refresh::processor::Processor(w.folder.path(), w.folder.path()).run(QStringLiteral("TestSet CQ")) != 0; },
        [&] {
            // The bare tool calls: no settings file, no tracker logon and no project list, which
            // is what the processor adds. The tracker records hold no stored password, hence the
            // empty one here.
            for (const QString& projectFile : w.projectFiles) {
                com::Variant session(w.session);
                com::callMethod(*tool, "RefreshAllYLRequirements", com::Variant::byRef(session), projectFile,
                                QStringLiteral("admin"), QString(), w.log);
            }
        },
        vl::benchmarking::Timing::Wall);
    // The exit code alone tells no reason, so the start of the log, at most 3000 bytes, goes into
    // the error message.
    if (failed) {
        QFile file(w.log);
        const QByteArray written = file.open(QIODevice::ReadOnly) ? file.readAll().left(3000) : QByteArray("(no log)");
        state.SkipWithError(("a processor run failed: " + written).constData());
    }
    // Both counters are filled by compareWithBaseline, so this line has to come after it. With 900
    // ms for the processor and 850 ms for the baseline, 50 ms would be its own part.
    state.counters["own_s"] = state.counters["project"].value - state.counters["baseline"].value;
    QFile file(w.log);
    const QByteArray written = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // A total over the whole log and not per run: the records of successive runs add up, so the
    // figure can be far above 50.
    state.counters["refreshed"] = double(written.count("was refreshed."));
    state.counters["not_associated"] = double(written.count("is not associated"));
}

// A fixed number of iterations keeps the library from searching for one with runs this long.
BENCHMARK(ProcessorRunOver50LinkedProjects)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    testing_env::prepare();
    QCoreApplication application(argc, argv);
    // The engine reads the tracker schema's names from its resource texts, which the echo would
    // replace.
    qunsetenv("VL_RESOURCE_ECHO");
    common::testing::registerComponents();
    // The components must be registered before the benchmark starts, because its first lines
    // create them by name.
    for (const char* library : {VL_DOVREL_LIBRARY, VL_PLEXORINTEGRATION_LIBRARY, VL_PLEXORLINKSTORAGE_LIBRARY, VL_KADMINSERVER_LIBRARY})
        testing_env::regsvr({QString::fromUtf8(library)});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
