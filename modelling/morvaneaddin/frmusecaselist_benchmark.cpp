// The use-case association window shown and filled for a model of 2,000 use cases in 200
// packages, beside a plain QTreeWidget shown and filled with the same names read straight from
// the model services' tree.
#include "addincontext.h"
#include "frmusecaselist.h"
#include "morvanemediator.h"
#include "usecaseassociation.h"

#include "modproxy.h"
#include "morvaneapplication.h"

#include "dialogstesting.h"
#include "morvane/element.h"
#include "morvane/metamodel.h"
#include "morvane/modelfile.h"
#include "morvane/testing/modelbuilder.h"
#include "testing/ratiobenchmark.h"
#include "ui/treeview.h"
#include "testing/offscreenapplication.h"

#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

namespace {

constexpr int kUseCases = 2'000;
constexpr int kPackages = 200;
// Passed as a fixed iteration count, so the library does not pick the number of rounds itself.
constexpr int kRounds = 15;

using vlmorvaneconduit::ModProxy;

// The windows ask nothing of the repository side while they fill.
class NoAssociation final : public morvaneaddin::UseCaseAssociation {
public:
    bool AssociateReq(QString, com::LateBound&, const Item&, bool) override { return false; }
    bool AssociateUseCaseToDoc(const com::LateBound&, const Item&, bool, const com::LateBound&) override { return false; }
    bool AssociateDocSilent(const QString&, const Item&, const com::LateBound&) override { return false; }
    bool disassociateDoc(const Item&, bool, const com::LateBound&) override { return false; }
    bool UnMappedReqsInDoc(const com::LateBound&) override { return false; }
    bool LoadUnMappedReqsInList(const com::LateBound&, ui::ListBox&) override { return false; }
    QString getMorvaneModelFromRePo(const com::LateBound&) override { return QString(); }
};

// Shared by both sides of the comparison. The folder is declared first and so destroyed last,
// after the members built from the file inside it.
struct Fixture {
    QTemporaryDir folder;
    std::unique_ptr<morvane::Model> tree;
    morvaneaddin::AddinContext context;
    NoAssociation association;

    // The application object comes first because Qt widgets need one. The generated model is
    // written once and then opened twice: read directly for the plain tree, and through the
    // session for the window, so both sides start from the same file.
    Fixture() {
        testing_env::offscreenApplication();
        dialogs::testing::registerComponents({dialogs::testing::Component::ResourceServices});
        const QString path = folder.filePath(QStringLiteral("generated.mdx"));
        morvane::writeModelFile(*morvane::testing::generatedModel(kUseCases, kPackages), path);
        tree = morvane::readModelFile(path);
        ModProxy::SetCurrentModel(ModProxy::GetSession()->openModel(path));
        ModProxy::SetApplication(com::makeObject<vlmorvaneconduit::MorvaneApplication>());
        // The mediator takes the context by reference and then the application stored just above,
        // so SetApplication has to come before it.
        context.g_oMorvaneMediator = std::make_shared<morvaneaddin::MorvaneMediator>(context);
        context.g_oMorvaneMediator->setMorvaneApplication(ModProxy::GetApplication());
    }
};

// Built on the first call and kept until the process ends, so later rounds reuse the open model.
Fixture& fixture() {
    static Fixture instance;
    return instance;
}

int showWindow() {
    Fixture& f = fixture();
    morvaneaddin::frmUseCaseList window(f.context, f.association);
    window.load();
    window.LoadMorvaneModelName();
    window.showModeless();
    // Pending show and paint events are handled here, so that their cost falls inside the measured
    // call on both sides.
    QApplication::processEvents();
    const int nodes = window.TreeUseCases().nodeCount();
    window.unload();
    return nodes;
}

// The packages below the root and their use cases, by name.
int showPlainTree() {
    QTreeWidget widget;
    const morvane::Element& root = fixture().tree->root();
    auto* top = new QTreeWidgetItem(&widget, QStringList{root.name()});
    // Counting starts at 1 for the root. With 200 packages directly below the root and 2,000 use
    // cases directly in them, the result is 1 + 200 + 2,000 = 2,201.
    int items = 1;
    for (const auto& package : root.ownedElements()) {
        if (package->metaclassId() != morvane::metaclass::kPackage)
            continue;
        auto* node = new QTreeWidgetItem(top, QStringList{package->name()});
        ++items;
        for (const auto& owned : package->ownedElements()) {
            if (owned->metaclassId() == morvane::metaclass::kUseCase) {
                // The parent item takes ownership, so the pointer need not be kept.
                new QTreeWidgetItem(node, QStringList{owned->name()});
                ++items;
            }
        }
    }
    top->setExpanded(true);
    widget.show();
    QApplication::processEvents();
    return items;
}

void UseCaseListOf2000UseCases(benchmark::State& state) {
    int shown = 0;
    int plain = 0;
    vl::benchmarking::compareWithBaseline(
        state, 1, [&] { shown = showWindow(); }, [&] { plain = showPlainTree(); }, vl::benchmarking::Timing::Wall);
    // A ratio only means something when both trees hold equally many nodes. Only the counts are
    // compared, not the names.
    if (shown != plain)
        state.SkipWithError("the two trees differ");
    state.counters["nodes"] = shown;
}
BENCHMARK(UseCaseListOf2000UseCases)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

}  // namespace
