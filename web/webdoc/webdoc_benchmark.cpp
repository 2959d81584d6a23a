// GenerateHTMLDoc of a generated document against a plain open-and-export of
// the same file by the word processor, in one run.

#include "application.h"
#include "testing/webdocfixture.h"

#include "com/activation.h"
#include "testing/ratiobenchmark.h"

#include <QDir>

#include <benchmark/benchmark.h>

namespace vlwebdoc {
namespace {

void PublishAgainstOpenAndExport(benchmark::State& state) {
    if (!testing::registerComponents()) {
        state.SkipWithError("components not registered");
        return;
    }
    testing::ServiceFolders folders;
    testing::SampleWithDocuments sample(repository::Engine::SQLite, int(state.range(0)));
    folders.setDocumentStore(sample.folder());
    const ObjectPtr doc(sample.document(QStringLiteral("Core Requirements")));
    const QString file = sample.documentPath(QStringLiteral("Core Requirements"));
    const com::Ptr<Application> app = com::makeObject<Application>();
    const ObjectPtr reqs = sample.requirementsOf(QStringLiteral("Core Requirements"));
    state.counters["requirements"] = double(get(reqs, "Count").toLong());
    vl::benchmarking::compareWithBaseline(
        state, 1, [&] { app->generateHTMLDoc(doc, sample.folder(), folders.publish(), QStringLiteral("http://web.example/req")); },
        [&] {
            const ObjectPtr word = com::createObject(u"word.application");
            const ObjectPtr d = call(object(word, "Documents"), "Open", file).toObject();
            call(d, "SaveAs", folders.temporary() + QStringLiteral("/plain.html"), 10);
            call(d, "Close", false);
            call(word, "Quit", false);
        },
        vl::benchmarking::Timing::Wall);
}
BENCHMARK(PublishAgainstOpenAndExport)->Arg(1)->Arg(40)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vlwebdoc
