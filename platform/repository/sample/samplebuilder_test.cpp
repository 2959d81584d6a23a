/*
 * Builds the sample pair of projects afresh for each test and checks the rows through SQL, once on
 * SQLite and once on PostgreSQL. The fixture fills two databases and keeps the keys the builder
 * returned, so tests look rows up by those keys instead of fixed numbers. Two tests go further and
 * make builds of their own, one to compare two builds and one to put both projects into a single
 * database. The caller statements run through the data services object, the rest directly on a
 * database.
 */
#include "repository/sample/samplebuilder.h"

#include "repository/database/database.h"
#include "repository/database/errors.h"
#include "repository/database/recordset.h"
#include "repository/database/schema.h"
#include "repository/database/sqllists.h"
#include "repository/dataservices/dataconnection.h"
#include "repository/dataservices/dataservices.h"
#include "repository/sample/callerstatements.h"
#include "repository/testing/printers.h"
#include "repository/testing/testdatabases.h"

#include "com/dispatch.h"
#include "com/safearray.h"

#include <gmock/gmock.h>

namespace repository {
namespace {

// The test parameter is the engine. GoogleTest makes a new fixture object per test and calls SetUp
// on it, so rows one test adds or deletes are not seen through another test's set.
class SampleTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        main = databases.newDatabase(GetParam());
        partner = databases.newDatabase(GetParam());
        set = sample::buildSampleDatabases(*main, *partner);
    }
    int count(Database& db, const QString& sql) { return db.scalar(sql).toInt(); }

    // Declared before the database pointers, so it is destroyed after they have let go of their
    // databases.
    testing::TestDatabases databases;
    std::shared_ptr<Database> main, partner;
    sample::SampleSet set;
};

