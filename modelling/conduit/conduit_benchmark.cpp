// GetAllItems and GetAllUseCases of a 2,000-element model through the conduit beside a plain
// walk of the model services' tree collecting the same elements and their ids.
#include "modproxy.h"

#include "morvane/element.h"
#include "morvane/metamodel.h"
#include "morvane/modelfile.h"
#include "morvane/testing/modelbuilder.h"

#include "testing/ratiobenchmark.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kUseCases = 1'800;
constexpr int kPackages = 200;
constexpr int kRounds = 15;

using vlmorvaneconduit::ModProxy;

struct Fixture {
    QTemporaryDir folder;
    std::unique_ptr<morvane::Model> tree;
    vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneModel> model;

    Fixture() {
        const QString path = folder.filePath(QStringLiteral("generated.mdx"));
        morvane::writeModelFile(*morvane::testing::generatedModel(kUseCases, kPackages), path);
        tree = morvane::readModelFile(path);
        ModProxy::SetCurrentModel(ModProxy::GetSession()->openModel(path));
        model = ModProxy::GetCurrentModel();
    }
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

// The elements of the wanted kinds below the root, in document order, with their ids.
template <class Wanted>
void walk(const morvane::Element& element, const Wanted& wanted, std::vector<std::pair<const morvane::Element*, QString>>& found) {
    for (const std::unique_ptr<morvane::Element>& owned : element.ownedElements()) {
        if (wanted(owned->metaclassId())) {
            found.emplace_back(owned.get(), owned->uniqueId());
        }
        walk(*owned, wanted, found);
    }
}

template <class Wanted>
size_t plainWalk(const Wanted& wanted) {
    std::vector<std::pair<const morvane::Element*, QString>> found;
    walk(fixture().tree->root(), wanted, found);
    return found.size();
}

void GetAllItemsOf2000ElementModel(benchmark::State& state) {
    Fixture& f = fixture();
    vl::benchmarking::compareWithBaseline(
        state, 1, [&] { benchmark::DoNotOptimize(f.model->GetAllItems()->count()); },
        [&] {
            benchmark::DoNotOptimize(plainWalk([](int32_t id) {
                return morvane::isPackageLike(id) || morvane::isClassifier(id) || id == 16 || id == 52 ||
                       id == 113;
            }));
        },
        vl::benchmarking::Timing::Wall);
    state.counters["elements"] = kUseCases + kPackages;
}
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

}  // namespace
