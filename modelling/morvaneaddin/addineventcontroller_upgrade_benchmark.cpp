// Saving an imported model of 2,000 use cases whose requirements link back to its old file: the
// event controller moves every link onto the saved file (one query of the linked requirements,
// one fetch, each requirement saved once), beside plain updates of the same attribute rows, and
// beside the floor of its result: the rows each requirement's save writes (its new version, the
// value, a history row), written plainly in one transaction.
#include "addincontext.h"
#include "addineventcontroller.h"
#include "morvanemediator.h"

#include "modproxy.h"

#include "dialogstesting.h"
#include "modelling/shared/backlinkattrs.h"
#include "morvane/element.h"
#include "morvane/metamodel.h"
#include "morvane/modelfile.h"
#include "morvane/testing/modelbuilder.h"
#include "repository/database/database.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/sample/samplebuilder.h"
#include "testing/benchmarksample.h"
#include "testing/ratiobenchmark.h"
#include "testing/testenvironment.h"
#include "testing/offscreenapplication.h"


#include <benchmark/benchmark.h>

#include <functional>

namespace {

namespace mc = vlmorvaneconduit;

constexpr int kRequirements = 2000;
constexpr int kRequirementsPerPackage = 20;
constexpr int kGrowthFactor = 4;
constexpr int kRounds = 5;
constexpr int32_t kLinkedFlag = 8;

void useCasesOf(const morvane::Element& owner, QStringList& ids) {
    for (const std::unique_ptr<morvane::Element>& owned : owner.ownedElements()) {
        if (owned->metaclassId() == morvane::metaclass::kUseCase)
            ids.append(owned->uniqueId());
        useCasesOf(*owned, ids);
    }
}

enum class Beside { PlainUpdates, TheSavesRows };

// The rows of a versioned save of each requirement, as plainly as the engine allows.
void writeSavesRows(repository::Database& db, const QList<int32_t>& keys, int32_t pathField, const QString& value) {
    std::vector<morvaneaddin::testing::SavedRows> saves;
    saves.reserve(size_t(keys.size()));
    for (const int32_t key : keys)
        saves.push_back({key, {{pathField, value}}});
    morvaneaddin::testing::writeSavesRows(db, saves);
}

void SaveOfAnImportedModelWithLinkedRequirements(benchmark::State& state, Beside beside) {
    const int requirements = int(state.range(0));
    testing_env::offscreenApplication();
    dialogs::testing::registerComponents({dialogs::testing::Component::Veltra, dialogs::testing::Component::ResourceServices});
    repository::testing::SampleModel sample(repository::Engine::SQLite);
    QStringList types = sample.main().requirementTypes.keys();
    types.sort();
    for (const char* label : modelling::backlink::kLabels)
        repository::sample::addTextAttribute(sample.mainDatabase(), sample.main(), QLatin1String(label), types);
    const int32_t pathField = sample.mainDatabase()
                                  .run(QStringLiteral("SELECT ID FROM VLUSERDEFINEDFIELDS WHERE LABEL = ?"),
                                       {QString::fromLatin1(modelling::backlink::kModelPath)})
                                  .at(0, 0)
                                  .toInt();

    // The model of the visual modeller, opened; each use case linked from one requirement.
    const QString modelPath = sample.folder() + QStringLiteral("/imported.mdl");
    morvane::writeModelFile(*morvane::testing::generatedModel(requirements, requirements / kRequirementsPerPackage), modelPath);
    QStringList useCases;
    useCasesOf(morvane::readModelFile(modelPath)->root(), useCases);
    mc::ModProxy::SetCurrentModel(mc::ModProxy::GetSession()->openModel(modelPath));
    const mc::Ptr<mc::IMorvaneModel> model = mc::ModProxy::GetCurrentModel();
    const QString oldPath = QStringLiteral("\\\\server\\models\\imported.mdl");
    QList<int32_t> keys;
    {
        const com::Ptr<repository::Project> writer = sample.open();
        const int32_t type = sample.main().requirementTypes.value(types.first());
        for (int i = 0; i < requirements && i < useCases.size(); ++i) {
            const com::Ptr<repository::Requirement> requirement =
                writer->createRequirement(QStringLiteral("Use case link %1").arg(i), QStringLiteral("Linked"), type, 1);
            requirement->save();
            const com::LateBound linked{com::Ptr<com::Dispatchable>(requirement)};
            if (!modelling::backlink::write(linked, useCases.at(i), oldPath, QStringLiteral("UseCase"))) {
                state.SkipWithError("the back link was not written");
                return;
            }
            // As older versions left it: the name and text not yet taken from the use case.
            linked.let("TableFlag", linked.get("TableFlag").toLong() & ~kLinkedFlag);
            linked.call("Save");
            keys.append(requirement->key());
        }
    }
    if (keys.size() != requirements) {
        state.SkipWithError("the model has too few use cases");
        return;
    }

    morvaneaddin::AddinContext context;
    context.loadResources(testing_env::processFolder());
    context.activate();
    context.g_oMorvaneMediator = std::make_shared<morvaneaddin::MorvaneMediator>(context);
    context.g_oMorvaneMediator->setMorvaneApplication(mc::ModProxy::GetApplication());
    morvaneaddin::AddinEventController events(context);
    const com::LateBound project{com::Ptr<com::Dispatchable>(sample.open())};

    // Each round moves every link to the other of two files, so every requirement changes.
    const QString targets[] = {QStringLiteral("\\\\server\\models\\saved-a.mdl"), QStringLiteral("\\\\server\\models\\saved-b.mdl")};
    int projectRound = 0;
    int baselineRound = 0;
    repository::Database& db = sample.mainDatabase();
    vl::benchmarking::compareWithBaseline(
        state, 1,
        [&] {
            const QString& target = targets[projectRound++ % 2];
            events.UpdateReqsOnCalderUpgrade(project, model, target);
            events.UpdateDocsOnCalderUpgrade(project, model, target);
        },
        [&] {
            const QString value = targets[baselineRound++ % 2];
            if (beside == Beside::TheSavesRows) {
                writeSavesRows(db, keys, pathField, value);
                return;
            }
            repository::Transaction transaction(db);
            for (const int32_t key : keys)
                db.run(QStringLiteral("UPDATE VLUSERDEFINEDFIELDVALUES SET FIELDVALUE = ? WHERE REQUIREMENTID = ? AND FIELDID = ?"),
                       {value, key, pathField});
            transaction.commit();
        },
        vl::benchmarking::Timing::Wall);
    // One more round, untimed: every link is on its file.
    const QString& last = targets[projectRound % 2];
    events.UpdateReqsOnCalderUpgrade(project, model, last);
    const int moved = db.run(QStringLiteral("SELECT COUNT(*) FROM VLUSERDEFINEDFIELDVALUES WHERE FIELDID = ? AND FIELDVALUE = ?"),
                             {pathField, last})
                          .at(0, 0)
                          .toInt();
    state.counters["moved"] = moved;
    if (moved != requirements)
        state.SkipWithError("the links were not all moved");
    context.deactivate();
}
// Beside plain updates also at a quarter of the size, for the growth.
BENCHMARK_CAPTURE(SaveOfAnImportedModelWithLinkedRequirements, PlainUpdates, Beside::PlainUpdates)
    ->ArgName("requirements")
    ->Arg(kRequirements / kGrowthFactor)
    ->Arg(kRequirements)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kRounds);
BENCHMARK_CAPTURE(SaveOfAnImportedModelWithLinkedRequirements, TheSavesRows, Beside::TheSavesRows)
    ->ArgName("requirements")
    ->Arg(kRequirements)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kRounds);

}  // namespace
