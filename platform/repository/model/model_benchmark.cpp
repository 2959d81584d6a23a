// Loading a large collection with its attribute values and traces through GetRequirements:
// the statements it takes (a constant) and the time. SQLite, the sample at scale 34
// (about 10,000 requirements). Also measured, per requirement, at scales 3, 34 and 332 (about
// 900, 10,000 and 100,000 requirements) against the same rows read with four plain statements
// through the sqlite3 C API into plain structs, and the same walk over them; beside them the
// floor: the same statements stepped with nothing kept.
#include "repository/database/database.h"
#include "repository/model/attrvalue.h"
#include "repository/model/attrvalues.h"
#include "repository/model/project.h"
#include "repository/model/relationships.h"
#include "repository/model/requirement.h"
#include "repository/model/requirements.h"
#include "repository/model/testing/samplemodel.h"

#include "testing/ratiobenchmark.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

namespace repository {
namespace {

// Built on the first call and kept for the process, so a repeated run reuses the sample and its
// setup stays outside the timed loop.
testing::SampleModel& largeSample() {
    static testing::SampleModel sample(Engine::SQLite, 34);
    return sample;
}

void LoadRequirementsWithValuesAndTraces(benchmark::State& state) {
    testing::SampleModel& sample = largeSample();
    const com::Ptr<Project> project = sample.open();
    // Called before the loop so that any work the catalog does on first use is neither timed nor
    // counted as statements.
    project->catalog();
    // The upper bound is inclusive: 900 keys give the bounds 0 to 899.
    com::SafeArray keys(com::VarType::Variant, {com::Bounds{0, int32_t(sample.main().requirementKeys.size()) - 1}});
    for (size_t i = 0; i < sample.main().requirementKeys.size(); ++i)
        keys.at(int32_t(i)) = com::Variant(sample.main().requirementKeys[i]);
    const com::Variant criteria(keys);
    int statements = 0;
    int64_t values = 0;
    int64_t traces = 0;
    for (auto _ : state) {
        // Each round gets its own counter, so the reported statements are those of the last round
        // alone. The traces add up over all rounds and are divided by the iterations at the end.
        testing::StatementCounter counter(project->database());
        const com::Ptr<Requirements> list = project->getRequirements(criteria, 12, 2 | 4 | 8 | 16, 0, 1000, 2);
        for (int32_t i = 1; i <= list->count(); ++i) {
            const com::Ptr<Requirement> r = list->item(i, 3);
            const com::Ptr<AttrValues> attrs = r->attrValues();
            for (int32_t j = 1; j <= attrs->count(); ++j)
                values += attrs->item(j, 2)->text().size();
            traces += r->tracesTo()->count() + r->tracesFrom()->count() + r->children()->count();
        }
        statements = counter.count();
        state.counters["requirements"] = list->count();
    }
    // Nothing else reads the sum of text sizes; without this the compiler could drop the work that
    // produces it.
    benchmark::DoNotOptimize(values);
    state.counters["statements"] = statements;
    state.counters["traces"] = double(traces) / double(state.iterations());
}
BENCHMARK(LoadRequirementsWithValuesAndTraces)->Unit(benchmark::kMillisecond)->Iterations(5);

// The project's path: GetRequirements of every requirement with values and traces, and the walk.
int64_t loadAndWalk(Project& project, const com::Variant& criteria) {
    // Sizes and counts go into one sum, so the walk has a result that depends on every value and
    // relationship count it reads.
    int64_t sum = 0;
    const com::Ptr<Requirements> list = project.getRequirements(criteria, 12, 2 | 4 | 8 | 16, 0, 1000, 2);
    for (int32_t i = 1; i <= list->count(); ++i) {
        const com::Ptr<Requirement> r = list->item(i, 3);
        const com::Ptr<AttrValues> attrs = r->attrValues();
        for (int32_t j = 1; j <= attrs->count(); ++j)
            sum += attrs->item(j, 2)->text().size();
        sum += r->tracesTo()->count() + r->tracesFrom()->count() + r->children()->count();
    }
    return sum;
}

// The plain baseline's records.
struct PlainValue {
    int32_t field = 0;
    QString text;
    std::vector<int32_t> items;
};
// Holds one row of kPlainRows in the order of its columns, then what the other statements add: the
// values with their list entries, and the three relationship counts.
struct PlainRequirement {
    int32_t key = 0, type = 0, tag = 0, lastChild = 0;
    QString longTag, prefix, name, text, bookmark;
    int32_t document = 0, position = 0;
    QString version, label;
    int32_t user = 0;
    QString stamp, reason;
    int32_t flags = 0;
    QString guid;
    int32_t package = 0;
    std::vector<PlainValue> values;
    int32_t tracesTo = 0, tracesFrom = 0, children = 0;
};

// The text is fetched before its length, so sqlite3_column_bytes counts the bytes of the UTF-8
// form. SQLite's pointer lasts only until the next step or finalize, hence the copy into a
// QString. SQL NULL gives a null QString.
QString textOf(sqlite3_stmt* s, int c) {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
    return data ? QString::fromUtf8(data, sqlite3_column_bytes(s, c)) : QString();
}

// Each of the four statements has a single parameter, the project key; the last one uses it twice
// as ?1. The caller owns the returned statement and must finalize it.
sqlite3_stmt* prepared(sqlite3* db, const char* sql, int32_t projectKey) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    sqlite3_bind_int(s, 1, projectKey);
    return s;
}

// Finds the record of a field or appends an empty one, so a field with both a text and list
// entries ends up in one PlainValue. The reference holds only until the next append to r.values,
// which may move the elements.
PlainValue& valueOf(PlainRequirement& r, int32_t field) {
    for (PlainValue& v : r.values)
        if (v.field == field)
            return v;
    r.values.push_back(PlainValue{field, {}, {}});
    return r.values.back();
}

// The baseline's statements: the rows, the values, the list values, the relationships.
constexpr const char* kPlainRows =
    "SELECT R.ID, R.REQUIREMENTTYPEID, R.TAG, R.LASTCHILDTAG, R.LONGTAGNUMBER, R.REQUIREMENTPREFIX, R.REQUIREMENTNAME, "
    "R.REQUIREMENTTEXT, OT.OVERFLOWTEXT, R.BOOKMARKNAME, R.BOOKMARKDOCUMENTID, R.DOCUMENTPOSITION, R.VERSIONNUMBER, "
    "R.VERSIONLABEL, R.VERSIONUSERID, R.VERSIONDATETIME, R.VERSIONREASON, R.FLAGS, R.VLGUID, "
    "(SELECT MIN(PE.PACKAGEID + 0) FROM VLPACKAGEELEMENTS PE WHERE PE.REQUIREMENTID = R.ID) "
    "FROM VLREQUIREMENTS R JOIN VLPROJECTREQUIREMENTS PR ON PR.REQUIREMENTID = R.ID AND PR.PROJECTID = ? "
    "LEFT JOIN VLOVERFLOWTEXT OT ON OT.OVERFLOWID = R.ID WHERE COALESCE(R.DELETED, 0) = 0 ORDER BY R.ID";
// The left join keeps values that have no overflow row; their last column is then NULL, and the
// reader falls back to FIELDVALUE.
constexpr const char* kPlainValues =
    "SELECT V.REQUIREMENTID, V.FIELDID, V.FIELDVALUE, O.OVERFLOWFIELDVALUE FROM VLUSERDEFINEDFIELDVALUES V "
    "JOIN VLPROJECTREQUIREMENTS PR ON PR.REQUIREMENTID = V.REQUIREMENTID AND PR.PROJECTID = ? "
    "LEFT JOIN VLOVERFLOWVALUES O ON O.OVERFLOWREQUIREMENTID = V.REQUIREMENTID AND O.OVERFLOWFIELDID = V.FIELDID";
// Within a requirement the entries come by rank, with the item id deciding ties, so
// PlainValue::items is filled in list order. The left join keeps entries whose list item has no
// row.
constexpr const char* kPlainListValues =
    "SELECT L.REQUIREMENTID, L.FIELDID, L.LISTITEMID FROM VLUSERDEFINEDLISTVALUES L "
    "JOIN VLPROJECTREQUIREMENTS PR ON PR.REQUIREMENTID = L.REQUIREMENTID AND PR.PROJECTID = ? "
    "LEFT JOIN VLUSERDEFINEDLISTITEMS I ON I.ITEMID = L.LISTITEMID ORDER BY L.REQUIREMENTID, I.ITEMRANK, L.LISTITEMID";
// A relationship is returned when either end lies in the project, and as a single row when both
// do, so the reader has to look at both ends of each row.
constexpr const char* kPlainRelationships =
    "SELECT ID, REQUIREMENTID, TOID, EXTERNALPROJECTID, EXTERNALPROJECTTOID, TYPE FROM VLTORELATIONSHIPS "
    "WHERE (EXTERNALPROJECTID = 0 AND REQUIREMENTID IN (SELECT REQUIREMENTID FROM VLPROJECTREQUIREMENTS WHERE PROJECTID = ?1)) "
    "OR (EXTERNALPROJECTTOID = 0 AND TOID IN (SELECT REQUIREMENTID FROM VLPROJECTREQUIREMENTS WHERE PROJECTID = ?1)) ORDER BY ID";
// plainSteps runs through this array, so the floor steps the very SQL that plainLoadAndWalk reads.
constexpr std::array kPlainStatements{kPlainRows, kPlainValues, kPlainListValues, kPlainRelationships};

// The same rows with four plain statements, and the same walk.
int64_t plainLoadAndWalk(sqlite3* db, int32_t projectKey) {
    std::vector<PlainRequirement> list;
    std::unordered_map<int32_t, size_t> index;
    sqlite3_stmt* s = prepared(db, kPlainRows, projectKey);
    while (sqlite3_step(s) == SQLITE_ROW) {
        PlainRequirement r;
        r.key = sqlite3_column_int(s, 0);
        r.type = sqlite3_column_int(s, 1);
        r.tag = sqlite3_column_int(s, 2);
        r.lastChild = sqlite3_column_int(s, 3);
        r.longTag = textOf(s, 4);
        r.prefix = textOf(s, 5);
        r.name = textOf(s, 6);
        // Column 8 is the overflow text. When it is not NULL it replaces column 7, even if it is
        // empty.
        r.text = sqlite3_column_type(s, 8) == SQLITE_NULL ? textOf(s, 7) : textOf(s, 8);
        r.bookmark = textOf(s, 9);
        r.document = sqlite3_column_int(s, 10);
        r.position = sqlite3_column_int(s, 11);
        r.version = textOf(s, 12);
        r.label = textOf(s, 13);
        r.user = sqlite3_column_int(s, 14);
        r.stamp = textOf(s, 15);
        r.reason = textOf(s, 16);
        r.flags = sqlite3_column_int(s, 17);
        r.guid = textOf(s, 18);
        r.package = sqlite3_column_int(s, 19);
        // Done before the push, while list.size() is still the index this row will get: the first
        // row is stored under 0. Indexes stay valid when the vector grows, where pointers would
        // not.
        index.emplace(r.key, list.size());
        list.push_back(std::move(r));
    }
    sqlite3_finalize(s);
    s = prepared(db, kPlainValues, projectKey);
    // This statement does not filter deleted requirements as kPlainRows does, so a row whose
    // requirement is not in the index is skipped.
    while (sqlite3_step(s) == SQLITE_ROW)
        if (auto it = index.find(sqlite3_column_int(s, 0)); it != index.end())
            valueOf(list[it->second], sqlite3_column_int(s, 1)).text =
                sqlite3_column_type(s, 3) == SQLITE_NULL ? textOf(s, 2) : textOf(s, 3);
    sqlite3_finalize(s);
    s = prepared(db, kPlainListValues, projectKey);
    while (sqlite3_step(s) == SQLITE_ROW)
        if (auto it = index.find(sqlite3_column_int(s, 0)); it != index.end())
            valueOf(list[it->second], sqlite3_column_int(s, 1)).items.push_back(sqlite3_column_int(s, 2));
    sqlite3_finalize(s);
    s = prepared(db, kPlainRelationships, projectKey);
    while (sqlite3_step(s) == SQLITE_ROW) {
        const int32_t from = sqlite3_column_int(s, 1), to = sqlite3_column_int(s, 2);
        // An external project id of 0 marks an end in this project. A trace with both ids 0 raises
        // tracesTo at its source and tracesFrom at its target; a relationship of another type
        // raises only children at its source.
        const bool fromHere = sqlite3_column_int(s, 3) == 0, toHere = sqlite3_column_int(s, 4) == 0;
        const bool trace = sqlite3_column_int(s, 5) == kTraceRelationship;
        if (fromHere)
            if (auto it = index.find(from); it != index.end())
                ++(trace ? list[it->second].tracesTo : list[it->second].children);
        if (toHere && trace)
            if (auto it = index.find(to); it != index.end())
                ++list[it->second].tracesFrom;
    }
    sqlite3_finalize(s);
    int64_t sum = 0;
    for (const PlainRequirement& r : list) {
        // The sum only gives the walk a result to keep; it is not compared with that of
        // loadAndWalk.
        for (const PlainValue& v : r.values)
            sum += v.text.size() + qsizetype(v.items.size());
        sum += r.tracesTo + r.tracesFrom + r.children;
    }
    return sum;
}

// The floor: the baseline's four statements stepped, every column read, nothing kept.
int64_t plainSteps(sqlite3* db, int32_t projectKey) {
    int64_t bytes = 0;
    for (const char* sql : kPlainStatements) {
        sqlite3_stmt* s = prepared(db, sql, projectKey);
        // For text only the length is asked and no string is built. Other columns are read as
        // integers, where NULL adds 0.
        while (sqlite3_step(s) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(s); ++c)
                bytes += sqlite3_column_type(s, c) == SQLITE_TEXT ? sqlite3_column_bytes(s, c) : sqlite3_column_int(s, c);
        sqlite3_finalize(s);
    }
    return bytes;
}

// Measures one sample scale per run: first the model against the plain baseline, then the floor on
// its own. The sample is built for each run and not shared, since the scale changes with the
// argument.
void GetRequirementsAgainstPlainStatements(benchmark::State& state) {
    testing::SampleModel sample(Engine::SQLite, int(state.range(0)));
    const com::Ptr<Project> project = sample.open();
    project->catalog();
    const std::vector<int32_t>& keyList = sample.main().requirementKeys;
    com::SafeArray keys(com::VarType::Variant, {com::Bounds{0, int32_t(keyList.size()) - 1}});
    for (size_t i = 0; i < keyList.size(); ++i)
        keys.at(int32_t(i)) = com::Variant(keyList[i]);
    const com::Variant criteria(keys);
    sqlite3* db = nullptr;
    // A second, read-only connection to the sample's file lets the baseline bypass the Database
    // class and keeps it from changing the data that both sides read.
    sqlite3_open_v2(QFile::encodeName(sample.mainDatabase().settings().databasePath).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const int32_t projectKey = sample.main().project.projectKey;
    const double requirements = double(keyList.size());
    vl::benchmarking::compareWithBaseline(
        state, requirements, [&] { benchmark::DoNotOptimize(loadAndWalk(*project, criteria)); },
        [&] { benchmark::DoNotOptimize(plainLoadAndWalk(db, projectKey)); });
    std::vector<double> floorTimes;
    const auto floor = [&] { benchmark::DoNotOptimize(plainSteps(db, projectKey)); };
    // The floor is timed after the comparison, one round for each iteration the state reports, and
    // in thread CPU time. The median keeps a single slow round from shifting the result.
    for (int64_t i = 0; i < state.iterations(); ++i)
        floorTimes.push_back(vl::benchmarking::timeRound(floor, vl::benchmarking::Timing::ThreadCpu));
    sqlite3_close(db);
    state.counters["requirements"] = requirements;
    // Divided by the number of requirements so that the figures of the three scales can be set
    // side by side.
    state.counters["floor"] = vl::benchmarking::median(floorTimes) / requirements;
}
BENCHMARK(GetRequirementsAgainstPlainStatements)->Unit(benchmark::kMillisecond)->Arg(3)->Arg(34)->Arg(332)->Iterations(11);

}  // namespace
}  // namespace repository
