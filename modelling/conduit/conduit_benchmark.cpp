// GetAllItems and GetAllUseCases of a 2,000-element model through the conduit beside a plain
// walk of the model services' tree collecting the same elements and their ids, and beside the
// floor of their result: the model services' own query and, per element found, the id rule's
// reads (the alternative-id tag, the id) and, for a use case, its owning package.
#include "modcommon.h"
#include "modproxy.h"
#include "morvanemodel.h"

#include "morvane/element.h"
#include "morvane/metamodel.h"
#include "morvane/modelfile.h"
#include "morvane/testing/modelbuilder.h"

#include "testing/ratiobenchmark.h"

#include <QTemporaryDir>

#include <array>

#include <benchmark/benchmark.h>

namespace {

constexpr int kUseCases = 1'800;
constexpr int kPackages = 200;
constexpr int kRounds = 15;
// Numbers of shared UI strings, resolved by sharedUiString to the profile and tag names under
// which an alternative id is stored.
constexpr int32_t kAlternativeIdProfileText = 912;
constexpr int32_t kAlternativeIdTagText = 914;
constexpr int32_t kQueryKind = 1;
constexpr int32_t kQueryMode = 3;
// 16, 52 and 113 recur as literals in the plain walk of GetAllItemsOf2000ElementModel; change both
// places together, or the two sides collect different elements.
constexpr std::array<int32_t, 5> kItemMetaclasses = {114, 30, 16, 52, 113};
constexpr std::array<int32_t, 1> kUseCaseMetaclasses = {morvane::metaclass::kUseCase};

using vlmorvaneconduit::ModProxy;

// Holds one generated model twice, as a plain tree and as a conduit model, both loaded from the
// same file so that the compared sides see the same elements. The folder is declared first and
// therefore destroyed last, after both models have gone.
struct Fixture {
    QTemporaryDir folder;
    std::unique_ptr<morvane::Model> tree;
    vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneModel> model;

