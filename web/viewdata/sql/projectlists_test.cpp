// The builders' SQL on the sample project, on SQLite and PostgreSQL: related projects internal
// and external, key lists, requirements by project with their messages, the relationship
// command, discussion indicators, and the fetch with its sweep.
#include "builder/projelemdata.h"
#include "builder/reqelemdata.h"
#include "builder/viewbuilderdata.h"
#include "outside/services.h"
#include "sql/discussionindicators.h"
#include "sql/relatedprojects.h"
#include "sql/relationshipquery.h"
#include "sql/requirementfetch.h"
#include "testing/viewdatatesting.h"

#include "repository/testing/printers.h"

#include "com/error.h"
#include "com/safearray.h"

#include <gmock/gmock.h>

#include <set>
#include <tuple>

namespace vlipos {
namespace {

using repository::Engine;
using ::testing::HasSubstr;

// Runs every test once per engine. The helpers build a state over a project, put requirement
// records into it by hand and read relationship rows as sets, so that a comparison does not depend
// on the order in which an engine returns rows.
class ProjectLists : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override { testing::registerServices(); }

    // A build state over the main project opened with `relatedOption` (1 opens the partner too).
    com::Ptr<ViewBuilderData> buildState(const com::Ptr<repository::Application>& application, const com::Ptr<repository::Project>& project) {
        // The fixture keeps only the latest of these; a second call in the same test replaces the
        // one from the first.
        m_ipos = testing::createIPOS(application);
        const auto data = com::makeObject<ViewBuilderData>();
        data->setIPOS(m_ipos);
        data->setBaseProjectGUID(project->guid());
        return data;
    }
    // Puts one record into both the row list and the column list, so the two groupings start from
    // the same data. Project key 0 stands for the base project. The keys are set before the record
    // is added because both lists file it under a text derived from them.
    static com::Ptr<ReqElemData> addRecord(ViewBuilderData& data, int32_t key, int32_t projectKey, int32_t location = 1) {
        const auto record = com::makeObject<ReqElemData>();
        record->setKey(key);
        record->setExtProjKey(projectKey);
        record->setColExtProjKey(projectKey);
        record->setLocation(location);
        record->setBuilderData(&data);
        data.getReqsList()->add(record->getDerivedKey(), com::Variant(record));
        data.getColReqsList()->add(record->getColDerivedKey(), com::Variant(record));
        return record;
    }
    // Reads the recordset to its end, so it can be used only once. The columns are taken in the
    // order requirement, its project, target, target's project and type, the same order that the
    // relationship test uses for its expected rows.
    static std::set<std::vector<int32_t>> rowsOf(const Outside& recordset) {
        std::set<std::vector<int32_t>> rows;
        while (!recordset.get("EOF").toBool()) {
            std::vector<int32_t> row;
            for (const char* column : {"FID", "PFID", "TID", "PTID", "TYP"})
                row.push_back(recordset.object("Fields").object("Item", QString::fromLatin1(column)).get("Value").toLong());
            rows.insert(row);
            recordset.call("MoveNext");
        }
        return rows;
    }

