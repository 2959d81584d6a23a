// Two lists of the metrics windows on the sample project (SQLite), each beside its plain
// baseline in one run, with the statements each round sends to the project's database counted
// at the benchmark's size and on the plain sample (the same number shows it does not grow):
// - the parent change dialog filling both its lists for a base type of 10,000 requirements,
//   beside a plain GetRequirements of the same set reading what the lists show;
// - the main window's LoadViews over a project with 500 views, beside a plain walk of Views
//   reading what the base combo lists (the cached views dropped first, as LoadViews does).

#include "frmmetrics.h"
#include "frmparentchange.h"
#include "metricstexts.h"
#include "windowhelpers.h"

#include "testing/metricsfixture.h"

#include "com/dispatch.h"
#include "com/error.h"
#include "repository/database/database.h"
#include "testing/ratiobenchmark.h"
#include "ui/combobox.h"
#include "ui/listbox.h"
#include "ui/testing/harness.h"
#include "ui/testing/scriptedservices.h"

#include <QUuid>

#include <benchmark/benchmark.h>

#include <memory>

namespace metrics {
namespace {

constexpr int kRequirements = 10000;
constexpr int kViews = 500;
constexpr int32_t kByPosition = 3;
constexpr int32_t kViewByPosition = 2;
constexpr int32_t kTagFormat = 2;
const QString kType = QStringLiteral("SR");

// Statements the process sends to its databases while `round` runs.
template <class Round>
int statementsOf(Round&& round) {
    auto count = std::make_shared<int>(0);
    repository::Database::setProcessStatementObserver([count](const QString&) { ++*count; });
    round();
    repository::Database::setProcessStatementObserver({});
    return *count;
}

// The sample opened as admin, the state pointed at it and the main window loaded.
class Windows {
public:
    explicit Windows(int scale) : sample(repository::Engine::SQLite, scale) {}

    void open() {
        project = sample.open();
        testing::pointStateAt(s, sample, project, plain);
        previous = ui::Services::install(&services);
        main = std::make_unique<FrmMetrics>(s, services);
        s.window = main.get();
        main->load();
    }
    ~Windows() {
        main.reset();
        if (previous != nullptr)
            ui::Services::install(previous);
        s = MetricsState();
    }

    void chooseBase(const QString& prefix) {
        main->MakeSelectedView(main->cboViews->findText(s.text(res::kTypeEntryStart) + prefix + s.text(res::kTypeEntryEnd)));
    }
    int64_t fillParentLists() {
        FrmParentChange dialog(s, *main, services);
        dialog.load();
        return dialog.lstParent->listCount() + dialog.lstAfterParent->listCount();
    }
    int64_t plainRequirements() {
        com::Ptr<com::Dispatchable> reqs = com::callMethod(*project, "GetRequirements",
                                                           QStringLiteral("ReqType.Key(%1)").arg(s.baseReqTypeKey), 4, 2, 0, 1000, 2)
                                               .toObject();
        const int32_t count = com::getProperty(*reqs, "Count").toLong();
        int64_t read = 0;
        for (int32_t i = 1; i <= count; ++i) {
            com::Ptr<com::Dispatchable> r = com::getProperty(*reqs, "Item", i, kByPosition).toObject();
            read += com::getProperty(*r, "Key").toLong() > 0;
            read += com::getProperty(*r, "Tag", kTagFormat).toString().size() + com::getProperty(*r, "Text").toString().size() > 0;
        }
        return read;
    }
    int64_t loadViews() {
        main->LoadViews();
        return main->cboViews->listCount();
    }
    int64_t plainViews() {
        RefreshViews(s);
        com::Ptr<com::Dispatchable> views = com::getProperty(*project, "Views").toObject();
        const int32_t count = com::getProperty(*views, "Count").toLong();
        int64_t read = 0;
        for (int32_t i = 1; i <= count; ++i) {
            try {
                com::Ptr<com::Dispatchable> view = com::getProperty(*views, "Item", i, kViewByPosition).toObject();
                if (!view)
                    continue;
                read += com::getProperty(*view, "ViewType").toLong() + com::getProperty(*view, "PrimaryReqTypeKey").toLong() > 0;
                read += com::getProperty(*view, "Name").toString().size() + com::getProperty(*view, "Key").toLong() > 0;
            } catch (const com::Error&) {
                // A view of a project that is not open, skipped as LoadViews skips it.
            }
        }
        return read;
    }
    // Copies of the first attribute matrix view until the project holds `wanted` views.
    void addViews(int wanted) {
        repository::Database& db = sample.mainDatabase();
        const int32_t first = db.scalar(QStringLiteral("SELECT MIN(ID) FROM VLVIEWS WHERE VIEWTYPE = 1 AND VISIBILITY = 0")).toInt();
        const int have = db.scalar(QStringLiteral("SELECT COUNT(*) FROM VLVIEWS")).toInt();
        int32_t next = db.scalar(QStringLiteral("SELECT MAX(ID) FROM VLVIEWS")).toInt();
        for (int i = have; i < wanted; ++i) {
            ++next;
            db.run(QStringLiteral("INSERT INTO VLVIEWS (ID, PROJECTID, REQUIREMENTTYPEID, SECONDARYREQTYPEID, VIEWNAME, VIEWDESCRIPTION, "
                                  "VIEWTYPE, VISIBILITY, QUERYID, SECONDARYQUERYID, VIEWUSERID, VIEWDATETIME, VIEWREASON, VLGUID, PROPERTIES) "
                                  "SELECT ?, PROJECTID, REQUIREMENTTYPEID, SECONDARYREQTYPEID, ?, VIEWDESCRIPTION, VIEWTYPE, VISIBILITY, "
                                  "QUERYID, SECONDARYQUERYID, VIEWUSERID, VIEWDATETIME, VIEWREASON, ?, PROPERTIES FROM VLVIEWS WHERE ID = ?"),
                   {next, QStringLiteral("Copied view %1").arg(i), QUuid::createUuid().toString(QUuid::WithBraces).toUpper(), first});
            db.run(QStringLiteral("INSERT INTO VLPACKAGEELEMENTS (PACKAGEID, VIEWID) SELECT PACKAGEID, ? FROM VLPACKAGEELEMENTS WHERE VIEWID = ?"),
                   {next, first});
        }
        db.run(QStringLiteral("UPDATE VLKEYS SET LASTKEY = ? WHERE KEYCLASS = 'View' AND LASTKEY < ?"), {next, next});
    }

