// A model of 5,000 use cases in 300 packages over 20 units opened and saved; 35,000
// GetToolProperty calls by dispatch id beside the same calls on the typed object.
#include "calder/calderobjects.h"

#include "morvane/metamodel.h"
#include "morvane/modelfile.h"

#include "testing/ratiobenchmark.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kUseCases = 5'000;
constexpr int kPackages = 300;
constexpr int kUnits = 20;
constexpr int kToolPropertyCalls = 35'000;

struct Fixture {
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("large.mdl"));
    QString copy = folder.filePath(QStringLiteral("copy.mdl"));

    Fixture() {
        calder::CalderSession session;
        morvane::Model& model = session.create();
        morvane::Element& view = *model.root().ownedElements()[0];
        std::vector<morvane::Element*> packages;
        for (int p = 0; p < kPackages; ++p) {
            morvane::Element& package = model.createElement(view, morvane::metaclass::kPackage);
            model.setText(package, morvane::TextField::Name, QStringLiteral("Package %1").arg(p));
            packages.push_back(&package);
        }
        for (int i = 0; i < kUseCases; ++i) {
            morvane::Element& useCase = model.createElement(*packages[static_cast<size_t>(i % kPackages)], morvane::metaclass::kUseCase);
            model.setText(useCase, morvane::TextField::Name, QStringLiteral("Use case %1").arg(i));
            model.setTaggedValue(useCase, QStringLiteral("Veltra"), QStringLiteral("VeltraRequirementId"), QStringLiteral("{%1}").arg(i));
        }
        for (int u = 0; u < kUnits; ++u) {
            morvane::addUnit(model, *packages[static_cast<size_t>(u * (kPackages / kUnits))], QStringLiteral("unit%1.cat").arg(u));
        }
        session.save(path);
    }
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

void OpenOf5000UseCaseModel(benchmark::State& state) {
    for (auto _ : state) {
        calder::CalderSession session;
        session.open(fixture().path);
        benchmark::DoNotOptimize(session.model());
    }
}
BENCHMARK(OpenOf5000UseCaseModel)->Unit(benchmark::kMillisecond)->Iterations(9);

void SaveOf5000UseCaseModel(benchmark::State& state) {
    calder::CalderSession session;
    session.open(fixture().path);
    for (auto _ : state) {
        session.save(fixture().copy);
    }
}
BENCHMARK(SaveOf5000UseCaseModel)->Unit(benchmark::kMillisecond)->Iterations(9);

void GetToolPropertyByDispatchId(benchmark::State& state) {
    const auto application = com::makeObject<calder::CalderApplication>();
    application->session()->open(fixture().path);
    const morvane::Element& first = *application->session()->openModel().query({morvane::metaclass::kUseCase}).front();
    const calder::ObjectPtr useCase = calder::wrap(application->session(), first);
    auto* typed = dynamic_cast<calder::CalderElement*>(useCase.get());
    const QString tool = QStringLiteral("Veltra");
    const QString property = QStringLiteral("VeltraRequirementId");
    vl::benchmarking::compareWithBaseline(
        state, kToolPropertyCalls,
        [&] {
            for (int i = 0; i < kToolPropertyCalls; ++i) {
                std::array<com::Variant, 2> args{com::Variant(tool), com::Variant(property)};
                benchmark::DoNotOptimize(useCase->invoke(119, com::InvokeKind::Method, args));
            }
        },
        [&] {
            for (int i = 0; i < kToolPropertyCalls; ++i) {
                benchmark::DoNotOptimize(typed->toolProperty(tool, property));
            }
        });
}
BENCHMARK(GetToolPropertyByDispatchId)->Iterations(15);

}  // namespace
