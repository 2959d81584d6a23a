// The first save of a model with 1,000 pending requirement links on one project: the event
// controller's save beside the same back links written in one loop through the model, and beside
// the repository calls each entry needs; also with a quarter of the links, for the growth.
#include "action.h"
#include "addincontext.h"
#include "addineventcontroller.h"
#include "addinprojectmanager.h"
#include "calderdispids.h"
#include "caldermediator.h"
#include "veltramediator.h"

#include "calder/calderobjects.h"
#include "calder/caldersession.h"
#include "dialogstesting.h"
#include "modelling/shared/backlinkattrs.h"
#include "morvane/metamodel.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/sample/samplebuilder.h"
#include "testing/ratiobenchmark.h"
#include "testing/regsvr.h"
#include "testing/testenvironment.h"
#include "win/identity.h"
#include "testing/offscreenapplication.h"

#include <QDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

namespace id = calderaddin::dispid;

// The two counts registered below are 1000 and 1000 / 4 = 250, so a save whose cost grows in step
// with the links takes about four times as long at the larger one.
constexpr int kLinks = 1000;
constexpr int kGrowthFactor = 4;
constexpr int32_t kByGuid = 9;
constexpr int32_t kLookupWeight = 2;
// kRounds is the iteration count of the registered benchmark. kFloorRounds counts separate runs of
// the floor loop, which is timed outside the comparison.
constexpr int kRounds = 5;
constexpr int kFloorRounds = 3;
const QString kTool = QStringLiteral("Veltra");

