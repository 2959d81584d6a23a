// Closing unsaved a model whose journal holds 2,000 removed requirement back links (each put back
// on its requirement) beside plain updates of the same attribute rows in one transaction, and beside the floor of its
// result: the rows each requirement's save writes (its new version, the three values, a history
// row), written plainly in one transaction; on each engine.
#include "addincontext.h"
#include "addineventcontroller.h"
#include "addinprojectmanager.h"
#include "morvanemediator.h"
#include "veltramediator.h"

#include "modproxy.h"
#include "morvaneapplication.h"

#include "dialogstesting.h"
#include "modelling/shared/backlinkattrs.h"
#include "morvane/element.h"
#include "morvane/metamodel.h"
#include "morvane/modelfile.h"
#include "morvane/testing/modelbuilder.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "testing/benchmarksample.h"
#include "testing/offscreenapplication.h"
#include "testing/ratiobenchmark.h"
#include "testing/regsvr.h"
#include "testing/testenvironment.h"
#include "ui/testing/harness.h"
#include "win/identity.h"

#include <QHash>

#include <benchmark/benchmark.h>

namespace {

namespace mc = vlmorvaneconduit;
using morvaneaddin::AddinEventController;

// The larger of the two sizes. With kLinksPerPackage at 100 it asks for 20 packages, and with
// kGrowthFactor at 4 the smaller size is 500 links in 5 packages, so both sizes keep the same
// number of links per package.
constexpr int kLinks = 2000;
constexpr int kLinksPerPackage = 100;
constexpr int kGrowthFactor = 4;
// Iterations of each benchmark, fixed so that the library does not choose a count of its own.
constexpr int kRounds = 5;
constexpr int32_t kUseCaseKind = 14;

// One use case tied to one requirement. The journal names the requirement by its GUID, while the
// plain SQL of the baseline needs its integer key, so both are kept.
struct Link {
    QString elementId;
    QString requirementGuid;
    int32_t requirementId = 0;
};

// The use cases of the generated model, in document order.
void useCasesOf(const morvane::Element& owner, QStringList& ids) {
    // An element is added before its own children are visited, and the descent goes on below a use
    // case too, so nested ones are found at whatever depth they lie.
    for (const std::unique_ptr<morvane::Element>& owned : owner.ownedElements()) {
        if (owned->metaclassId() == morvane::metaclass::kUseCase)
            ids.append(owned->uniqueId());
        useCasesOf(*owned, ids);
    }
}

// What the close is measured against: updates of the attribute values alone, or the rows that
// saving each requirement writes.
enum class Beside { PlainUpdates, TheSavesRows };

// Builds a sample repository and a generated model of the same number of links, then times
// journalling the removals and closing the model against the chosen baseline. The set-up stays
// outside the two timed functions, and the result is checked once after the last round.
void CloseUnsavedWithBackLinks(benchmark::State& state, repository::Engine engine, Beside beside) {
    const int linkCount = int(state.range(0));
    testing_env::offscreenApplication();
    ui::testing::Harness harness;
    dialogs::testing::registerComponents({dialogs::testing::Component::Veltra, dialogs::testing::Component::ResourceServices,
                                          dialogs::testing::Component::Utilities});
    if (testing_env::regsvr({QStringLiteral(VL_GENERALSERVICES_COMPONENT)}) != 0) {
        // SkipWithError only marks the run as failed and does not leave the function, hence the
        // return. The user name is not overridden yet at this point, so nothing has to be undone.
        state.SkipWithError("the file services could not be registered");
        return;
    }
    win::setUserNameOverride(QStringLiteral("admin"));
    repository::testing::SampleModel sample(engine);
    QStringList types;
    // Fills the list of requirement types and returns the attribute field ids by name; both are
    // used below, the first type for the new requirements and the ids for the baseline's rows.
    const QHash<QString, int32_t> fields = morvaneaddin::testing::addBackLinkAttributes(sample, types);

    const QString modelPath = sample.folder() + QStringLiteral("/generated.mdx");
    morvane::writeModelFile(*morvane::testing::generatedModel(linkCount, linkCount / kLinksPerPackage), modelPath);
    QStringList elementIds;
    // The ids are read back from the written file, so they are those the opened model is loaded
    // with.
    useCasesOf(morvane::readModelFile(modelPath)->root(), elementIds);
    mc::ModProxy::SetApplication(com::makeObject<mc::MorvaneApplication>());
    mc::ModProxy::SetCurrentModel(mc::ModProxy::GetSession()->openModel(modelPath));
    const mc::Ptr<mc::IMorvaneModel> model = mc::ModProxy::GetCurrentModel();

    std::vector<Link> links;
    {
        // The writing project lives only in this block, so this reference to it is gone before the
        // timing starts.
        const com::Ptr<repository::Project> writer = sample.open();
        const int32_t type = sample.main().requirementTypes.value(types.first());
        for (int i = 0; i < linkCount; ++i) {
            const com::Ptr<repository::Requirement> requirement =
                writer->createRequirement(QStringLiteral("Linked %1").arg(i), QStringLiteral("Linked"), type, 1);
            requirement->save();
            const com::LateBound bound{com::Ptr<com::Dispatchable>(requirement)};
            // Use case i is paired with requirement i, so the model must hold at least linkCount
            // use cases; at() does not allow an index past the end.
            links.push_back({elementIds.at(i), bound.get("GUID").toString(), requirement->key()});
        }
    }

    morvaneaddin::AddinContext context;
    context.loadResources(testing_env::processFolder());
    context.activate();
    context.g_oMorvaneMediator = std::make_shared<morvaneaddin::MorvaneMediator>(context);
    context.g_oMorvaneMediator->setMorvaneApplication(mc::ModProxy::GetApplication());
    context.g_oAddinEventController = std::make_shared<AddinEventController>(context);
    morvaneaddin::AddinProjectManager& projects = *context.g_oAddinProjectManager;
    const QString projectPath = sample.mainPath();
    const QString modelGuid = model->GetUniqueID();
    const QString modelFile = model->getFileName();
    // Journals one removed requirement link per pair. The element id and the model file are each
    // followed by an empty string: the link as it was, and nothing in its place.
    const auto journalRemovals = [&] {
        for (const Link& link : links)
            projects.AddAction(modelGuid, projectPath, link.elementId, link.requirementGuid,
                               AddinEventController::kRequirementElement, AddinEventController::kRequirementLinkAction,
                               link.elementId, QString(), modelFile, QString(), kUseCaseKind);
    };

    repository::Database& db = sample.mainDatabase();
    const int32_t itemField = fields.value(QLatin1String(modelling::backlink::kItemId));
    const int32_t pathField = fields.value(QLatin1String(modelling::backlink::kModelPath));
    const int32_t typeField = fields.value(QLatin1String(modelling::backlink::kType));
    // Three attribute values per requirement, 6,000 for 2,000 links, gathered before the timing so
    // that the baseline only writes.
    std::vector<morvaneaddin::testing::SavedRows> saves;
    for (const Link& link : links)
        saves.push_back({link.requirementId,
                         {{itemField, link.elementId}, {pathField, modelFile}, {typeField, QStringLiteral("UseCase")}}});
    int16_t closed = 0;
    // Wall time is taken because a PostgreSQL server works in its own process, whose time the CPU
    // clock of this one would miss.
    vl::benchmarking::compareWithBaseline(
        state, 1,
        [&] {
            // Closing drops the model's journal, so each round has to fill it again or the next
            // close would find nothing to revert. The filling therefore counts in the measured
            // time.
            journalRemovals();
            // The maximum keeps a failure from being hidden by a later good round: kDone is 0 and
            // kFailed is 1, so a single failed close leaves 1.
            closed = std::max(closed, context.g_oAddinEventController->ProcessOnCloseModel(mc::ModProxy::GetApplication()));
        },
        [&] {
            if (beside == Beside::TheSavesRows) {
                morvaneaddin::testing::writeSavesRows(db, saves);
                return;
            }
            // One transaction, as the close commits once.
            repository::Transaction transaction(db);
            for (const Link& link : links) {
                // One statement per attribute, so 500 links make 1,500 updates and 2,000 links
                // make 6,000.
                for (const auto& [field, value] : {std::pair{itemField, link.elementId}, std::pair{pathField, modelFile},
                                                   std::pair{typeField, QStringLiteral("UseCase")}})
                    db.run(QStringLiteral("UPDATE VLUSERDEFINEDFIELDVALUES SET FIELDVALUE = ? "
                                          "WHERE REQUIREMENTID = ? AND FIELDID = ?"),
                           {value, link.requirementId, field});
            }
            transaction.commit();
        },
        vl::benchmarking::Timing::Wall);

    // Counts the requirements whose element id is filled in; a NULL value fails the comparison and
    // is left out too.
    const repository::ResultSet restored = db.run(
        QStringLiteral("SELECT COUNT(*) FROM VLUSERDEFINEDFIELDVALUES WHERE FIELDID = ? AND FIELDVALUE <> ''"), {itemField});
    state.counters["restored"] = restored.at(0, 0).toInt();


    // The test is for fewer than linkCount, not for a different number, as the count covers the
    // whole table and is not limited to the requirements created here. The clean-up below still
    // runs after a failure.
    if (closed != AddinEventController::kDone || restored.at(0, 0).toInt() < linkCount)
        state.SkipWithError("the close did not put every back link back");
    context.deactivate();
    // Lifts the user name set at the start, so that it does not carry over into the next benchmark
    // of the process.
    win::setUserNameOverride(std::nullopt);
}
// Beside plain updates also at a quarter of the links, for the growth.
void atTwoSizes(benchmark::internal::Benchmark* b) {
    // Runs 500 and then 2,000 links: a close that grows linearly takes about four times as long at
    // the second size, a quadratic one about sixteen times.
    b->ArgName("links")->Arg(kLinks / kGrowthFactor)->Arg(kLinks);
}
BENCHMARK_CAPTURE(CloseUnsavedWithBackLinks, SQLite, repository::Engine::SQLite, Beside::PlainUpdates)
    ->Apply(atTwoSizes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kRounds);
BENCHMARK_CAPTURE(CloseUnsavedWithBackLinks, PostgreSQL, repository::Engine::PostgreSQL, Beside::PlainUpdates)
    ->Apply(atTwoSizes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kRounds);
// The comparison with the saves' rows runs at the full size only, as the growth is already shown
// by the two benchmarks above.
BENCHMARK_CAPTURE(CloseUnsavedWithBackLinks, SQLiteTheSavesRows, repository::Engine::SQLite, Beside::TheSavesRows)
    ->ArgName("links")
    ->Arg(kLinks)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kRounds);
BENCHMARK_CAPTURE(CloseUnsavedWithBackLinks, PostgreSQLTheSavesRows, repository::Engine::PostgreSQL, Beside::TheSavesRows)
    ->ArgName("links")
    ->Arg(kLinks)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kRounds);

}  // namespace
