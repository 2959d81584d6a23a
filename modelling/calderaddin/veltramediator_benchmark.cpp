// The unmapped requirements of a document of 2,000 requirements, half of them mapped, listed by
// the mediator beside one plain query of the same attribute values.
#include "addincontext.h"
#include "veltramediator.h"

#include "dialogstesting.h"
#include "repository/model/attrvalue.h"
#include "repository/model/attrvalues.h"
#include "repository/model/document.h"
#include "repository/model/doctype.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/sample/samplebuilder.h"
#include "testing/ratiobenchmark.h"
#include "testing/testenvironment.h"
#include "ui/listbox.h"
#include "testing/offscreenapplication.h"


#include <benchmark/benchmark.h>

namespace {

// Every second requirement is mapped, so both sides must find 2000 / 2 = 1000 unmapped ones.
constexpr int kRequirements = 2000;
const QString kItemLabel = QStringLiteral("CalderItemID");

void LoadUnMappedReqsInList(benchmark::State& state) {
    testing_env::offscreenApplication();
    dialogs::testing::registerComponents({dialogs::testing::Component::Veltra, dialogs::testing::Component::ResourceServices});
    repository::testing::SampleModel sample(repository::Engine::SQLite);
    int32_t fieldId = 0;
    // All three attributes are added to every requirement type, but only the key of kItemLabel is
    // kept, because the plain query filters on that field.
    for (const QString& label : {kItemLabel, QStringLiteral("CalderModelPath"), QStringLiteral("CalderType")}) {
        const int32_t key = repository::sample::addTextAttribute(sample.mainDatabase(), sample.main(), label,
                                                                 sample.main().requirementTypes.keys());
        if (label == kItemLabel)
            fieldId = key;
    }
    const com::Ptr<repository::Project> project = sample.open();
    // An existing document lends its document type and default requirement type, so the benchmark
    // document needs no types of its own.
    const com::Ptr<repository::Document> core = project->document(QStringLiteral("Core Requirements"), 3);
    const com::Ptr<repository::Document> document =
        project->createDocument(QStringLiteral("Benchmark"), sample.folder() + QStringLiteral("/Benchmark.doc"),
                                core->docType()->guid(), QString());
    const int32_t type = core->docType()->defReqTypeKey();
    for (int i = 0; i < kRequirements; ++i) {
        // For i = 7 the tag is REQ9000007, the number padded to six digits, and the position
        // argument is 8 because it counts from 1.
        const com::Ptr<repository::Requirement> requirement = project->createDocBasedRequirement(
            QString(), QStringLiteral("Use case %1").arg(i), type, document->key(), QStringLiteral("REQ9%1").arg(i, 6, 10, QChar(u'0')),
            i + 1, 1);
        requirement->save();
        // Even numbers get an item id and a second save: requirement 0 holds {UC-0}, requirement 1
        // stays unmapped.
        if (i % 2 == 0) {
            requirement->attrValues()->item(kItemLabel, 4)->setText(QStringLiteral("{UC-%1}").arg(i));
            requirement->save();
        }
    }
    calderaddin::AddinContext context;
    context.loadResources(testing_env::processFolder());
    context.activate(calderaddin::CalderObject());
    // A project opened afresh, as the add-in's is: what it lists comes from the database.
    const com::Ptr<repository::Project> reader = sample.open();
    const com::LateBound doc{com::Ptr<com::Dispatchable>(reader->document(QStringLiteral("Benchmark"), 3))};
    // The counter is read just before and after the mediator's call, so statements run elsewhere
    // don't enter the difference.
    repository::testing::StatementCounter statements(reader->database());
    int listed = 0, plain = 0, projectStatements = 0, rounds = 0;
    vl::benchmarking::compareWithBaseline(
        state, 1,
        [&] {
            ui::ListBox list;
            const int before = statements.count();
            context.veltraMediator->LoadUnMappedReqsInList(doc, list);
            projectStatements += statements.count() - before;
            ++rounds;
            listed = list.listCount();
        },
        [&] {
            // The field condition belongs in the join, not in the WHERE clause. There it would
            // drop requirements without a value row, which are the ones being counted; here they
            // come back with a null value that reads as an empty string.
            const repository::ResultSet rows = sample.mainDatabase().run(
                QStringLiteral("SELECT R.ID, R.REQUIREMENTTEXT, V.FIELDVALUE FROM VLREQUIREMENTS R LEFT JOIN "
                               "VLUSERDEFINEDFIELDVALUES V ON V.REQUIREMENTID = R.ID AND V.FIELDID = ? "
                               "WHERE R.BOOKMARKDOCUMENTID = ? AND R.DELETED = 0"),
                {fieldId, document->key()});
            // Reset in each round, since the lambda runs repeatedly and the check afterwards
            // expects the count of a single round.
            plain = 0;
            for (int r = 0; r < rows.rowCount(); ++r)
                plain += rows.at(r, 2).toString().isEmpty() ? 1 : 0;
        },
        vl::benchmarking::Timing::Wall);
    // Guards the timing: a comparison means little unless both sides found the same 1000
    // requirements.
    if (listed != kRequirements / 2 || plain != listed)
        state.SkipWithError("the mediator and the plain query disagree");
    state.counters["unmapped"] = listed;
    // Averaged over the rounds counted in the mediator's lambda, so the figure is statements per
    // listing.
    state.counters["statements"] = double(projectStatements) / double(rounds);
}
BENCHMARK(LoadUnMappedReqsInList)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