// Setup pairs requirement i with use case i through guids[i] and useCaseIds[i]. The save and the
// model loop are then timed against each other, the floor is timed on its own, and the result is
// checked before teardown.
void FirstSaveWithPendingLinks(benchmark::State& state) {
    const int links = int(state.range(0));
    // A registry and folders of this run's own: the classes are this build's.
    testing_env::prepare();
    testing_env::offscreenApplication();
    dialogs::testing::registerComponents({dialogs::testing::Component::Veltra, dialogs::testing::Component::ResourceServices});
    // This early return comes before the user name override and the activation of the context, so
    // neither has to be undone here.
    if (testing_env::regsvr({QStringLiteral(VL_GENERALSERVICES_COMPONENT)}) != 0) {
        state.SkipWithError("regsvr failed");
        return;
    }
    // Stays in force until it is reset with nullopt at the end of the function.
    win::setUserNameOverride(QStringLiteral("admin"));
    repository::testing::SampleModel sample(repository::Engine::SQLite);
    // The back link is kept in text attributes with these labels, so they are added for every
    // requirement type before anything is written to them.
    for (const char* label : modelling::backlink::kLabels)
        repository::sample::addTextAttribute(sample.mainDatabase(), sample.main(), QLatin1String(label),
                                             sample.main().requirementTypes.keys());
    // The requirements, each linked to a use case of a model never saved.
    QStringList guids;
    {
        const com::Ptr<repository::Project> writer = sample.open();
        const int32_t type = sample.main().requirementTypes.cbegin().value();
        for (int i = 0; i < links; ++i) {
            // The text equals the name given to use case i further down, so a linked pair has no
            // name difference to settle.
            const com::Ptr<repository::Requirement> made =
                writer->createRequirement(QString(), QStringLiteral("Use case %1").arg(i), type, 1);
            made->save();
            guids << made->guid();
        }
        writer->closeProject();
    }
    const auto modeller = com::makeObject<calder::CalderApplication>();
    morvane::Model& model = modeller->session()->create();
    morvane::Element& view = *model.root().ownedElements()[0];
    QStringList useCaseIds;
    for (int i = 0; i < links; ++i) {
        morvane::Element& made = model.createElement(view, morvane::metaclass::kUseCase);
        model.setText(made, morvane::TextField::Name, QStringLiteral("Use case %1").arg(i));
        // This property is the use case's side of the link. The baseline loop reads it back to
        // find the requirement, so the tool name and property name must be the same in both
        // places.
        model.setTaggedValue(made, kTool, QStringLiteral("VeltraRequirementId"), guids[i]);
        useCaseIds << made.uniqueId();
    }
    calderaddin::AddinContext context;
    context.loadResources(testing_env::processFolder());
    const calderaddin::CalderObject app(modeller);
    context.activate(app);
    calderaddin::AddinEventController& events = *context.eventController;
    // The open event runs while the model still has no file. The save after it gives the path that
    // the back links carry.
    events.ProcessOnOpenModel(app);
    const QString path = QDir(sample.folder()).filePath(QStringLiteral("linked.mdl"));
    modeller->session()->save(path);

    QString projectPath = sample.mainPath();
    com::LateBound project;
    // Fetched once before any timing. The baseline and the floor share this object, so neither
    // pays for getting the project.
    context.veltraMediator->getVeltraProjectFromPath(projectPath, project);
    // The save's results are added up over the rounds, so a failure in an early round still shows
    // at the end. projectsOpen keeps only the count of the last round.
    int failed = 0, projectsOpen = 0;
    vl::benchmarking::compareWithBaseline(
        state, 1,
        [&] {
            // As the first save of a model that had no name at open.
            context.calderMediator->setModelNameOnOpen(QString());
            // Queueing sits inside the measured lambda, so its cost counts as part of the save,
            // and each round starts with the full set of links.
            for (int i = 0; i < links; ++i)
                context.projectManager->AddAction(sample.mainPath(), guids[i], calderaddin::kActionTypeRequirement,
                                                  calderaddin::kActionAssociated, useCaseIds[i]);
            failed += events.ProcessOnSaveModel(app, {}, false);
            projectsOpen = context.projectManager->projects().Count();
        },
        [&] {
            const calderaddin::CalderObject useCases =
                app.object(id::kApplicationCurrentModel).object(id::kModelUseCasesOfModel);
            const int32_t count = useCases.count();
            // Collections of the modeller count from 1, so the last index is count itself.
            for (int32_t i = 1; i <= count; ++i) {
                const calderaddin::CalderObject useCase = useCases.item(i);
                const QString guid = useCase.call(id::kElementGetToolProperty, kTool, QStringLiteral("VeltraRequirementId")).toString();
                // The project is not refreshed here, unlike in the floor, so this loop makes one
                // look-up and one write for each use case.
                const com::LateBound requirement = project.object("GetRequirement", guid, kByGuid, kLookupWeight, 0);
                modelling::backlink::write(requirement, useCase.get(id::kElementGetUniqueID).toString(), path,
                                           QStringLiteral("UseCase"));
            }
        },
        vl::benchmarking::Timing::Wall);
    // The repository calls each entry needs, in one plain loop: the project refreshed before the
    // save's look-up and again before the back link's fresh fetch, then the back link written.
    const auto floor = [&] {
        // With 1000 links one round makes 2000 refreshes, 2000 look-ups and 1000 writes. The ids
        // come from the lists made in the setup, so no call goes to the modeller.
        for (int i = 0; i < links; ++i) {
            project.call("Refresh", true);
            benchmark::DoNotOptimize(project.object("GetRequirement", guids[i], kByGuid, kLookupWeight, 0));
            project.call("Refresh", true);
            const com::LateBound requirement = project.object("GetRequirement", guids[i], kByGuid, kLookupWeight, 0);
            modelling::backlink::write(requirement, useCaseIds[i], path, QStringLiteral("UseCase"));
        }
    };
    std::vector<double> floorTimes;
    // The median of three rounds keeps one slow round from setting the figure.
    for (int round = 0; round < kFloorRounds; ++round)
        floorTimes.push_back(vl::benchmarking::timeRound(floor, vl::benchmarking::Timing::Wall));
    state.counters["floor"] = vl::benchmarking::median(floorTimes);
    const com::LateBound last = project.object("GetRequirement", guids.back(), kByGuid, kLookupWeight, 0);
    if (failed != 0 || projectsOpen != 1 ||
        modelling::backlink::read(last, modelling::backlink::kItemId, 30) != useCaseIds.back())
        state.SkipWithError("the save failed, opened the project more than once or wrote no back link");
    // SkipWithError marks the run as failed but does not leave the function, so the counter and
    // the teardown still follow.
    state.counters["projects"] = projectsOpen;
    context.deactivate();
    win::setUserNameOverride(std::nullopt);
}
// A fixed iteration count keeps the library from searching for one by repeating the whole save.
BENCHMARK(FirstSaveWithPendingLinks)
    ->ArgName("links")
    ->Arg(kLinks / kGrowthFactor)
    ->Arg(kLinks)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kRounds);

}  // namespace
