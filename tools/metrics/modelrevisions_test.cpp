// A report over revisions the model itself writes (text, attribute, reparenting and trace
// entries), on both database engines.

#include "metricstexts.h"
#include "plainmetricswindow.h"
#include "reportrun.h"

#include "testing/metricsfixture.h"

#include "com/error.h"
#include "office/excelenvironment.h"
#include "repository/model/attrvalue.h"
#include "repository/model/relationship.h"
#include "repository/model/relationships.h"
#include "repository/model/requirement.h"
#include "repository/testing/testdatabases.h"

namespace metrics {
namespace {

using repository::Engine;

// Runs one report over edits made through the repository model, once for each database engine. The
// fixture works on the process-wide state, so SetUp points it at a fresh sample and TearDown
// clears it for the next test. Members are built in the order declared: `s` must stand before
// `window`, which takes it.
class ModelRevisions : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        testing::registerComponents();
        // Reset first, so that the application looked up after the run is the one this test made.
        office::resetExcelEnvironment();
        previous = ui::Services::install(&services);
        project = sample.open();
        testing::pointStateAt(s, sample, project, window);
        s.batchMode = true;
        s.relativePeriod = 1;
    }
    void TearDown() override {
        // Drops the state's project and window pointers while the fixture's own objects still
        // exist; the scripted services are likewise replaced before they are destroyed.
        s = MetricsState();
        ui::Services::install(previous);
    }
    com::Ptr<repository::Requirement> get(const char* tag) {
        return project->getRequirement(sample.main().requirements.value(QString::fromLatin1(tag)), 1);
    }
    repository::testing::SampleModel sample{GetParam()};
    com::Ptr<repository::Project> project;
    MetricsState& s = state();
    PlainMetricsWindow window{s};
    ui::testing::ScriptedServices services;
    ui::Services* previous = nullptr;
};

// Makes one edit of each kind, each on an SR requirement, then expects each column to count
// exactly one.
TEST_P(ModelRevisions, EachKindOfEntryCountsInItsColumn) {
    const com::Ptr<repository::Requirement> text = testing::editableRequirement(sample, project, QStringLiteral("SR"));
    ASSERT_TRUE(text);
    text->save();

    const com::Ptr<repository::Requirement> child = get("SR61");
    child->assignParent(get("SR60")->key(), 1);

    // Switched on before the trace is added, since the third column counts that change.
    com::letProperty(*project, u"LogRelationshipRevisions", true);
    const com::Ptr<repository::Requirement> tracing = get("SR62");
    com::Ptr<com::Dispatchable> traces = tracing->tracesTo();
    com::callMethod(*traces, u"Add", get("TC3")->key(), 1, com::Variant::missing(), 0, 0);
    tracing->save();

    const com::Ptr<repository::Requirement> prioritised = get("SR63");
    const QString before = prioritised->attrValue(QStringLiteral("Priority"), 4)->text();
    // Picks a value that differs from the present one, so the edit is a real change: Low becomes
    // High, anything else becomes Low.
    const QString after = before == u"Low" ? QStringLiteral("High") : QStringLiteral("Low");
    prioritised->attrValue(QStringLiteral("Priority"), 4)->setText(after);
    prioritised->save();

    window.LoadViews();
    // Choosing the SR entry also writes the base row that the next line reads from the front of
    // the filter list.
    window.MakeSelectedView(int32_t(window.viewEntries().indexOf(s.text(res::kTypeEntryStart) + "SR" + s.text(res::kTypeEntryEnd))));
    const ListRow base = window.filterRows().front();
    // The order fixes the sheet columns: filters[0] is counted in column 2 and filters[3] in
    // column 5. The last filter lists every starting value it may meet, because the old priority
    // is not fixed.
    const QString filters[] = {
        QStringLiteral("CHANGE TEXT > 0"),
        QStringLiteral("CHANGE PARENT IN [<no parent>] TO PARENT IN [SR60] IFCHANGED > 0"),
        QStringLiteral("CHANGE TRACETO [TC, UC] Added IFCHANGED > 0"),
        QStringLiteral("CHANGE \"Priority\" IN [High\tMedium\tLow\t<no entry>] TO \"Priority\" IN [") + after + "]",
    };
    // Twelve characters are enough to keep the four labels apart, as in "CHANGE PAREN" and "CHANGE
    // TRACE".
    for (const QString& f : filters)
        window.reportRows().push_back({f.left(12), base.expression + " AND " + f, base.criterion, true});
    ASSERT_TRUE(RunReport(s));
    const office::SheetModel& main = *office::excelEnvironment().lastApplication()->made.back()->sheets.at(1);
    for (int32_t c = 2; c <= 5; ++c)
        EXPECT_EQ(main.cells.at({2, c}).toDouble(), 1) << filters[c - 2].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, ModelRevisions, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace metrics