    com::Ptr<IPOS> m_ipos;
};

// The same pair of projects is set up twice, once in one database and once in separate ones. Only
// the first arrangement may list the partner as internal. The second open passes 1 so that the
// partner is open as well, which the external part of the test depends on.
TEST_P(ProjectLists, ThePartnerIsInternalInItsOwnDatabaseAndExternalInAnother) {
    testing::SharedDatabaseSample shared(GetParam());
    repository::testing::SampleModel apart(GetParam());
    const auto sharedProject = shared.open();
    const auto apartProject = apart.open(QStringLiteral("admin"), QString(), 0, 1);
    const auto internal = buildState(shared.application(), sharedProject);
    ASSERT_EQ(internal->getInternalRelatedProjectsList()->count(), 1);
    // The list is keyed by the number under which the main project knows the partner, not by the
    // partner's GUID.
    EXPECT_TRUE(internal->getInternalRelatedProjectsList()->exists(QString::number(shared.set().main.externalProjectKey)));
    const auto external = buildState(apart.application(), apartProject);
    EXPECT_EQ(external->getInternalRelatedProjectsList()->count(), 0);

    // The external project of a view, by GUID.
    external->setBaseKeys(com::SafeArray::fromList({int32_t(5), int32_t(7), int32_t(5)}));
    // This succeeds only because the partner is open; the next test shows the same call failing
    // with 26006 for a closed one.
    external->setExtProjectGUID(apart.set().partner.project.guid);
    EXPECT_FALSE(external->getExtProject().isNothing());
    EXPECT_EQ(external->getDerivedExtProjectKey(), apart.set().main.externalProjectKey);
    const auto keys = external->getBaseKeysList();
    const QString prefix = QString::number(apart.set().main.externalProjectKey) + QLatin1Char('.');
    // With an external project set, each base key is filed as the project's key, a point and the
    // requirement's key. The second 5 falls on an existing entry, so three keys give two.
    EXPECT_EQ(keys->count(), 2);
    EXPECT_EQ(keys->item(prefix + QStringLiteral("5")), com::Variant(prefix + QStringLiteral("5")));
    try {
        // A well-formed GUID that belongs to no related project. The error is 26007, not the 26006
        // of a related project that is closed, and its text names the main project.
        external->setColExtProjectGUID(QStringLiteral("{00000000-0000-4000-8000-00000000DEAD}"));
        ADD_FAILURE();
    } catch (const com::Error& e) {
        EXPECT_EQ(e.number(), com::objectError(26007));
        EXPECT_EQ(e.source(), QStringLiteral("VlIPOS.IPOS.validateExtProj__"));
        EXPECT_THAT(e.description().toStdString(), HasSubstr(apart.set().main.name.toStdString()));
    }
}

// Groups records of three kinds of project: the base project, a related project that is closed,
// and a number that no relation uses. Neither of the last two stops the grouping; each gets its
// own entry with availability 0 and a message.
TEST_P(ProjectLists, ARelatedProjectThatIsNotOpenOrNoLongerRelatedGetsItsMessage) {
    repository::testing::SampleModel sample(GetParam());
    const auto project = sample.open();  // the partner stays closed
    const auto data = buildState(sample.application(), project);
    try {
        data->setExtProjectGUID(sample.set().partner.project.guid);
        ADD_FAILURE();
    } catch (const com::Error& e) {
        // The partner is related but not open. The refused call leaves the build state usable, as
        // the grouping below works on the same object.
        EXPECT_EQ(e.number(), com::objectError(26006));
    }
    const int32_t partnerKey = sample.set().main.externalProjectKey;
    // Four records fall into three groups: two with project key 0, one with the partner's key and
    // one with 6.
    const auto base = addRecord(*data, sample.main().requirementKeys[0], 0);
    addRecord(*data, sample.main().requirementKeys[1], 0, 64);
    const auto related = addRecord(*data, sample.partner().requirementKeys[0], partnerKey, 128);
    addRecord(*data, 77, 6);
    const auto projects = data->getReqsByProjectList();
    ASSERT_EQ(projects->count(), 3);
    const auto baseRecord = projElemDataOf(projects->item(QStringLiteral("0")));
    // The entry of the base project has location 1; the 64 given to its second record does not
    // show up here.
    EXPECT_EQ(baseRecord->getLocation(), 1);
    // The keys of one project are joined by commas in the order in which the records were added.
    EXPECT_EQ(baseRecord->getKeys().toString(),
              QString::number(sample.main().requirementKeys[0]) + QLatin1Char(',') + QString::number(sample.main().requirementKeys[1]));
    // Grouping also writes back into the records: this one had no project GUID when it was added.
    EXPECT_EQ(base->getProjGUID(), sample.set().main.project.guid);
    EXPECT_EQ(base->getLocation(), 1);

    const auto partner = projElemDataOf(projects->item(QString::number(partnerKey)));
    EXPECT_EQ(partner->getAvail(), 0);
    // Location 8 goes with a partner outside the main project's database. The grouping test on a
    // shared database gets 4 instead.
    EXPECT_EQ(partner->getLocation(), 8);
    EXPECT_EQ(partner->getGUID(), sample.set().partner.project.guid);
    // The message is checked in two pieces because the path between them is left out of the
    // comparison.
    EXPECT_THAT(partner->getMessage().toStdString(), HasSubstr("The project " + sample.partner().prefix.toStdString() + " at \""));
    EXPECT_THAT(partner->getMessage().toStdString(), HasSubstr("Partner.vls\" is not open."));
    // The project's location is added to the record's own bits and does not replace them: 128 and
    // 8 give 136.
    EXPECT_EQ(related->getLocation(), 128 | 8);

    const auto gone = projElemDataOf(projects->item(QStringLiteral("6")));
    EXPECT_EQ(gone->getAvail(), 0);
    // For a project that is no longer related there is no prefix or path to show, so the message
    // falls back on its number.
    EXPECT_EQ(gone->getMessage(), QStringLiteral("The project known as 6 is no longer related to the project \"") + sample.set().main.name +
                                      QStringLiteral("\"."));
    // The column grouping is its own.
    EXPECT_EQ(data->getColReqsByProjectList()->count(), 3);
    // The same records grouped for the columns give a separate list object, so a change to one
    // list does not reach the other.
    EXPECT_NE(data->getColReqsByProjectList(), projects);
}

// Runs the same grouping with 2 and with 20 records per project and compares the number of
// statements. A query made per requirement would make the second count larger.
TEST_P(ProjectLists, GroupingRunsAConstantNumberOfStatements) {
    testing::SharedDatabaseSample shared(GetParam());
    const auto project = shared.open();
    const int32_t partnerKey = shared.set().main.externalProjectKey;
    int counts[2] = {0, 0};
    for (const int size : {2, 20}) {
        // Each size gets a fresh build state, so that the second round cannot live on lists the
        // first one built.
        const auto data = buildState(shared.application(), project);
        for (int i = 0; i < size; ++i) {
            addRecord(*data, shared.set().main.requirementKeys[size_t(i)], 0);
            addRecord(*data, shared.set().partner.requirementKeys[size_t(i)], partnerKey, 128);
        }
        // Counting starts after the records are in place, so it covers the grouping and the
        // discussion lists only.
        repository::testing::StatementCounter counter(project->database());
        const auto projects = data->getReqsByProjectList();
        const com::SafeArray records = projects->items();
        // The result is not used: asking each project entry for its discussion list brings the
        // statements behind it into the count.
        for (const com::Variant& item : records.values())
            projElemDataOf(item)->getHasDiscussionsList();
        // The comparison serves as the index: false, for size 2, is slot 0 and true, for size 20,
        // is slot 1.
        counts[size == 20] = counter.count();
        const auto partner = projElemDataOf(projects->item(QString::number(partnerKey)));
        // An open partner in the same database: location 4, available and without a message,
        // unlike the closed partner in the test before.
        EXPECT_EQ(partner->getLocation(), 4);
        EXPECT_EQ(partner->getAvail(), 1);
        EXPECT_TRUE(partner->getMessage().isEmpty());
        data->clear();
    }
    // Two zeros would be equal as well, so this makes sure that the counter saw any statements at
    // all.
    EXPECT_GT(counts[0], 0);
    EXPECT_EQ(counts[0], counts[1]);
}

// Checks the prepared relationship command against rows worked out in memory from the whole table,
// for several direction masks and from both ends of a trace that crosses projects.
TEST_P(ProjectLists, TheRelationshipCommandIsPreparedOnceAndReadsEachDirection) {
    testing::SharedDatabaseSample shared(GetParam());
    const auto project = shared.open();
    auto& db = shared.database();
    // A requirement of the main project with a trace across to the partner.
    const repository::ResultSet across = db.run(QStringLiteral(
        "SELECT REQUIREMENTID, TOID, EXTERNALPROJECTTOID FROM VLTORELATIONSHIPS WHERE EXTERNALPROJECTID = 0 AND EXTERNALPROJECTTOID <> 0 AND TYPE = 0 ORDER BY ID"));
    // The sample must hold at least one trace from the main project to the partner; without it the
    // reads of the first row would have nothing to stand on.
    ASSERT_GT(across.rowCount(), 0);
    const int32_t key = across.at(0, 0).toInt();
    const int32_t partnerReq = across.at(0, 1).toInt();
    const int32_t partnerKey = across.at(0, 2).toInt();
    // The rows the statement selects: its key clauses and its type clauses (the walk picks directions later).
    const auto expected = [&](int32_t k, int32_t p, int32_t directions) {
        const RelationshipStatement statement = relationshipStatement(directions);
        std::set<std::vector<int32_t>> rows;
        const repository::ResultSet all =
            db.run(QStringLiteral("SELECT REQUIREMENTID, EXTERNALPROJECTID, TOID, EXTERNALPROJECTTOID, TYPE FROM VLTORELATIONSHIPS"));
        for (qsizetype r = 0; r < all.rowCount(); ++r) {
            const std::vector<int32_t> row{all.at(r, 0).toInt(), all.at(r, 1).toInt(), all.at(r, 2).toInt(), all.at(r, 3).toInt(),
                                           all.at(r, 4).toInt()};
            // The statement tells which ends it matches. A row counts when its "from" end or its
            // "to" end is the given requirement, and the project key must match too, since the
            // same number can occur in two projects.
            const bool keys = (statement.fromClause && row[0] == k && row[1] == p) || (statement.toClause && row[2] == k && row[3] == p);
            // Type 0 rows belong to the direction bits 4 and 8, type 1 rows to the bits 1 and 2.
            // Mask 8 therefore keeps type 0 only, because 8 & 12 is 8 and 8 & 3 is 0, while 15
            // keeps both.
            const bool types = (row[4] == 0 && (directions & 12)) || (row[4] == 1 && (directions & 3));
            if (keys && types)
                rows.insert(row);
        }
        return rows;
    };
    // Each direction bit alone, the two bits of type 0 together, and all four.
    for (const int32_t directions : {1, 2, 4, 8, 12, 15}) {
        const auto data = buildState(shared.application(), project);
        data->setReqRelDirections(directions);
        const Outside command = data->getADOCmd();
        // A second request has to return the same command object, so it is not prepared again for
        // each requirement.
        EXPECT_EQ(data->getADOCmd(), command);
        // The number of parameters follows from the clauses that the direction mask puts into the
        // statement.
        EXPECT_EQ(command.object("Parameters").get("Count").toLong(), relationshipStatement(directions).parameterCount());
        repository::testing::StatementCounter counter(db);
        EXPECT_EQ(rowsOf(getReqRelRS(key, 0, *data)), expected(key, 0, directions)) << directions;
        EXPECT_EQ(rowsOf(getReqRelRS(partnerReq, partnerKey, *data)), expected(partnerReq, partnerKey, directions)) << directions;
        EXPECT_EQ(counter.count(), 2) << "one run of the prepared statement per requirement";
    }
    // Seen from the partner's requirement, the trace comes back with it at the "to" end.
    const auto data = buildState(shared.application(), project);
    data->setReqRelDirections(8);
    // The row keeps its stored orientation: the main project's requirement stays at the "from" end
    // although the partner's requirement was asked for.
    EXPECT_TRUE(rowsOf(getReqRelRS(partnerReq, partnerKey, *data)).count({key, 0, partnerReq, partnerKey, 0}));
    const auto none = buildState(shared.application(), project);
    // A build state whose directions were never set gives no recordset at all, not an empty one.
    EXPECT_TRUE(getReqRelRS(key, 0, *none).isNothing());
}

// Sets up three cases: a requirement whose discussions have status 1, one whose discussions have
// status 2, and one taken to have none. Only the first may appear in the result.
TEST_P(ProjectLists, DiscussionIndicatorsCountOnlyOpenDiscussions) {
    repository::testing::SampleModel sample(GetParam());
    auto& db = sample.mainDatabase();
    const repository::ResultSet linked = db.run(QStringLiteral("SELECT DISTINCT REQUIREMENTID FROM VLDISCUSSIONREQUIREMENTS ORDER BY REQUIREMENTID"));
    ASSERT_GE(linked.rowCount(), 2);
    const int32_t open = linked.at(0, 0).toInt();
    const int32_t closed = linked.at(1, 0).toInt();
    const int32_t none = sample.main().requirementKeys.back();
    // The sample's own status values are overwritten, so the test does not depend on how the
    // sample was filled.
    db.run(QStringLiteral("UPDATE VLDISCUSSIONS SET STATUS = 1 WHERE ID IN (SELECT DISCUSSIONID FROM VLDISCUSSIONREQUIREMENTS WHERE REQUIREMENTID = ?)"), {open});
    db.run(QStringLiteral("UPDATE VLDISCUSSIONS SET STATUS = 2 WHERE ID IN (SELECT DISCUSSIONID FROM VLDISCUSSIONREQUIREMENTS WHERE REQUIREMENTID = ?)"), {closed});
    const auto project = sample.open();
    const auto data = buildState(sample.application(), project);
    const QString keys = QStringLiteral("%1,%2,%3").arg(open).arg(closed).arg(none);
    const auto list = buildDisussionIndicatorList(keys, data->getBaseProjectDataServices());
    EXPECT_EQ(list->count(), 1);
    // The entry is filed under the key's decimal text, but its value is the number.
    EXPECT_EQ(list->item(QString::number(open)), com::Variant(open));
    EXPECT_EQ(buildDisussionIndicatorList(QString::number(none), data->getBaseProjectDataServices())->count(), 0);
    // Any number of keys in one statement; what is no whole number is not sent.
    std::vector<com::Variant> many(600, com::Variant(none));
    // The one match stands behind 600 copies of a key without a discussion, so it is found only if
    // the whole list arrives. The copies add nothing to the result.
    many.push_back(com::Variant(open));
    many.push_back(com::Variant(QStringLiteral("1) OR (1=1")));
    repository::testing::StatementCounter counter(project->database());
    EXPECT_EQ(buildDisussionIndicatorList(com::SafeArray::fromVector(many), data->getBaseProjectDataServices())->count(), 1);
    EXPECT_EQ(counter.count(), 1);

    // Of these five values only 4 survives, and once: zero, the negative number, the repetition
    // and the text that is no number are left out without an error.
    const auto copied = CopySingleDimArrayOfLongsToKeyedCollection(
        com::SafeArray::fromList({int32_t(4), int32_t(0), int32_t(-2), int32_t(4), QStringLiteral("no number")}));
    EXPECT_EQ(copied->count(), 1);
    EXPECT_TRUE(copied->exists(QStringLiteral("4")));
    // An empty variant gives an empty collection, so callers need not test for missing keys first.
    EXPECT_EQ(CopySingleDimArrayOfLongsToKeyedCollection(com::Variant())->count(), 0);
}

// Follows one requirement object through fetches with different flags, to see which of them read
// the database again and which reuse what the project already holds.
TEST_P(ProjectLists, FetchAndSweepFollowTheFlags) {
    repository::testing::SampleModel sample(GetParam());
    const auto project = sample.open();
    const auto data = buildState(sample.application(), project);
    const QString keys = QStringLiteral("%1,%2").arg(sample.main().requirementKeys[0]).arg(sample.main().requirementKeys[1]);
    // Weight 8 loads the relationships with the fetch; the held requirement shows what its project last read.
    const Outside held = getYLXRequirements(Outside(project), keys, 8, *data);
    held.call("MoveFirst");
    // This object is kept for the whole test. Later fetches do not return it here, but the counts
    // read through it show whether they refreshed the project's data.
    const Outside first = held.object("ItemCurrent");
    const auto tracesOf = [&] {
        return first.object("TracesTo").get("Count").toLong() + first.object("TracesFrom").get("Count").toLong();
    };
    const int32_t before = tracesOf();
    // Another session adds a trace: only a fetch whose flags ask for a refresh reads it.
    sample.mainDatabase().run(QStringLiteral("INSERT INTO VLTORELATIONSHIPS (REQUIREMENTID, TOID, TYPE) VALUES (?, ?, 0)"),
                              {sample.main().requirementKeys[0], sample.main().requirementKeys.back()});
    // Bit 4 is the one that refreshes: 3 is 1 + 2 and leaves the count as it was, 6 is 2 + 4 and
    // sees the new trace. The order matters, because once a fetch with bit 4 has read the trace,
    // the held object would show it in every later round.
    for (const auto& [flags, traces] : {std::pair{0, before}, std::pair{3, before}, std::pair{4, before + 1}, std::pair{6, before + 1}}) {
        data->setFlags(flags);
        const Outside requirements = getYLXRequirements(Outside(project), keys, 8, *data);
        EXPECT_EQ(requirements.get("Count").toLong(), 2) << flags;
        EXPECT_EQ(tracesOf(), traces) << flags;
    }
    // The same held collection is swept with each flag value in turn; the test asks only that no
    // call raises an error.
    for (const int32_t flags : {0, 1, 2, 3})
        cleanupYLXRequirements(data->getIPOS(), held, flags);
    // A sweep without a collection must be accepted as well.
    cleanupYLXRequirements(data->getIPOS(), Outside(), 3);
    try {
        // A list with an entry that is no number is refused, and the error's source begins with
        // the function that raised it again.
        getYLXRequirements(Outside(project), QStringLiteral("1,x"), 2, *data);
        ADD_FAILURE();
    } catch (const com::Error& e) {
        EXPECT_TRUE(e.source().startsWith(QStringLiteral("VlIPOS.modIPOS.getYLXRequirements\r\n")));
    }
    // A failed list builder leaves nothing behind: the next get builds again.
    ServiceFaults::current().dictionaryUnavailable = true;
    try {
        data->getReqsByProjectList();
        ADD_FAILURE();
    } catch (const com::Error& e) {
        EXPECT_EQ(e.number(), 1000);
        // The builder puts its own name at the head of the source, followed by a line that begins
        // with INST=.
        EXPECT_TRUE(e.source().startsWith(QStringLiteral("VlIPOS.modIPOS.buildReqsByProjectList\r\nINST=")));
    }
    // Has to be reset before the next get, which would otherwise fail the same way.
    ServiceFaults::current().dictionaryUnavailable = false;
    // No records were added, so the list is empty; what counts is that the call builds a list
    // again and does not raise the earlier error.
    EXPECT_EQ(data->getReqsByProjectList()->count(), 0);
}

// The prefix is left empty, and the engine's label forms the end of each test name, so a failure
// tells which database it came from.
INSTANTIATE_TEST_SUITE_P(, ProjectLists, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace vlipos
