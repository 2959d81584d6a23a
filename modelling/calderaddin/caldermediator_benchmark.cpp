// The use-case list's tree of a model of 5,000 use cases in 300 packages (a third of the use
// cases mapped, 20 packages linked to another project) filled by dispatch id, beside the same
// walk over the stand-in's typed model.
#include "addincontext.h"
#include "testing/offscreenapplication.h"
#include "caldermediator.h"
#include "calderdispids.h"

#include "calder/calderobjects.h"
#include "morvane/metamodel.h"
#include "morvane/modelfile.h"

#include "testing/ratiobenchmark.h"
#include "ui/treenode.h"
#include "ui/treeview.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Use case i goes to package i % 300, so the 5,000 are spread almost evenly: the first 200
// packages get 17 and the other 100 get 16.
constexpr int kUseCases = 5'000;
constexpr int kTopPackages = 30;
constexpr int kSubPackages = 9;  // below each top package: 300 packages in all
// Must not exceed kTopPackages: the links are set on one sub-package below each of the first 20
// top packages, and the index is not checked against the list.
constexpr int kForeignPackages = 20;
constexpr int kMappedEvery = 3;
const QString kTool = QStringLiteral("Veltra");
const QString kWanted = QStringLiteral("{P}");

// The folder is declared before the path because members are initialised in declaration order and
// the path is built from the folder. The folder is removed when the fixture is destroyed, so the
// model file lives exactly as long as this object.
struct Fixture {
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("large.mdl"));

    Fixture() {
        calder::CalderSession session;
        morvane::Model& model = session.create();
        morvane::Element& view = *model.root().ownedElements()[0];
        // Flat list in creation order: top package t sits at index t * 10 and its nine
        // sub-packages follow it. The index 1 + f * 10 used further down therefore means the first
        // sub-package of top package f; the last one, f = 19, is index 191.
        std::vector<morvane::Element*> packages;
        for (int t = 0; t < kTopPackages; ++t) {
            morvane::Element& top = model.createElement(view, morvane::metaclass::kPackage);
            model.setText(top, morvane::TextField::Name, QStringLiteral("Area %1").arg(t));
            packages.push_back(&top);
            for (int s = 0; s < kSubPackages; ++s) {
                morvane::Element& sub = model.createElement(top, morvane::metaclass::kPackage);
                model.setText(sub, morvane::TextField::Name, QStringLiteral("Part %1.%2").arg(t).arg(s));
                packages.push_back(&sub);
            }
        }
        for (int i = 0; i < kUseCases; ++i) {
            morvane::Element& owner = *packages[static_cast<size_t>(i) % packages.size()];
            morvane::Element& useCase = model.createElement(owner, morvane::metaclass::kUseCase);
            model.setText(useCase, morvane::TextField::Name, QStringLiteral("Use case %1").arg(i));
            // Numbers 0, 3, 6 up to 4998 get a requirement id, which makes 1,667 mapped use cases.
            // The id alone is enough, since both walks count a use case as mapped by its document
            // name or its requirement id.
            if (i % kMappedEvery == 0)
                model.setTaggedValue(useCase, kTool, QStringLiteral("VeltraRequirementId"), QStringLiteral("{R%1}").arg(i));
        }
        // Sub-packages linked to another project; each holds mapped use cases.
        for (int f = 0; f < kForeignPackages; ++f)
            model.setTaggedValue(*packages[static_cast<size_t>(1 + f * (kSubPackages + 1))], kTool,
                                 QStringLiteral("VeltraProjectGuid"), QStringLiteral("{OTHER}"));
        // Both walks work on the model opened from this file, not on the objects built here, which
        // go away with the session at the end of the constructor.
        session.save(path);
    }
};

// Built at the first call rather than at program start. The benchmark calls it while opening the
// model, before the comparison begins, so building and saving stay out of the measured work.
Fixture& fixture() {
    static Fixture instance;
    return instance;
}

// The same rules over the typed model: foreign packages left out, mapped use cases not listed.
class TypedFiller {
public:
    explicit TypedFiller(ui::TreeView& tree) : m_tree(tree) {}

