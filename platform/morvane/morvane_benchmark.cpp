// Opening and saving a model of 20,000 elements with tagged values beside libxml2 reading and
// writing the same file, and a query of every classifier beside a plain walk of the tree.
#include "morvane/metamodel.h"
#include "morvane/modelfile.h"
#include "morvane/testing/modelbuilder.h"

#include "testing/ratiobenchmark.h"

#include <QFile>
#include <QTemporaryDir>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <benchmark/benchmark.h>

namespace {

// The sum, 19,800 + 200 = 20,000, is what the elements counter reports; two of the benchmark names
// carry the same figure as text, so change them together.
constexpr int kUseCases = 19'800;
constexpr int kPackages = 200;
constexpr int kElements = kUseCases + kPackages;
constexpr int kRounds = 9;

// Members are initialised in declaration order: the folder has to come first because both paths
// are built in it, and the encoded names have to follow the paths they are made from.
struct Fixture {
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("generated.mdx"));
    QString copy = folder.filePath(QStringLiteral("copy.mdx"));
    QByteArray nativePath = QFile::encodeName(path);
    QByteArray nativeCopy = QFile::encodeName(copy);

    Fixture() {
        const std::unique_ptr<morvane::Model> model = morvane::testing::generatedModel(kUseCases, kPackages);
        morvane::writeModelFile(*model, path);
    }
};

Fixture& fixture() {
    // Built on the first call and shared by the three benchmarks, so the model is generated and
    // written once, outside the timed lambdas.
    static Fixture instance;
    return instance;
}

void OpenOf20000ElementModel(benchmark::State& state) {
    Fixture& f = fixture();
    // Both sides also pay for releasing what they read: the temporary model is destroyed within
    // its lambda, as the libxml2 tree is by xmlFreeDoc.
    vl::benchmarking::compareWithBaseline(
        state, 1, [&] { benchmark::DoNotOptimize(morvane::readModelFile(f.path)); },
        [&] { xmlFreeDoc(xmlReadFile(f.nativePath.constData(), nullptr, XML_PARSE_NONET)); },
        vl::benchmarking::Timing::Wall);
    state.counters["elements"] = kElements;
}
BENCHMARK(OpenOf20000ElementModel)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

void SaveOf20000ElementModel(benchmark::State& state) {
    Fixture& f = fixture();
    // Both are loaded before the comparison so that it times writing alone. Output goes to the
    // copy, which leaves the file the other benchmarks read untouched.
    const std::unique_ptr<morvane::Model> model = morvane::readModelFile(f.path);
    xmlDocPtr document = xmlReadFile(f.nativePath.constData(), nullptr, XML_PARSE_NONET);
    vl::benchmarking::compareWithBaseline(
        state, 1, [&] { morvane::writeModelFile(*model, f.copy); },
        [&] { xmlSaveFormatFileEnc(f.nativeCopy.constData(), document, "UTF-8", 1); },
        vl::benchmarking::Timing::Wall);
    xmlFreeDoc(document);
    state.counters["elements"] = kElements;
}
BENCHMARK(SaveOf20000ElementModel)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

void walk(const morvane::Element& element, std::vector<const morvane::Element*>& found) {
    for (const std::unique_ptr<morvane::Element>& owned : element.ownedElements()) {
        if (morvane::isClassifier(owned->metaclassId())) {
            found.push_back(owned.get());
        }
        // Descends below a classifier as well, since it may own others; the element passed in
        // first, here the root, is itself not tested.
        walk(*owned, found);
    }
}

void QueryOfAllClassifiers(benchmark::State& state) {
    const std::unique_ptr<morvane::Model> model = morvane::readModelFile(fixture().path);
    vl::benchmarking::compareWithBaseline(
        state, 1, [&] { benchmark::DoNotOptimize(model->query({morvane::metaclass::kClassifier})); },
        [&] {
            std::vector<const morvane::Element*> found;
            walk(model->root(), found);
            benchmark::DoNotOptimize(found);
        });
    state.counters["elements"] = kElements;
}
BENCHMARK(QueryOfAllClassifiers)->Iterations(31)->Unit(benchmark::kMicrosecond);

}  // namespace
