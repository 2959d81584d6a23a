// Views and traversal on SQLite, each beside a walk element by element through the model:
// FindPackageElements(15, "*", 0, 0, 0) over 2,000 packages and 12,000 elements, and the view
// builders' key-list fetch (GetRequirements(keys, 12, 2, 0, 20000, 1)) of 10,000 keys with
// the members they read of each requirement.
#include "repository/database/database.h"
#include "repository/model/document.h"
#include "repository/model/package.h"
#include "repository/model/project.h"
#include "repository/model/relationship.h"
#include "repository/model/relationships.h"
#include "repository/model/requirement.h"
#include "repository/model/requirements.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/model/view.h"

#include "testing/ratiobenchmark.h"

#include <benchmark/benchmark.h>

#include <QStringList>

namespace repository {
namespace {

// Has to exceed the number of packages the sample already has, because the requirements are spread
// over the added ones by a modulo of their count.
constexpr int kPackages = 2000;
constexpr int kElements = 12000;
// Must not exceed the number of requirement keys in the sample, since the fetch benchmark copies
// this many from the front of the list.
constexpr size_t kFetchedKeys = 10000;

// The sample at scale 40 (about 12,000 requirements), its package tree grown to 2,000
// packages (20 under the root, the rest below them), the requirements spread over them and
// the package elements cut to 12,000.
testing::SampleModel& largeSample() {
    // Built on first use and shared by both benchmarks, so the costly setup runs once. The object
    // is not deleted and lives until the process ends.
    static testing::SampleModel* sample = [] {
        auto* s = new testing::SampleModel(Engine::SQLite, 40);
        Database& db = s->mainDatabase();
        const int32_t project = s->main().project.projectKey;
        const int32_t root = s->main().project.rootPackageKey;
        Transaction transaction(db);
        int32_t next = db.scalar(QStringLiteral("SELECT MAX(ID) FROM VLPACKAGES")).toInt() + 1;
        const int existing = db.scalar(QStringLiteral("SELECT COUNT(*) FROM VLPACKAGES WHERE PROJECTID = ?"), {project}).toInt();
        std::vector<int32_t> added;
        for (int i = 0; i < kPackages - existing; ++i) {
            // The first twenty go under the root and the others are dealt out among those twenty:
            // i = 20 goes below added[0] and i = 45 below added[5]. Parents thus always exist
            // before their children.
            const int32_t parent = i < 20 ? root : added[size_t(i % 20)];
            db.run(QStringLiteral("INSERT INTO VLPACKAGES (ID, PROJECTID, PARENTID, NAME, DESCRIPTION, VLGUID) VALUES (?, ?, ?, ?, '', ?)"),
                   {next, project, parent, QStringLiteral("Package %1").arg(i), QStringLiteral("{P-%1}").arg(next)});
            added.push_back(next++);
        }
        // The rows above were inserted with keys chosen here, so the stored counter has to be
        // moved past them.
        db.run(QStringLiteral("UPDATE VLKEYS SET LASTKEY = ? WHERE KEYCLASS = 'Package'"), {next});
        const std::vector<int32_t>& keys = s->main().requirementKeys;
        for (size_t i = 0; i < keys.size(); ++i)
            db.run(QStringLiteral("UPDATE VLPACKAGEELEMENTS SET PACKAGEID = ? WHERE REQUIREMENTID = ?"), {added[i % added.size()], keys[i]});
        // Counts the elements of all kinds, so the excess over kElements is taken from the
        // requirements alone.
        const int elements = db.scalar(QStringLiteral("SELECT COUNT(*) FROM VLPACKAGEELEMENTS")).toInt();
        // Walks back from the last key, one step per surplus element: with 12,030 elements the
        // last 30 keys lose theirs. The clamp to 0 matters because a negative difference would
        // turn into a huge size_t, whereas with 0 the loop ends at once.
        for (size_t i = keys.size(); i > 0 && i > keys.size() - size_t(std::max(elements - kElements, 0)); --i)
            db.run(QStringLiteral("DELETE FROM VLPACKAGEELEMENTS WHERE REQUIREMENTID = ?"), {keys[i - 1]});
        transaction.commit();
        return s;
    }();
    return *sample;
}

// A view's name; a view on a related project that is not open raises and is passed over, as
// the callers do.
QString viewName(Project& project, int32_t key) {
    try {
        return project.view(key, 1)->name();
    } catch (const com::Error&) {
        return {};
    }
}

// The package tree walked through the model: each package's direct elements by kind, each
// element asked for its name.
int64_t walkPackage(Package& package) {
    // Adds up name lengths, plus one for each package below, so that every name fetched feeds the
    // result.
    int64_t names = 0;
    for (const int32_t kind : {2, 4, 8}) {
        const com::SafeArray keys = package.keyList(kind);
        // An empty first cell is how the array says that there are no keys, so it has to be tested
        // before the bounds are used.
        if (keys.get(0, 0).isEmpty())
            continue;
        // Keys lie along the second dimension, counted from 0, and the upper bound is itself a
        // valid index.
        for (int32_t j = 0; j <= keys.upperBound(2); ++j) {
            const int32_t key = keys.get(0, j).toLong();
            Project& project = *package.project();
            if (kind == 2)
                names += project.document(key, 1)->name().size();
            else if (kind == 4)
                names += viewName(project, key).size();
            else
                names += project.getRequirement(key, 1, 2)->name().size();
        }
    }
    const com::SafeArray packages = package.keyList(1);
    if (!packages.get(0, 0).isEmpty())
        for (int32_t j = 0; j <= packages.upperBound(2); ++j)
            names += 1 + walkPackage(*package.project()->getPackage(packages.get(0, j).toLong()));
    return names;
}

// Compares one search from the root with the recursive walk over the same tree. The 15 is the sum
// of the kinds 1, 2, 4 and 8 that the walk asks for one at a time.
void FindPackageElementsOverAllPackages(benchmark::State& state) {
    testing::SampleModel& sample = largeSample();
    const com::Ptr<Project> project = sample.open();
    const com::Ptr<Package> root = project->getRootPackage(0);
    int found = 0;
    int statements = 0;
    int64_t walked = 0;
    vl::benchmarking::compareWithBaseline(
        state, 1,
        [&] {
            // Created inside the timed function, so it counts the statements of one search and
            // none of the walk's.
            testing::StatementCounter counter(project->database());
            const com::SafeArray all = root->findPackageElements(15, QStringLiteral("*"), 0, 0, 0);
            // The upper bound is the last index, so an array ending at 11,999 holds 12,000
            // elements.
            found = all.upperBound(2) + 1;
            statements = counter.count();
        },
        [&] { walked = walkPackage(*root); });
    benchmark::DoNotOptimize(walked);
    state.counters["elements"] = found;
    state.counters["statements"] = statements;
}
BENCHMARK(FindPackageElementsOverAllPackages)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the view builders read of a fetched requirement.
int64_t readMembers(Requirement& r) {
    // Arguments that are passed as missing, the way a caller leaves them out.
    com::Variant none = com::Variant::missing();
    com::Variant count = com::Variant::missing();
    int64_t n = r.tag(2).size() + r.tag(6).size() + r.tag(7).size() + r.tag(8).size() + r.name().size() + r.text().size();
    // Rich text is read only for requirements whose table flag has this bit, so plain ones do not
    // pay for it.
    if (r.tableFlag() & 2)
        n += r.richText(none).size();
    n += r.hasParent(count) + r.hasChildren(count) + r.hasTracesTo(count) + r.hasTracesFrom(count);
    // A requirement without a parent gives null here and adds nothing.
    if (const com::Ptr<Relationship> parent = r.parent(0))
        n += parent->sourceKey();
    return n + r.children()->count();
}

void KeyListFetchOfTenThousandKeys(benchmark::State& state) {
    testing::SampleModel& sample = largeSample();
    const com::Ptr<Project> project = sample.open();
    // Asked for ahead of the comparison, so that a first load of the catalog is not charged to
    // either side.
    project->catalog();
    const std::vector<int32_t> keys(sample.main().requirementKeys.begin(), sample.main().requirementKeys.begin() + kFetchedKeys);
    QStringList text;
    for (const int32_t k : keys)
        text << QString::number(k);
    // The key list goes in as one comma-separated text, built outside the timed part.
    const QString criteria = text.join(u',');
    int64_t sum = 0;
    int statements = 0;
    int fetched = 0;
    vl::benchmarking::compareWithBaseline(
        state, 1,
        [&] {
            testing::StatementCounter counter(project->database());
            const com::Ptr<Requirements> list = project->getRequirements(criteria, 12, 2, 0, 20000, 1);
            // Reading the members belongs to the measurement: anything the fetch left out would be
            // loaded here and raise the statement count.
            for (list->moveFirst(); !list->isEOF(); list->moveNext())
                sum += readMembers(*list->getCurrentRequirement());
            fetched = list->count();
            statements = counter.count();
        },
        [&] {
            // The baseline gets the same keys one at a time and reads the same members, so the two
            // sides differ only in how the requirements are fetched.
            for (const int32_t k : keys)
                sum += readMembers(*project->getRequirement(k, 1, 2, 0));
        });
    benchmark::DoNotOptimize(sum);
    state.counters["requirements"] = fetched;
    state.counters["statements"] = statements;
}
BENCHMARK(KeyListFetchOfTenThousandKeys)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace repository
