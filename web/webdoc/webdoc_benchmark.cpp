// GenerateHTMLDoc against a plain open-and-export of the same file by the
// word processor, in one run: a generated document of 1,000 requirements on
// SQLite (text only), and one of 1,000 with 50 holding a table and a picture
// on PostgreSQL, whose HTML texts each publication makes anew, with the
// statements a publication runs.

#include "application.h"
#include "testing/webdocfixture.h"

#include "com/activation.h"
#include "repository/database/database.h"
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
    repository::Database& direct = sample.model().mainDatabase();
    const int32_t docKey = get(doc, "Key").toLong();
    // The generated requirements that have their HTML text (flags 2 and 32).
    const QString withHtmlText = QStringLiteral(" WHERE BOOKMARKDOCUMENTID = ? AND BOOKMARKNAME LIKE 'REQ9%' AND FLAGS = 34");
    const auto htmlTexts = [&] { return direct.scalar(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS") + withHtmlText, {docKey}).toInt(); };
    int publications = 0;
    vl::benchmarking::compareWithBaseline(
        state, 1,
        [&] {
            // The HTML texts of the last round are made again: one statement on another
            // connection, and the session told that its data changed.
            direct.run(QStringLiteral("UPDATE VLREQUIREMENTS SET FLAGS = 2") + withHtmlText, {docKey});
            sample.project().noteWrite();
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
    state.counters["html texts"] = htmlTexts();
}

void PublishTextOnlySQLite(benchmark::State& state) { publishAgainstOpenAndExport(state, repository::Engine::SQLite, 0); }
void PublishWithTablesPostgreSQL(benchmark::State& state) { publishAgainstOpenAndExport(state, repository::Engine::PostgreSQL, 50); }
BENCHMARK(PublishTextOnlySQLite)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(PublishWithTablesPostgreSQL)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vlwebdoc