    Fixture() {
        const QString path = folder.filePath(QStringLiteral("generated.mdx"));
        morvane::writeModelFile(*morvane::testing::generatedModel(kUseCases, kPackages), path);
        tree = morvane::readModelFile(path);
        // The conduit hands out its model wrapper through its shared state, so the opened model
        // has to become the current one before it can be fetched.
        ModProxy::SetCurrentModel(ModProxy::GetSession()->openModel(path));
        model = ModProxy::GetCurrentModel();
    }
};

// Declared ahead because modelCalls uses it above its definition.
Fixture& fixture();

// The model services' calls the result needs, made directly: the query, then per element the
// alternative-id tag and the id, and for use cases the owning package.
template <size_t N>
size_t modelCalls(const std::array<int32_t, N>& metaclasses, bool owners) {
    using namespace tessik;
    // Static, so the two names are resolved on the first call of each instantiation and later
    // rounds measure the model calls alone.
    static const QString profile = vlmorvaneconduit::sharedUiString(kAlternativeIdProfileText);
    static const QString tag = vlmorvaneconduit::sharedUiString(kAlternativeIdTagText);
    // rootRef is reached through the concrete class, hence the cast down from the interface
    // pointer.
    const auto* model = dynamic_cast<vlmorvaneconduit::MorvaneModel*>(fixture().model.get());
    const Ptr<TessikQueryHost> host = vlmorvaneconduit::as<TessikQueryHost>(model->rootRef());
    const Ptr<TessikMetaclassQuery> query = host->newQuery(kQueryKind, true);
    for (const int32_t metaclass : metaclasses) {
        query->addMetaclass(metaclass, kQueryMode, 0);
    }
    const Ptr<TessikQueryResults> results = host->execute(query);
    size_t found = 0;
    // Results are numbered from 1, and count() is asked again on every turn, so its cost belongs
    // to the measured floor.
    for (int32_t i = 1; i <= results->count(); ++i) {
        const Ptr<TessikElement> element = results->item(i);
        // With either name empty there is no tag to look up, and the read is left out of the
        // floor.
        if (!profile.isEmpty() && !tag.isEmpty()) {
            benchmark::DoNotOptimize(vlmorvaneconduit::as<TessikExtensibleElement>(element)->taggedValue(profile, tag));
        }
        // DoNotOptimize keeps the compiler from dropping a read whose result is otherwise unused.
        benchmark::DoNotOptimize(vlmorvaneconduit::as<TessikElementReference>(element)->uniqueID());
        if (owners) {
            benchmark::DoNotOptimize(vlmorvaneconduit::as<TessikNavigator>(element)->owner().query<TessikPackage>());
        }
        ++found;
    }
    return found;
}

// Built on the first call and then shared by the benchmarks. Each of them fetches it before its
// comparison starts, which keeps generating and loading the model out of the timings.
Fixture& fixture() {
    static Fixture instance;
    return instance;
}

// The elements of the wanted kinds below the root, in document order, with their ids.
template <class Wanted>
void walk(const morvane::Element& element, const Wanted& wanted, std::vector<std::pair<const morvane::Element*, QString>>& found) {
    // Tests an element before descending into it, which gives document order, and descends whether
    // or not it matched. The element passed in is not tested itself, so the root never appears in
    // the result.
    for (const std::unique_ptr<morvane::Element>& owned : element.ownedElements()) {
        if (wanted(owned->metaclassId())) {
            found.emplace_back(owned.get(), owned->uniqueId());
        }
        walk(*owned, wanted, found);
    }
}

// Collects into a fresh vector on each call, so its growth and the id strings count towards the
// baseline, as building a collection counts for the conduit.
template <class Wanted>
size_t plainWalk(const Wanted& wanted) {
    std::vector<std::pair<const morvane::Element*, QString>> found;
    walk(fixture().tree->root(), wanted, found);
    return found.size();
}

void GetAllItemsOf2000ElementModel(benchmark::State& state) {
    Fixture& f = fixture();
    // The first lambda is the conduit's side, the second the baseline it is compared with.
    vl::benchmarking::compareWithBaseline(
        state, 1, [&] { benchmark::DoNotOptimize(f.model->GetAllItems()->count()); },
        [&] {
            benchmark::DoNotOptimize(plainWalk([](int32_t id) {
                return morvane::isPackageLike(id) || morvane::isClassifier(id) || id == 16 || id == 52 ||
                       id == 113;
            }));
        },
        vl::benchmarking::Timing::Wall);
    // 1,800 use cases and 200 packages give the reported 2,000.
    state.counters["elements"] = kUseCases + kPackages;
}
// A fixed iteration count replaces the library's own choice, so each benchmark runs the same 15
// rounds.
BENCHMARK(GetAllItemsOf2000ElementModel)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

void GetAllUseCasesOf2000ElementModel(benchmark::State& state) {
    Fixture& f = fixture();
    vl::benchmarking::compareWithBaseline(
        state, 1, [&] { benchmark::DoNotOptimize(f.model->GetAllUseCases()->count()); },
        [&] { benchmark::DoNotOptimize(plainWalk([](int32_t id) { return id == morvane::metaclass::kUseCase; })); },
        vl::benchmarking::Timing::Wall);
    state.counters["elements"] = kUseCases + kPackages;
}
BENCHMARK(GetAllUseCasesOf2000ElementModel)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

// Measures the conduit against the calls its result needs rather than against a tree walk, so the
// ratio shows the conduit's own overhead. No owners are read for items.
void GetAllItemsBesideItsModelCalls(benchmark::State& state) {
    Fixture& f = fixture();
    vl::benchmarking::compareWithBaseline(
        state, 1, [&] { benchmark::DoNotOptimize(f.model->GetAllItems()->count()); },
        [&] { benchmark::DoNotOptimize(modelCalls(kItemMetaclasses, false)); }, vl::benchmarking::Timing::Wall);
}
BENCHMARK(GetAllItemsBesideItsModelCalls)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

// Passes true for the owners, so the floor also includes finding the owning package of every use
// case.
void GetAllUseCasesBesideItsModelCalls(benchmark::State& state) {
    Fixture& f = fixture();
    vl::benchmarking::compareWithBaseline(
        state, 1, [&] { benchmark::DoNotOptimize(f.model->GetAllUseCases()->count()); },
        [&] { benchmark::DoNotOptimize(modelCalls(kUseCaseMetaclasses, true)); }, vl::benchmarking::Timing::Wall);
}
BENCHMARK(GetAllUseCasesBesideItsModelCalls)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

}  // namespace