TEST_P(SampleTest, ATextAttributeAddedLaterRanksLastOnItsTypesOnly) {
    const QString values = QStringLiteral("SELECT COUNT(*) FROM VLUSERDEFINEDFIELDVALUES");
    // Counted before the attribute is added and compared at the end, which shows that the new
    // field came without values.
    const int before = count(*main, values);
    const int32_t key = sample::addTextAttribute(*main, set.main, QStringLiteral("Change-Request Proxy"), {QStringLiteral("FEAT")});
    // An assertion that stops the test, because each check up to the last one looks rows up by
    // this key.
    ASSERT_GT(key, 0);
    EXPECT_EQ(main->scalar(QStringLiteral("SELECT MAX(RANK) FROM VLUSERDEFINEDFIELDS")),
              main->scalar(QStringLiteral("SELECT RANK FROM VLUSERDEFINEDFIELDS WHERE ID = ?"), {key}));
    EXPECT_EQ(main->scalar(QStringLiteral("SELECT DATATYPE FROM VLUSERDEFINEDFIELDS WHERE ID = ?"), {key}).toInt(), 1);
    EXPECT_EQ(main->scalar(QStringLiteral("SELECT REQUIREMENTTYPEID FROM VLREQUIREMENTTYPEFIELDS WHERE USERDEFINEDFIELDID = ?"), {key}).toInt(),
              set.main.requirementTypes.value(QStringLiteral("FEAT")));
    // The check above reads a single value; this count makes sure that FEAT is the one type linked
    // to the field.
    EXPECT_EQ(count(*main, QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTTYPEFIELDS WHERE USERDEFINEDFIELDID = %1").arg(key)), 1);
    EXPECT_EQ(count(*main, values), before);
}

TEST_P(SampleTest, HoldsARealisticProject) {
    EXPECT_GE(set.main.requirementKeys.size(), 200u);
    // The database holds one project, so the table's total must equal the number of keys the
    // builder recorded.
    EXPECT_EQ(count(*main, QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS")), int(set.main.requirementKeys.size()));
    // Every data type has values; every requirement is in a package; parents and traces exist.
    for (int type : {1, 2, 3, 4, 5})
        EXPECT_GT(count(*main, QStringLiteral("SELECT COUNT(*) FROM VLUSERDEFINEDFIELDVALUES V, VLUSERDEFINEDFIELDS F "
                                              "WHERE V.FIELDID = F.ID AND F.DATATYPE = %1").arg(type)), 0) << type;
    EXPECT_GT(count(*main, QStringLiteral("SELECT COUNT(*) FROM VLUSERDEFINEDLISTVALUES")), 0);
    // The inner IS NOT NULL matters: with a single NULL in the list, NOT IN is never true in SQL,
    // and the count would be 0 even if requirements lay outside the packages.
    EXPECT_EQ(count(*main, QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS WHERE ID NOT IN (SELECT REQUIREMENTID FROM VLPACKAGEELEMENTS "
                                          "WHERE REQUIREMENTID IS NOT NULL)")), 0);
    // Both kinds of link share this table and are told apart by TYPE. The next check takes only
    // links with external project 0, those that stay inside the project; links to the partner are
    // counted at the end.
    EXPECT_GT(count(*main, QStringLiteral("SELECT COUNT(*) FROM VLTORELATIONSHIPS WHERE TYPE = 1")), 20);
    EXPECT_GT(count(*main, QStringLiteral("SELECT COUNT(*) FROM VLTORELATIONSHIPS WHERE TYPE = 0 AND EXTERNALPROJECTTOID = 0")), 50);
    EXPECT_GT(count(*main, QStringLiteral("SELECT COUNT(*) FROM VLOVERFLOWTEXT")), 0);
    EXPECT_GT(count(*main, QStringLiteral("SELECT COUNT(*) FROM VLDISCUSSIONS WHERE PARENTID <> 0")), 0);
    // Exactly one package without a parent means that the packages have a single root.
    EXPECT_EQ(count(*main, QStringLiteral("SELECT COUNT(*) FROM VLPACKAGES WHERE PARENTID IS NULL")), 1);
    // Keys were drawn from the key table: LASTKEY is the highest key of each class.
    EXPECT_EQ(main->scalar(QStringLiteral("SELECT LASTKEY FROM VLKEYS WHERE KEYCLASS = 'Requirement'")),
              main->scalar(QStringLiteral("SELECT MAX(ID) FROM VLREQUIREMENTS")));
    // The two databases know each other's project under the same free key.
    EXPECT_EQ(main->scalar(QStringLiteral("SELECT VLGUID FROM VLEXTERNALPROJECTS WHERE ID = ?"), {set.main.externalProjectKey}).toString(),
              set.partner.project.guid);
    // Checked from both sides, each with its own database's key for the other project, as traces
    // across the pair must run in both directions.
    EXPECT_GT(count(*main, QStringLiteral("SELECT COUNT(*) FROM VLTORELATIONSHIPS WHERE EXTERNALPROJECTTOID = %1").arg(set.main.externalProjectKey)), 0);
    EXPECT_GT(count(*partner, QStringLiteral("SELECT COUNT(*) FROM VLTORELATIONSHIPS WHERE EXTERNALPROJECTTOID = %1").arg(set.partner.externalProjectKey)), 0);
}

// Both builds use the default options and therefore the same seed. The GUIDs are compared too, so
// a random GUID anywhere in these rows would fail the test.
TEST_P(SampleTest, TheSameSeedGivesTheSameRows) {
    auto again = databases.newDatabase(GetParam());
    auto againPartner = databases.newDatabase(GetParam());
    const sample::SampleSet second = sample::buildSampleDatabases(*again, *againPartner);
    // Without ORDER BY the engine may return rows in any order, and the comparison of the two
    // results could fail on equal data.
    const QString sql = QStringLiteral("SELECT ID, REQUIREMENTPREFIX, REQUIREMENTNAME, VLGUID FROM VLREQUIREMENTS ORDER BY ID");
    const ResultSet a = main->run(sql), b = again->run(sql);
    EXPECT_EQ(a.values, b.values);
    EXPECT_EQ(set.main.project.guid, second.main.project.guid);
}

TEST_P(SampleTest, EveryKindSevenStatementOfTheCallersRunsThroughTheDataServices) {
    const auto data = com::makeObject<DataServices>(main);
    std::vector<com::Variant> keys;
    for (int32_t key : set.main.requirementKeys)
        keys.emplace_back(key);
    const com::SafeArray keyArray = com::SafeArray::fromVector(keys);
    for (const sample::CallerStatement& statement : sample::callerStatements(set.main, set.partner.project.guid)) {
        SCOPED_TRACE(statement.caller.toStdString());
        // Inside the loop, so a statement that raises a com::Error is reported under its caller's
        // name and the remaining statements still run.
        try {
            int32_t rows = 0;
            // The route depends on what the statement carries: a key list placeholder comes first,
            // then parameters, and plain SQL takes the last branch.
            if (!statement.keyListPlaceholder.isEmpty()) {
                const auto rs = com::callMethod(*data, "GetRecordsetByKeyList", statement.sql, statement.keyListPlaceholder, keyArray,
                                                int32_t(254), int32_t(0), false, false, int32_t(0)).toObject();
                rows = com::getProperty(*rs, "RecordCount").toLong();
            } else if (!statement.parameters.isEmpty()) {
                // Statements with "?" markers run on the object's connection (the ADO-like command).
                const auto connection = data->connection();
                rows = int32_t(connection->database()
                                   ->run(statement.sql, std::span<const QVariant>(statement.parameters.begin(), statement.parameters.size()))
                                   .rowCount());
            } else {
                const auto rs = com::callMethod(*data, "GetRecordset", statement.sql, int32_t(0), int32_t(0), int32_t(0)).toObject();
                rows = com::getProperty(*rs, "RecordCount").toLong();
            }
            // Statements not expected to find rows need only run without an error.
            if (statement.expectRows) {
                EXPECT_GT(rows, 0);
            }
        } catch (const com::Error& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST_P(SampleTest, DeletingAProjectLeavesTheOtherProjectOfTheDatabase) {
    // Both projects in one database, as a server database holds several.
    auto shared = databases.newDatabase(GetParam());
    const sample::SampleSet both = sample::buildSampleDatabases(*shared, *shared);
    const auto rowsOf = [&](const QString& sql) { return count(*shared, sql); };
    // Taken before the deletion: afterwards the whole requirements table must hold just this many
    // rows, so the deleted project's requirements themselves must be gone, not only their project
    // links.
    const int partnerRequirements = rowsOf(QStringLiteral("SELECT COUNT(*) FROM VLPROJECTREQUIREMENTS WHERE PROJECTID = %1").arg(both.partner.project.projectKey));
    const int users = rowsOf(QStringLiteral("SELECT COUNT(*) FROM VLUSERS"));
    shared->run(QStringLiteral("{call VLDELETE_PROJECT(%1)}").arg(both.main.project.projectKey));
    for (const char* table : {"VLPROJECTREQUIREMENTS", "VLPROJECTDOCUMENTS", "VLPROJECTDISCUSSIONS", "VLVIEWS", "VLQUERYDEFINITIONS",
                              "VLPACKAGES", "VLPROJECTREQUIREMENTTYPES", "VLPROJECTUSERS"})
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PROJECTID = %2").arg(QLatin1String(table)).arg(both.main.project.projectKey)), 0) << table;
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT COUNT(*) FROM VLPROJECTS")), 1);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS")), partnerRequirements);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS WHERE REQUIREMENTTYPEID NOT IN (SELECT ID FROM VLREQUIREMENTTYPES)")), 0);
    // Replies are matched through ROOTID, so the two counts differ if any reply or top-level
    // discussion outlives its project's entry.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT COUNT(*) FROM VLDISCUSSIONS")),
              rowsOf(QStringLiteral("SELECT COUNT(*) FROM VLDISCUSSIONS WHERE ROOTID IN (SELECT DISCUSSIONID FROM VLPROJECTDISCUSSIONS)")));
    // Users and groups the partner project names stay; the group only the deleted project named goes with its users.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT COUNT(*) FROM VLUSERS WHERE LOGINNAME IN ('admin', 'ann', 'bob')")), 3);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT COUNT(*) FROM VLUSERGROUPS WHERE NAME = 'Reviewers'")), 0);
    // Together with the three logins above, this shows that exactly one user went with the
    // project.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT COUNT(*) FROM VLUSERS")), users - 1);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT COUNT(*) FROM VLUSERDEFINEDFIELDS WHERE LABEL = 'Priority'")), 0);
    EXPECT_GT(rowsOf(QStringLiteral("SELECT COUNT(*) FROM VLUSERDEFINEDFIELDS WHERE LABEL = 'Partner Priority'")), 0);
    // A key that names no project deletes nothing.
    const int before = rowsOf(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS"));
    // Passes the key as a parameter, whereas the call above has it written into the text, so both
    // forms of the call are run.
    shared->run(QStringLiteral("{call VLDELETE_PROJECT(?)}"), {999999});
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS")), before);
    EXPECT_THROW(shared->run(QStringLiteral("{call VLNOSUCH_PROCEDURE(1)}")), DbError);
}

// Runs the five tests once per engine, ten in all, with the engine's label in each test name.
INSTANTIATE_TEST_SUITE_P(Engines, SampleTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
