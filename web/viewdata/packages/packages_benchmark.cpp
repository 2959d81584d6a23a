// The full package tree of a package holding 10,000 requirements (the sample pair at scale 66
// in one database, its first 10,000 requirements with tags of up to ten characters moved into
// one new package) on SQLite and PostgreSQL, beside a walk of the same package through the
// object model that reads the same values. Counters: the statements of a tree of 1,000 and of
// 10,000 requirements.
#include "packages/packagebuilder.h"
#include "testing/viewdatatesting.h"

#include "repository/database/database.h"
#include "repository/model/testing/samplemodel.h"
#include "testing/ratiobenchmark.h"

#include "com/safearray.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using repository::Engine;
using vlipos::Outside;

constexpr int kScale = 66;
constexpr int32_t kLarge = 10000;
constexpr int32_t kSmall = 1000;
constexpr int32_t kLargePackage = 9001;
constexpr int32_t kSmallPackage = 9002;

struct EngineFixture {
    std::unique_ptr<vlipos::testing::SharedDatabaseSample> sample;
    com::Ptr<repository::Project> project;
    com::Ptr<vlipos::IPOS> ipos;
};

// Moves the first `count` requirements of `keys` into a new package under the root.
void fillPackage(repository::Database& db, int32_t project, int32_t root, int32_t package, const std::vector<int32_t>& keys) {
    db.run(QStringLiteral("INSERT INTO VLPACKAGES (ID, PROJECTID, PARENTID, NAME, DESCRIPTION) VALUES (?, ?, ?, ?, 'Many requirements')"),
           {package, project, root, QStringLiteral("Package %1").arg(keys.size())});
    for (const int32_t key : keys) {
        db.run(QStringLiteral("DELETE FROM VLPACKAGEELEMENTS WHERE REQUIREMENTID = ?"), {key});
        db.run(QStringLiteral("INSERT INTO VLPACKAGEELEMENTS (PACKAGEID, REQUIREMENTID) VALUES (?, ?)"), {package, key});
    }
}

std::unique_ptr<EngineFixture> makeFixture(Engine engine) {
    auto made = std::make_unique<EngineFixture>();
    made->sample = std::make_unique<vlipos::testing::SharedDatabaseSample>(engine, kScale);
    repository::Database& db = made->sample->database();
    const auto& main = made->sample->set().main;
    const repository::ResultSet rows = db.run(
        QStringLiteral("SELECT R.ID FROM VLREQUIREMENTS R, VLPROJECTREQUIREMENTS P WHERE P.REQUIREMENTID = R.ID AND P.PROJECTID = ? "
                       "AND LENGTH(R.LONGTAGNUMBER) <= 10 ORDER BY R.ID"),
        {main.project.projectKey});
    std::vector<int32_t> keys;
    for (qsizetype i = 0; i < rows.rowCount() && i < kLarge + kSmall; ++i)
        keys.push_back(rows.at(i, 0).toInt());
    if (keys.size() < size_t(kLarge + kSmall))
        throw std::runtime_error("the sample has too few requirements: " + std::to_string(rows.rowCount()) + " of " + std::to_string(main.requirementKeys.size()));
    {
        repository::Transaction transaction(db);
        fillPackage(db, main.project.projectKey, main.project.rootPackageKey, kLargePackage,
                    std::vector<int32_t>(keys.begin(), keys.begin() + kLarge));
        fillPackage(db, main.project.projectKey, main.project.rootPackageKey, kSmallPackage,
                    std::vector<int32_t>(keys.begin() + kLarge, keys.end()));
        transaction.commit();
    }
    db.run(QStringLiteral("ANALYZE"));
    made->project = made->sample->open();
    made->ipos = vlipos::testing::createIPOS(made->sample->application());
    return made;
}

// Made on first use and kept for the run.
EngineFixture& fixture(Engine engine) {
    return vlipos::testing::keptFixture<EngineFixture>(engine, makeFixture);
}

QString fullPackageData(EngineFixture& f, int32_t package) {
    return f.ipos->getFullPackageData(f.project->guid(), package, 15);
}

// The same values through the repository's objects: the package's requirements by key list,
// each one's name, text, tag and number of children.
QString modelWalk(EngineFixture& f, int32_t packageKey) {
    const Outside project(f.project);
    const Outside package = project.object("GetPackage", packageKey, int32_t(0));
    QString out = package.get("Name").toString() + package.get("Description").toString();
    const com::SafeArray keys = package.call("KeyList", int32_t(8)).toArray();
    for (int32_t j = keys.lowerBound(2); j <= keys.upperBound(2); ++j) {
        const Outside requirement = project.object("GetRequirement", keys.get(0, j).toLong(), int32_t(1), int32_t(2), int32_t(0));
        out += requirement.get("Name").toString() + requirement.get("Text").toString() + requirement.get("Tag").toString() +
               QString::number(requirement.object("Children").get("Count").toLong());
    }
    return out;
}

void fullPackageDataBeside(benchmark::State& state, Engine engine) {
    EngineFixture& f = fixture(engine);
    const auto statementsOf = [&](int32_t package) {
        repository::testing::StatementCounter counter(f.project->database());
        fullPackageData(f, package);
        return double(counter.count());
    };
    statementsOf(kSmallPackage);  // the repository's first reads of the project's structure
    state.counters["statements_1000"] = statementsOf(kSmallPackage);
    state.counters["statements_10000"] = statementsOf(kLargePackage);
    state.counters["requirements"] = double(
        vlipos::PackageBuilder().getPackageData(f.ipos, f.project->guid(), kLargePackage, 8).count(QStringLiteral("<Requirement ")));
    vl::benchmarking::compareWithBaseline(
        state, 1, [&] { benchmark::DoNotOptimize(fullPackageData(f, kLargePackage)); },
        [&] { benchmark::DoNotOptimize(modelWalk(f, kLargePackage)); }, vl::benchmarking::Timing::Wall);
}

}  // namespace

BENCHMARK_CAPTURE(fullPackageDataBeside, SQLite, Engine::SQLite)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fullPackageDataBeside, PostgreSQL, Engine::PostgreSQL)->Iterations(3)->Unit(benchmark::kMillisecond);
