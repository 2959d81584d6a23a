// The requirement step's tree for about 5,000 root requirements of one type with up to two
// child levels (the sample project at scale 168, SQLite; also at a quarter of it, for the
// growth): the wizard's build until the first ten
// rows show their texts and until the whole tree is done, beside a plain tree filled with the
// same texts from one query of the database; both hold the same rows, children included. Its
// floor adds to that plain tree the four fetches the step itself must make: the root-only and
// the full query, the roots by their key list and the whole result by the full query's keys.
// Counters: "project", "baseline" and "floor" in seconds, "ratio" (project / baseline),
// "first_ten" (the wizard's time to its first ten rows), "roots" and "rows". Run by hand (not
// by ctest).

#include "clsquerycriteria.h"
#include "frmwizard.h"

#include "wizardstate.h"

#include "com/safearray.h"
#include "repository/database/database.h"
#include "repository/database/rowview.h"
#include "repository/model/testing/samplemodel.h"
#include "testing/ratiobenchmark.h"
#include "testing/testmodule.h"
#include "ui/testing/harness.h"
#include "ui/treeview.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace msprojectwiz {
namespace {

constexpr int kScale = 168;  // 30 feature roots per scale
constexpr int kGrowthFactor = 4;
constexpr int kFirstRows = 10;

struct Fixture {
    explicit Fixture(int scale) {
        common::testing::registerComponents();
        ui::testing::Harness::ensureApplication();
        model = std::make_unique<repository::testing::SampleModel>(repository::Engine::SQLite, scale);
        project = com::LateBound(model->open());
        wizardState().title = resourceText(8100);
        featureType = model->main().requirementTypes.value(QStringLiteral("FEAT"));
        roots = model->mainDatabase()
                    .scalar(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS R WHERE R.REQUIREMENTTYPEID = ? AND R.DELETED = 0 AND "
                                           "NOT EXISTS (SELECT 1 FROM VLTORELATIONSHIPS P WHERE P.TOID = R.ID AND P.TYPE = 1)"),
                            {featureType})
                    .toInt();
    }
    std::unique_ptr<repository::testing::SampleModel> model;
    com::LateBound project;
    int32_t featureType = 0;
    int roots = 0;
};

Fixture* g_current = nullptr;

// The fixture at a scale, made once, made the wizard's project.
Fixture& useFixture(int scale) {
    static std::map<int, std::unique_ptr<Fixture>> made;
    std::unique_ptr<Fixture>& f = made[scale];
    if (!f)
        f = std::make_unique<Fixture>(scale);
    wizardState().project = f->project;
    g_current = f.get();
    return *f;
}

Fixture& fixture() { return *g_current; }

double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// The wizard's tree; the time until its first ten top-level rows have their texts, and its rows.
double wizardTree(double& firstTen, int& rows) {
    frmWizard window;
    wizardState().window = &window;
    window.queryCriteria().ClearQueryCriteria();
    window.queryCriteria().ReqKey = fixture().featureType;
    auto* tree = window.findChild<ui::TreeView*>(QStringLiteral("lReqlist"));
    const double start = now();
    firstTen = 0;
    int shown = 0;
    QObject::connect(tree->model(), &QAbstractItemModel::dataChanged, tree, [&](const QModelIndex& from, const QModelIndex&) {
        if (firstTen > 0 || !from.parent().isValid() || from.parent().parent().isValid())
            return;
        if (++shown == kFirstRows)
            firstTen = now() - start;
    });
    window.UpdatetlReqlist();
    const double whole = now() - start;
    rows = tree->nodeCount();
    wizardState().window = nullptr;
    return whole;
}