    // Clears first, so repeated runs do not pile up nodes, then adds one top node for each element
    // the model's root owns.
    void fill(const morvane::Model& model) {
        m_tree.clear();
        for (const auto& root : model.root().ownedElements()) {
            ui::TreeNode node = m_tree.addNode(QString(), ui::TreeView::Relationship::Last, root->uniqueId(), root->name());
            node.setTag(QStringLiteral("package"));
            node.setExpanded(true);
            // A root is shown even when it is foreign; then just its own use cases are held back,
            // while its sub-packages are still walked. LoadRootPackageInList treats its roots the
            // same way.
            const bool added = children(*root, node, !isForeign(*root));
            node.setImage(added ? QStringLiteral("open") : QStringLiteral("closed"));
        }
    }

private:
    // A tag that is absent and a tag with empty text count the same: neither maps the use case.
    static bool isMapped(const morvane::Element& useCase) {
        return !useCase.taggedValue(kTool, QStringLiteral("VeltraDocumentName")).value_or(QString()).isEmpty() ||
               !useCase.taggedValue(kTool, QStringLiteral("VeltraRequirementId")).value_or(QString()).isEmpty();
    }
    // Foreign takes three things together: a mapped use case owned directly by the package, a
    // project guid that is not empty, and a guid other than the wanted one. A package linked to
    // {OTHER} without a mapped use case is still listed.
    static bool isForeign(const morvane::Element& package) {
        bool mapped = false;
        for (const auto& owned : package.ownedElements())
            mapped = mapped || (owned->metaclassId() == morvane::metaclass::kUseCase && isMapped(*owned));
        const QString guid = package.taggedValue(kTool, QStringLiteral("VeltraProjectGuid")).value_or(QString());
        return mapped && !guid.isEmpty() && guid != kWanted;
    }
    // Goes over the owned elements twice so that sub-packages come before use cases whatever their
    // order in the model. The result tells whether this level got a node, which picks the open or
    // closed image of a root.
    bool children(const morvane::Element& package, ui::TreeNode& node, bool ownUseCases) {
        bool added = false;
        for (const auto& owned : package.ownedElements()) {
            if (owned->metaclassId() != morvane::metaclass::kPackage || isForeign(*owned))
                continue;
            ui::TreeNode child = m_tree.addNode(node, ui::TreeView::Relationship::Child, owned->uniqueId(), owned->name());
            child.setTag(QStringLiteral("package"));
            // Use cases are always wanted here, because a foreign sub-package was already skipped
            // above together with its whole branch. The result is not needed: a nested package
            // gets the closed image either way.
            children(*owned, child, true);
            child.setImage(QStringLiteral("closed"));
            child.setExpanded(false);
            added = true;
        }
        if (!ownUseCases)
            return added;
        for (const auto& owned : package.ownedElements()) {
            if (owned->metaclassId() != morvane::metaclass::kUseCase || isMapped(*owned))
                continue;
            ui::TreeNode child = m_tree.addNode(node, ui::TreeView::Relationship::Child, owned->uniqueId(), owned->name(),
                                                QStringLiteral("usecase"));
            child.setTag(QStringLiteral("use case"));
            added = true;
        }
        return added;
    }

    ui::TreeView& m_tree;
};

// Opens one model in one modeller object, then lets the mediator and the typed walk each fill a
// tree of their own, so neither clears the other's nodes.
void LoadParentsInListByDispatchId(benchmark::State& state) {
    testing_env::offscreenApplication();
    const auto modeller = com::makeObject<calder::CalderApplication>();
    modeller->session()->open(fixture().path);
    calderaddin::AddinContext context;
    context.activate(calderaddin::CalderObject(modeller));
    ui::TreeView byDispatchId;
    ui::TreeView typed;
    TypedFiller filler(typed);
    vl::benchmarking::compareWithBaseline(
        state, 1, [&] { context.calderMediator->LoadParentsInList(byDispatchId, kWanted); },
        [&] { filler.fill(modeller->session()->openModel()); });
    // Compared after the timing and by number of nodes alone; a difference in text, image or order
    // would not show here.
    if (byDispatchId.nodeCount() != typed.nodeCount())
        state.SkipWithError("the two trees differ");
    state.counters["nodes"] = byDispatchId.nodeCount();
}
// The fixed count stops the library from choosing the number of iterations itself; each one walks
// the whole model.
BENCHMARK(LoadParentsInListByDispatchId)->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace
