// The package menu's states before it shows, for a linked package of 2,000 use cases that carry
// a project and nothing else (the stale mappings the walk clears), by dispatch id through the
// controller, beside the same walk over the stand-in's typed model.
#include "addincontext.h"
#include "testing/offscreenapplication.h"
#include "addincontroller.h"

#include "calder/calderobjects.h"
#include "calder/caldersession.h"
#include "morvane/metamodel.h"
#include "morvane/modelfile.h"

#include "testing/ratiobenchmark.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Times one package-menu pass two ways over one modeller session: the controller's
// OnEnableContextMenuItems, called as the modeller would, and typedStates, a plain loop that
// serves as the baseline. Fixture writes the model file, the modeller opens it and selects the
// package, and the controller must be activated before the first pass. Both sides read and write
// the same open model and the same menu items, so typedStates has to reach the same decision as
// the controller for the ratio to mean anything.
constexpr int kUseCases = 2'000;
const QString kTool = QStringLiteral("Veltra");
const QString kProjectPath = QStringLiteral("VeltraProjectPath");

struct Fixture {
    QTemporaryDir folder;
    // Built from folder, so it must stay declared after it. The file lives as long as the Fixture,
    // because the temporary directory is deleted with it.
    QString path = folder.filePath(QStringLiteral("large.mdl"));
    QString packageId;

    Fixture() {
        calder::CalderSession session;
        morvane::Model& model = session.create();
        morvane::Element& package = model.createElement(*model.root().ownedElements()[0], morvane::metaclass::kPackage);
        model.setText(package, morvane::TextField::Name, QStringLiteral("Large"));
        model.setTaggedValue(package, kTool, kProjectPath, QStringLiteral("project.vls"));
        // The id outlives this constructor's session, which an element reference would not; it
        // finds the package again once the file is reopened.
        packageId = package.uniqueId();
        for (int i = 0; i < kUseCases; ++i) {
            morvane::Element& useCase = model.createElement(package, morvane::metaclass::kUseCase);
            model.setText(useCase, morvane::TextField::Name, QStringLiteral("Use case %1").arg(i));
            model.setTaggedValue(useCase, kTool, kProjectPath, QStringLiteral("project.vls"));
        }
        session.save(path);
    }
};

// The same decision over the typed model: the package's path, a use case with a document or a
// requirement, stale project paths cleared, the item's state set.
void typedStates(calder::CalderSession& session, const QString& packageId) {
    morvane::Model& model = *session.model();
    morvane::Element& package = *model.find(packageId);
    // A missing path and an empty one both count as not linked.
    const bool linked = !package.taggedValue(kTool, kProjectPath).value_or(QString()).isEmpty();
    bool mapped = false;
    for (const auto& owned : package.ownedElements()) {
        if (owned->metaclassId() != morvane::metaclass::kUseCase)
            continue;
        const bool hasLink = !owned->taggedValue(kTool, QStringLiteral("VeltraDocumentName")).value_or(QString()).isEmpty() ||
                             !owned->taggedValue(kTool, QStringLiteral("VeltraRequirementId")).value_or(QString()).isEmpty();
        if (hasLink) {
            mapped = true;
            break;
        }
        // Writes only where a path is still set, so a second pass over the same session finds
        // nothing left to clear.
        if (!owned->taggedValue(kTool, kProjectPath).value_or(QString()).isEmpty())
            model.setTaggedValue(*owned, kTool, kProjectPath, QString());
    }
    for (calder::ContextMenuItem& item : session.menuItems())
        if (item.internalName == QLatin1String("DisassocPackage"))
            item.state = linked && !mapped ? 1 : 0;
}

void EnablePackageMenuOf2000UseCases(benchmark::State& state) {
    testing_env::offscreenApplication();
    Fixture fixture;
    const auto modeller = com::makeObject<calder::CalderApplication>();
    modeller->session()->open(fixture.path);
    modeller->session()->selectedElements() = {fixture.packageId};
    // The controller keeps a reference to this context, so the context is declared first and
    // destroyed last.
    calderaddin::AddinContext context;
    const auto controller = com::makeObject<calderaddin::AddinController>(context, QString());
    const com::Variant app{com::Ptr<com::Dispatchable>(modeller)};
    controller->OnActivate(app);
    vl::benchmarking::compareWithBaseline(
        state, 1, [&] { controller->OnEnableContextMenuItems(app, calderaddin::AddinController::kPackageMenu); },
        [&] { typedStates(*modeller->session(), fixture.packageId); });
    for (const calder::ContextMenuItem& item : modeller->session()->menuItems())
        if (item.internalName == QLatin1String("DisassocPackage") && item.state != 1)
            state.SkipWithError("the package item is not enabled");
    controller->OnDeActivate(app);
}
BENCHMARK(EnablePackageMenuOf2000UseCases)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