    repository::testing::SampleModel sample;
    com::Ptr<repository::Project> project;
    MetricsState& s = state();
    PlainMetricsWindow plain{s};
    ui::testing::ScriptedServices services;
    ui::Services* previous = nullptr;
    std::unique_ptr<FrmMetrics> main;
};

void prepare() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::testing::Harness::ensureApplication();
    testing::registerComponents();
}

void ParentChangeListsOfTenThousandRequirements(benchmark::State& state) {
    prepare();
    int small = 0;
    {
        Windows plainSample(1);
        plainSample.open();
        plainSample.chooseBase(kType);
        small = statementsOf([&] { plainSample.fillParentLists(); });
    }
    Windows w(repository::testing::scaleForRequirements(kType, kRequirements));
    w.open();
    w.chooseBase(kType);
    int64_t listed = 0;
    int64_t read = 0;
    const int statements = statementsOf([&] { listed = w.fillParentLists(); });
    const int baselineStatements = statementsOf([&] { read = w.plainRequirements(); });
    vl::benchmarking::compareWithBaseline(state, 1, [&] { listed = w.fillParentLists(); }, [&] { read = w.plainRequirements(); });
    state.counters["entries"] = double(listed);
    state.counters["statements"] = statements;
    state.counters["statements_plain_sample"] = small;
    state.counters["baseline_statements"] = baselineStatements;
    if (listed < 2 * kRequirements || read < kRequirements)
        state.SkipWithError("the lists are short");
}
BENCHMARK(ParentChangeListsOfTenThousandRequirements)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void LoadViewsOfFiveHundredViews(benchmark::State& state) {
    prepare();
    int small = 0;
    {
        Windows plainSample(1);
        plainSample.open();
        small = statementsOf([&] { plainSample.loadViews(); });
    }
    Windows w(1);
    w.addViews(kViews);
    w.open();
    int64_t entries = 0;
    int64_t read = 0;
    const int statements = statementsOf([&] { entries = w.loadViews(); });
    const int baselineStatements = statementsOf([&] { read = w.plainViews(); });
    vl::benchmarking::compareWithBaseline(state, 1, [&] { entries = w.loadViews(); }, [&] { read = w.plainViews(); });
    state.counters["entries"] = double(entries);
    state.counters["statements"] = statements;
    state.counters["statements_plain_sample"] = small;
    state.counters["baseline_statements"] = baselineStatements;
    if (read < kViews)
        state.SkipWithError("the views are missing");
}
BENCHMARK(LoadViewsOfFiveHundredViews)->Iterations(11)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace metrics
