// GenerateHTMLDoc against a plain open-and-export of the same file by the
// word processor, in one run: a generated document of 1,000 requirements on
// SQLite (text only), and one of 1,000 with 50 holding a table on
// PostgreSQL, with the statements a publication runs.

#include "application.h"
#include "testing/webdocfixture.h"

#include "com/activation.h"
#include "testing/ratiobenchmark.h"

#include <benchmark/benchmark.h>

namespace vlwebdoc {
namespace {

const QString kDocument = QStringLiteral("Security Requirements");

void publishAgainstOpenAndExport(benchmark::State& state, repository::Engine engine, int withTable) {
    if (!testing::registerComponents()) {
        state.SkipWithError("components not registered");
        return;
    }
    testing::ServiceFolders folders;
    testing::SampleWithDocuments sample(engine);
    folders.setDocumentStore(sample.folder());
    sample.generateRequirements(kDocument, 1000, withTable);
    const ObjectPtr doc(sample.document(kDocument));
    const QString file = sample.documentPath(kDocument);
    const com::Ptr<Application> app = com::makeObject<Application>();
    state.counters["requirements"] = double(get(sample.requirementsOf(kDocument), "Count").toLong());
    repository::testing::StatementCounter statements(sample.project().database());
    int publications = 0;
    vl::benchmarking::compareWithBaseline(
        state, 1,
        [&] {
            app->generateHTMLDoc(doc, sample.folder(), folders.publish(), QStringLiteral("http://web.example/req"));
            ++publications;
        },
        [&] {
            const ObjectPtr word = com::createObject(u"word.application");
            const ObjectPtr d = call(object(word, "Documents"), "Open", file).toObject();
            call(d, "SaveAs", folders.temporary() + QStringLiteral("/plain.html"), 10);
            call(d, "Close", false);
            call(word, "Quit", false);
        },
        vl::benchmarking::Timing::Wall);
    state.counters["statements"] = publications ? double(statements.count()) / publications : 0;
}

void PublishTextOnlySQLite(benchmark::State& state) { publishAgainstOpenAndExport(state, repository::Engine::SQLite, 0); }
void PublishWithTablesPostgreSQL(benchmark::State& state) { publishAgainstOpenAndExport(state, repository::Engine::PostgreSQL, 50); }
BENCHMARK(PublishTextOnlySQLite)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(PublishWithTablesPostgreSQL)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vlwebdoc
