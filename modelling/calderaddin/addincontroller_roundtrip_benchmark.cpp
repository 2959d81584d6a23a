// A requirement's use case shown by the add-in in the modeller's own process, asked from this
// process through the user's running-object table (DisplayCalderUseCase, the modeller reading
// the requirement back here), beside a bare call of the same controller through the same entry,
// and beside its floor: as many bare round trips and the requirement calls the modeller makes.
#include "addincontext.h"
#include "addinregistrycontroller.h"
#include "testing/offscreenapplication.h"

#include "calder/caldersession.h"
#include "com/activation.h"
#include "com/runningobjects.h"
#include "com/dispatch.h"
#include "dialogstesting.h"
#include "modelling/shared/backlinkattrs.h"
#include "morvane/metamodel.h"
#include "morvane/modelfile.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/sample/samplebuilder.h"
#include "testing/peerprocess.h"
#include "testing/ratiobenchmark.h"
#include "testing/regsvr.h"
#include "testing/testenvironment.h"

#include <QDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const QString kController = QStringLiteral("VlCalderAddin.AddinController");
const QString kTool = QStringLiteral("Veltra");
constexpr int kRounds = 51;
// The request and the modeller's calls back while it shows the use case.
constexpr int kRoundTrips = 7;
constexpr int32_t kRefreshAll = 30;
constexpr int32_t kValueByLabel = 4;

// A plain requirement of the sample with the text "Pay", its back link naming "Pay" of the
// model written at `path`.
com::LateBound linkedRequirement(repository::testing::SampleModel& sample, const com::Ptr<repository::Project>& project,
                                 const QString& path) {
    for (const int32_t key : sample.main().requirementKeys) {
        const com::LateBound requirement{com::Ptr<com::Dispatchable>(project->getRequirement(key, 1))};
        if (requirement.get("IsDocBased").toBool() || requirement.get("TextContainsNonTextData").toBool())
            continue;
        requirement.let("Text", QStringLiteral("Pay"));
        requirement.call("Save");
        calder::CalderSession session;
        morvane::Model& model = session.create();
        morvane::Element& pay = model.createElement(*model.root().ownedElements()[0], morvane::metaclass::kUseCase);
        model.setText(pay, morvane::TextField::Name, QStringLiteral("Pay"));
        model.setTaggedValue(pay, kTool, QStringLiteral("VeltraProjectPath"), sample.mainPath());
        model.setTaggedValue(pay, kTool, QStringLiteral("VeltraRequirementId"), requirement.get("GUID").toString());
        session.save(path);
        if (!modelling::backlink::write(requirement, pay.uniqueId(), path, QStringLiteral("UseCase")))
            return {};
        return requirement;
    }
    return {};
}

void DisplayCalderUseCaseRoundTrip(benchmark::State& state) {
    // A registry, running-object table and folders of this run's own, which the modeller inherits.
    testing_env::prepare();
    testing_env::offscreenApplication();
    dialogs::testing::registerComponents({dialogs::testing::Component::Veltra,
                                          dialogs::testing::Component::ResourceServices,
                                          dialogs::testing::Component::Utilities});
    const QString plugin = QStringLiteral(VL_CALDERADDIN_COMPONENT);
    if (testing_env::regsvr({QStringLiteral(VL_GENERALSERVICES_COMPONENT)}) != 0 || testing_env::regsvr({plugin}) != 0) {
        state.SkipWithError("regsvr failed");
        return;
    }
    repository::testing::SampleModel sample(repository::Engine::SQLite);
    for (const char* label : modelling::backlink::kLabels)
        repository::sample::addTextAttribute(sample.mainDatabase(), sample.main(), QLatin1String(label),
                                             sample.main().requirementTypes.keys());
    {
        calderaddin::AddinContext context;
        calderaddin::AddinRegistryController(context).SetRegProUser(QStringLiteral("admin"));
    }
    const com::Ptr<repository::Project> project = sample.open();
    const QString path = QDir(sample.folder()).filePath(QStringLiteral("shop.mdl"));
    const com::LateBound requirement = linkedRequirement(sample, project, path);
    if (!requirement) {
        state.SkipWithError("no requirement to link");
        return;
    }
    {
        testing_env::PeerProcess calder(QStringLiteral(VL_CALDER_PATH), {QStringLiteral("--script")},
                                        QStringLiteral("open ") + path);
        if (calder.line() != QStringLiteral("ok")) {
            state.SkipWithError("the modeller did not open the model");
            return;
        }
        const com::Ptr<com::Dispatchable> controller = com::getActiveObject(kController);
        if (!controller) {
            state.SkipWithError("the add-in is not in the running-object table");
            return;
        }
        const com::Variant asked = requirement.variant();
        bool shown = true;
        const auto show = [&] {
            shown = shown && com::callMethod(*controller, "DisplayCalderUseCase", asked) == com::Variant(QString());
        };
        vl::benchmarking::compareWithBaseline(
            state, 1, show, [&] { benchmark::DoNotOptimize(com::getProperty(*controller, "ClassDebugID")); },
            vl::benchmarking::Timing::Wall);
        // The floor: as many bare round trips as the showing makes (the request and the
        // modeller's six calls back), and the requirement calls those six make, made here.
        const auto floor = [&] {
            for (int trip = 0; trip < kRoundTrips; ++trip)
                benchmark::DoNotOptimize(com::getProperty(*controller, "ClassDebugID"));
            benchmark::DoNotOptimize(requirement.get("GUID"));
            requirement.call("Refresh", kRefreshAll);
            benchmark::DoNotOptimize(
                requirement.object("AttrValue", QLatin1String(modelling::backlink::kModelPath), kValueByLabel).get("Text"));
            requirement.call("Refresh", kRefreshAll);
            benchmark::DoNotOptimize(requirement.get("Text"));
        };
        // Timed in turn with the showing, so that both meet the same load.
        std::vector<double> shownTimes, floorTimes;
        for (int round = 0; round < kRounds; ++round) {
            shownTimes.push_back(vl::benchmarking::timeRound(show, vl::benchmarking::Timing::Wall));
            floorTimes.push_back(vl::benchmarking::timeRound(floor, vl::benchmarking::Timing::Wall));
        }
        state.counters["shown"] = vl::benchmarking::median(shownTimes);
        state.counters["floor"] = vl::benchmarking::median(floorTimes);
        calder.send({QStringLiteral("log")});
        int presented = 0;
        for (QString line = calder.line(); line.startsWith(QLatin1String("log ")); line = calder.line())
            presented += line.startsWith(QLatin1String("log Present ")) ? 1 : 0;
        if (!shown || presented == 0)
            state.SkipWithError("the use case was not shown");
        calder.send({QStringLiteral("exit")});
        calder.line();
    }
    testing_env::regsvr({QStringLiteral("-u"), plugin});
}
BENCHMARK(DisplayCalderUseCaseRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(kRounds);

}  // namespace
