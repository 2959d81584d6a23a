// Reading a requirement's revisions (Requirement.Revisions) when it has N of them, each with a
// reason longer than its column (one VLOVERFLOWHISTORY row each, as a save with a changed text
// writes), beside a plain read of the same rows by two statements without the join. SQLite.
#include "repository/database/database.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/revisions.h"
#include "repository/model/testing/samplemodel.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace repository {
namespace {

// Built on first use and shared by every run, so both argument sets work in one database.
testing::SampleModel& sample() {
    static testing::SampleModel model(Engine::SQLite);
    return model;
}

// Gives the requirement at `position` of the sample `count` revisions with overflowing reasons.
int32_t requirementWithRevisions(size_t position, int count) {
    Database& db = sample().mainDatabase();
    // The position must exist in the sample, since at() throws when it is out of range.
    const int32_t key = sample().main().requirementKeys.at(position);
    // This makes 409 characters, 9 for the prefix and 400 for the filler, so the history row below
    // holds only the first 255 and the overflow row holds them all.
    const QString reason = QStringLiteral("REQTEXT: ") + QString(400, u'x');
    Transaction transaction(db);
    // Old rows go from both tables first, so a repeated call for the same requirement still leaves
    // exactly `count` revisions.
    db.run(QStringLiteral("DELETE FROM VLREQUIREMENTHISTORY WHERE ID = ?"), {key});
    db.run(QStringLiteral("DELETE FROM VLOVERFLOWHISTORY WHERE OVERFLOWTYPE = 1 AND OVERFLOWID = ?"), {key});
    for (int v = 1; v <= count; ++v) {
        // Padding to four digits turns 1 into "1.0001" and 2400 into "1.2400". Both inserts store
        // this same text, which ties a reason to its revision.
        const QString version = QStringLiteral("1.%1").arg(v, 4, 10, QLatin1Char('0'));
        db.run(QStringLiteral("INSERT INTO VLREQUIREMENTHISTORY (ID, VERSIONNUMBER, VERSIONREASON, OVERFLOWIND) VALUES (?, ?, ?, 1)"),
               {key, version, reason.left(255)});
        db.run(QStringLiteral("INSERT INTO VLOVERFLOWHISTORY (OVERFLOWTYPE, OVERFLOWID, OVERFLOWVERSIONNUMBER, OVERFLOWVERSIONREASON) "
                              "VALUES (1, ?, ?, ?)"),
               {key, version, reason});
    }
    transaction.commit();
    return key;
}

// Uses the steady clock, so a change of the system time during a run can't distort the result.
double secondsOf(const auto& body) {
    const auto start = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void ReadRevisions(benchmark::State& state) {
    const int count = int(state.range(0));
    // The rows are written before the project opens and outside the measured loop, so their cost
    // is in neither figure.
    const int32_t key = requirementWithRevisions(size_t(state.range(1)), count);
    const com::Ptr<Project> project = sample().open();
    const com::Ptr<Requirement> requirement = project->getRequirement(key, 1);
    Database& db = project->database();
    double revisionsSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        int32_t read = 0;
        revisionsSeconds += secondsOf([&] { read = requirement->revisions()->count(); });
        // The check stands outside the timed body; a read that lost or doubled rows would make its
        // time meaningless.
        if (read != count)
            state.SkipWithError("wrong revision count");
        plainSeconds += secondsOf([&] {
            // DoNotOptimize makes each result count as used, so the compiler can't drop it.
            benchmark::DoNotOptimize(db.run(QStringLiteral("SELECT VERSIONNUMBER, VERSIONLABEL, VERSIONUSERID, VERSIONDATETIME, VERSIONREASON "
                                                           "FROM VLREQUIREMENTHISTORY WHERE ID = ?"), {key}));
            benchmark::DoNotOptimize(db.run(QStringLiteral("SELECT OVERFLOWVERSIONNUMBER, OVERFLOWVERSIONREASON FROM VLOVERFLOWHISTORY "
                                                           "WHERE OVERFLOWTYPE = 1 AND OVERFLOWID = ?"), {key}));
        });
    }
    // Turns summed seconds into mean milliseconds: 0.06 s over 3 iterations gives 20. The ratio
    // needs no division by n, as it would cancel out.
    const double n = double(state.iterations());
    state.counters["revisions_ms"] = revisionsSeconds / n * 1000;
    state.counters["plain_ms"] = plainSeconds / n * 1000;
    state.counters["ratio"] = revisionsSeconds / plainSeconds;
}
// Arguments are the revision count and the requirement's position. Three times the rows should
// take about three times as long if the read is linear, and about nine times if it is quadratic.
BENCHMARK(ReadRevisions)->Args({800, 0})->Args({2400, 1})->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace repository