// A plain tree: the type's requirements with their parents from one query, parents first.
double plainTree(int& rows) {
    ui::TreeView tree;
    const double start = now();
    tree.addNode(QString(), ui::TreeView::Relationship::Last, QStringLiteral("R0"), QStringLiteral("Feature"));
    QHash<int32_t, QString> keys;
    fixture().model->mainDatabase().forEachRow(
        QStringLiteral("SELECT R.ID, R.REQUIREMENTPREFIX, R.REQUIREMENTNAME, R.REQUIREMENTTEXT, P.REQUIREMENTID FROM VLREQUIREMENTS R "
                       "LEFT JOIN VLTORELATIONSHIPS P ON P.TOID = R.ID AND P.TYPE = 1 "
                       "WHERE R.REQUIREMENTTYPEID = ? AND R.DELETED = 0 ORDER BY R.LONGTAGNUMBER"),
        std::initializer_list<QVariant>{fixture().featureType}, [&](const repository::RowView& row) {
            const int32_t id = row.integer(0, 0);
            const int32_t parent = row.integer(4, 0);
            const QString key = QStringLiteral("K%1").arg(id);
            const QString text = row.text(1) + QStringLiteral(": ") + (parent ? row.text(2) : row.text(3));
            tree.addNode(parent ? keys.value(parent) : QStringLiteral("R0"), ui::TreeView::Relationship::Child, key, text,
                         QStringLiteral("I3"));
            keys.insert(id, key);
        });
    const double whole = now() - start;
    rows = tree.nodeCount();
    return whole;
}

// The fetches of the step, as it makes them, with nothing shown.
double stepFetches() {
    clsQueryCriteria criteria;
    criteria.ClearQueryCriteria();
    criteria.ReqKey = fixture().featureType;
    const com::LateBound& project = wizardState().project;
    const double start = now();
    const auto fetch = [&](const QString& text) { return project.call("QueryFetch", 1, 2, text.trimmed(), com::Variant()); };
    const com::Variant roots = fetch(criteria.ConstructQueryString(true));
    const com::Variant all = fetch(criteria.ConstructQueryString(false));
    QStringList keys;
    const com::SafeArray& rows = roots.toArray();
    for (int i = 0; i <= rows.upperBound(2); ++i)
        keys.append(QString::number(rows.get(0, i).toLong()));
    project.call("GetRequirements", QStringLiteral("Requirement.Criteria(-1 in ") + keys.join(u',') + u')', 4, 2, 0, 1000, 2);
    project.call("GetRequirements", all, 12, 2, 0, 1000, 2);
    return now() - start;
}

void BM_RequirementTree(benchmark::State& state) {
    useFixture(int(state.range(0)));
    std::vector<double> project, baseline, floor, first;
    int wizardRows = 0;
    int plainRows = 0;
    for (auto _ : state) {
        double firstTen = 0;
        project.push_back(wizardTree(firstTen, wizardRows));
        first.push_back(firstTen);
        const double plain = plainTree(plainRows);
        baseline.push_back(plain);
        floor.push_back(plain + stepFetches());
    }
    // Like with like: both trees hold the same rows, children included.
    if (wizardRows != plainRows) {
        const std::string why =
            QStringLiteral("the wizard's tree has %1 rows, the plain one %2").arg(wizardRows).arg(plainRows).toStdString();
        state.SkipWithError(why.c_str());
        return;
    }
    const double projectTime = vl::benchmarking::median(project);
    const double baselineTime = vl::benchmarking::median(baseline);
    state.counters["project"] = projectTime;
    state.counters["baseline"] = baselineTime;
    state.counters["floor"] = vl::benchmarking::median(floor);
    state.counters["ratio"] = baselineTime > 0 ? projectTime / baselineTime : 0;
    state.counters["project_round"] = projectTime;
    state.counters["first_ten"] = vl::benchmarking::median(first);
    state.counters["roots"] = fixture().roots;
    state.counters["rows"] = wizardRows;
}

BENCHMARK(BM_RequirementTree)
    ->ArgName("scale")
    ->Arg(kScale / kGrowthFactor)
    ->Arg(kScale)
    ->Unit(benchmark::kSecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace
}  // namespace msprojectwiz
