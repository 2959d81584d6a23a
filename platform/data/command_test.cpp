/*
 * Runs the command, parameter and recordset objects against real databases, once per engine. The
 * fixture fills a relationship table and hands out the data services' connection, which the tests
 * put on commands or pass to a recordset. Rows then come back through a recordset opened over a
 * command or over SQL text. The tests cover re-running one command with new values, calling a
 * stored procedure, navigating recordsets, the error numbers of refused calls, and the same path
 * driven purely by member names.
 */
#include "data/command.h"
#include "data/recordset.h"

#include "repository/database/errors.h"
#include "repository/dataservices/dataconnection.h"
#include "repository/dataservices/dataservices.h"
#include "repository/testing/printers.h"
#include "repository/testing/testdatabases.h"
#include "testing/errornumber.h"
#include "testing/regsvr.h"

#include "com/activation.h"

#include <gmock/gmock.h>

namespace data {
namespace {

using com::Variant;
using repository::Engine;

const QString M = QStringLiteral("\x05\x01\x06");

// The relationship query of a view build: clause A for the "from" end, B for the "to" end.
QString relationshipQuery(bool from, bool to) {
    // Each end adds one clause with two markers: true/false gives two markers, true/true gives
    // four joined by OR. At least one flag must be true, since with neither the WHERE would hold
    // an empty pair of parentheses and not parse.
    QString keys;
    if (from)
        keys += QStringLiteral("(RELS.REQUIREMENTID = ? AND RELS.EXTERNALPROJECTID=?)");
    if (from && to)
        keys += QStringLiteral(" OR ");
    if (to)
        keys += QStringLiteral("(RELS.TOID = ? AND RELS.EXTERNALPROJECTTOID=?)");
    return QStringLiteral("SELECT RELS.REQUIREMENTID AS FID,RELS.EXTERNALPROJECTID AS PFID,RELS.TOID AS TID,"
                          "RELS.EXTERNALPROJECTTOID AS PTID,RELS.TYPE AS TYP,RELS.STATE AS STAT FROM ") +
           M + QStringLiteral("VlToRelationships RELS WHERE (") + keys + QStringLiteral(") AND ((RELS.TYPE=0))");
}

// Fixture for both engines. SetUp builds the database first, then the services over it, then the
// connection variant taken from those services, because each step needs the one before.
class DataObjects : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        database = databases.newDatabase(GetParam());
        services = com::makeObject<repository::DataServices>(database);
        // The tuples run from, its project, to, its project, type, state. The type 1 row is there
        // to be filtered out by the TYPE=0 condition, and the project 7 row to show that both
        // halves of a key count.
        connection = Variant(services->connection());
        // 1 -> 2 and 1 -> 3 in the base project, 4 (project 7) -> 1, a hierarchy row 1 -> 5.
        for (const auto& [from, pfrom, to, pto, type, state] :
             {std::tuple{1, 0, 2, 0, 0, 0}, {1, 0, 3, 0, 0, 1}, {4, 7, 1, 0, 0, 0}, {1, 0, 5, 0, 1, 0}})
            database->run(QStringLiteral("INSERT INTO VLTORELATIONSHIPS (REQUIREMENTID, EXTERNALPROJECTID, TOID, "
                                         "EXTERNALPROJECTTOID, TYPE, STATE) VALUES (?, ?, ?, ?, ?, ?)"),
                          {from, pfrom, to, pto, type, state});
    }

    // Builds a ready command whose parameters have no values yet. A test must set every value
    // through parameters() before it passes the command to rows().
    com::Ptr<Command> relationshipCommand(bool from, bool to) {
        const com::Ptr<Command> command = com::makeObject<Command>();
        command->setActiveConnection(connection);
        command->setCommandType(adCmdText);
        command->setCommandText(services->convertSql(services->translateSql(relationshipQuery(from, to)), Variant(int32_t(0))));
        // One parameter per marker in the text: four when both ends are asked for, otherwise two.
        // A different count would leave markers and values out of step.
        for (int i = 0; i < (from && to ? 4 : 2); ++i)
            command->parameters()->append(command->createParameter(Variant(""), Variant(int32_t(adInteger)),
                                                                   Variant(int32_t(adParamInput)), Variant(int32_t(0)),
                                                                   Variant::missing()));
        command->setPrepared(true);
        return command;
    }

    // FID>TID per row, read through a forward-only read-only recordset over the command.
    QStringList rows(const com::Ptr<Command>& command) {
        // A new recordset per call, because open() refuses one that is already open. No connection
        // is passed, as the recordset takes it from the command.
        const com::Ptr<Recordset> rs = com::makeObject<Recordset>();
        rs->open(Variant(command), Variant::missing(), Variant(int32_t(adOpenForwardOnly)),
                 Variant(int32_t(adLockReadOnly)), Variant(int32_t(-1)));
        QStringList result;
        while (!rs->eof()) {
            // The names below differ in case from the SQL aliases on purpose ("pfid" for PFID,
            // "Stat" for STAT), so the lookup has to ignore case.
            const auto field = [&](const char* name) { return rs->fields(Variant(name)).toObject(); };
            // The row from 4 in project 7 to 1 in project 0 with state 0 becomes "4.7>1.0/0".
            result << QStringLiteral("%1.%2>%3.%4/%5")
                          .arg(com::getProperty(*field("FID"), "Value").toLong())
                          .arg(com::getProperty(*field("pfid"), "Value").toLong())
                          .arg(com::getProperty(*field("TID"), "Value").toLong())
                          .arg(com::getProperty(*field("PTID"), "Value").toLong())
                          .arg(com::getProperty(*field("Stat"), "Value").toLong());
            rs->moveNext();
        }
        return result;
    }

    // Declared first and so destroyed last: the connection, services and database members are
    // released before the object that created the database.
    repository::testing::TestDatabases databases;
    std::shared_ptr<repository::Database> database;
    com::Ptr<repository::DataServices> services;
    Variant connection;
};

// Only the parameter values change between the first three runs, so the statement text must stay
// the same and the engine must prepare it just once.
TEST_P(DataObjects, OnePreparedCommandRunsOncePerRequirement) {
    QStringList sent;
    // Installed before the first command runs, so that the counts below include every run.
    database->setStatementObserver([&](const QString& sql) { sent << sql; });

    const com::Ptr<Command> to = relationshipCommand(true, false);  // two parameters
    QStringList seen;
    // Key 1 has two type 0 rows, to 2 and 3; its row to 5 is type 1 and drops out. Key 2 starts no
    // relationship, so its entry is an empty string. Key 4 is found only together with project 7.
    for (const int32_t key : {1, 2, 4}) {
        to->parameters()->item(Variant(int32_t(0)))->setValue(Variant(key));
        to->parameters()->item(Variant(int32_t(1)))->setValue(Variant(key == 4 ? 7 : 0));
        seen << rows(to).join(u' ');
    }
    EXPECT_EQ(seen, QStringList({"1.0>2.0/0 1.0>3.0/1", "", "4.7>1.0/0"}));

    // Requirement 1 is bound to both ends: the first pair finds its rows to 2 and 3, the second
    // pair finds the row coming from 4.
    const com::Ptr<Command> both = relationshipCommand(true, true);  // four parameters
    both->parameters()->item(Variant(int32_t(0)))->setValue(Variant(int32_t(1)));
    both->parameters()->item(Variant(int32_t(1)))->setValue(Variant(int32_t(0)));
    both->parameters()->item(Variant(int32_t(2)))->setValue(Variant(int32_t(1)));
    both->parameters()->item(Variant(int32_t(3)))->setValue(Variant(int32_t(0)));
    EXPECT_EQ(rows(both), QStringList({"1.0>2.0/0", "1.0>3.0/1", "4.7>1.0/0"}));

    // Three runs of the two-marker command and one of the four-marker command make four
    // statements. The first text occurs three times, since the fourth differs by its OR clause.
    ASSERT_EQ(sent.size(), 4);
    EXPECT_EQ(sent.count(sent[0]), 3) << "the same statement each time";
    if (GetParam() == Engine::PostgreSQL) {
        // pg_prepared_statements lists the statements of the current session, so this must run on
        // the connection the commands used. Both relationship queries contain "AS PTID"; the
        // second condition keeps this counting query from counting itself.
        const QVariant prepared = database->scalar(
            QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE '%AS PTID%' "
                           "AND statement NOT LIKE '%pg_prepared_statements%'"));
        EXPECT_EQ(prepared.toInt(), 2) << "one prepared statement per command";
    }
}

TEST_P(DataObjects, StoredProcedureDeletesTheProject) {
    database->run(QStringLiteral("INSERT INTO VLPROJECTS (ID, NAME) VALUES (3, 'Gone')"));
    database->run(QStringLiteral("INSERT INTO VLPROJECTS (ID, NAME) VALUES (4, 'Kept')"));
    const com::Ptr<Command> command = com::makeObject<Command>();
    command->setActiveConnection(connection);
    command->setCommandText(QStringLiteral("VLDELETE_PROJECT"));
    command->setCommandType(adCmdStoredProc);
    // The last argument is the project ID to delete; the 3 before it is the parameter's size.
    // Project 4 stays behind to show that the procedure uses its argument.
    command->parameters()->append(command->createParameter(Variant::missing(), Variant(int32_t(adInteger)),
                                                           Variant(int32_t(adParamInput)), Variant(int32_t(3)),
                                                           Variant(int32_t(3))));
    Variant affected = Variant::missing();
    command->execute(affected, Variant::missing(), Variant(int32_t(-1)));
    EXPECT_EQ(database->scalar(QStringLiteral("SELECT COUNT(*) FROM VLPROJECTS WHERE ID = 3")).toInt(), 0);
    EXPECT_EQ(database->scalar(QStringLiteral("SELECT COUNT(*) FROM VLPROJECTS WHERE ID = 4")).toInt(), 1);

    // The text of a procedure command must be a procedure name and nothing more. This one is
    // refused with 3001, and the remaining count of 1 shows that neither the delete nor the drop
    // took effect.
    command->setCommandText(QStringLiteral("VLDELETE_PROJECT(4); DROP TABLE VLPROJECTS"));
    EXPECT_EQ(testing_env::errorNumberOf([&] { command->execute(affected, Variant::missing(), Variant::missing()); }),
              kErrWrongArguments);
    EXPECT_EQ(database->scalar(QStringLiteral("SELECT COUNT(*) FROM VLPROJECTS")).toInt(), 1);
}

// Covers the two ways of choosing cursor and lock: as properties set before open(), and as
// arguments to it.
TEST_P(DataObjects, ClientRecordsetsCountAndCopy) {
    for (int i = 1; i <= 5; ++i)
        database->run(QStringLiteral("INSERT INTO VLUSERS (ID, LOGINNAME) VALUES (?, ?)"), {i, QStringLiteral("user%1").arg(i)});
    const QString sql = services->translateSql(QStringLiteral("SELECT ID AS Id, LOGINNAME AS RequirementName FROM ") + M +
                                               QStringLiteral("vlUsers ORDER BY ID"));

    const com::Ptr<Recordset> counting = com::makeObject<Recordset>();  // counting: keyset, batch-optimistic
    // These settings come before open() because the cursor and lock setters throw on an open
    // recordset. The missing arguments to open() then leave them as set here.
    counting->setCursorLocation(adUseClient);
    counting->setCursorType(adOpenKeyset);
    counting->setLockType(adLockBatchOptimistic);
    counting->setMarshalOptions(adMarshalModifiedOnly);
    counting->open(Variant(sql), connection, Variant::missing(), Variant::missing(), Variant::missing());
    // BOF and EOF are both true only for an empty result, so this checks that there are rows
    // before moving to the last one.
    ASSERT_FALSE(counting->bof() && counting->eof());
    counting->moveLast();
    EXPECT_EQ(counting->recordCount(), 5);
    counting->close();
    EXPECT_EQ(counting->state(), adStateClosed);
    // After close() even a plain query such as eof() throws 3704, while state() still answers.
    EXPECT_EQ(testing_env::errorNumberOf([&] { counting->eof(); }), kErrObjectClosed);

    const com::Ptr<Recordset> copy = com::makeObject<Recordset>();  // copying: static, read-only
    copy->setCursorLocation(adUseClient);
    copy->open(Variant(sql), connection, Variant(int32_t(adOpenStatic)), Variant(int32_t(adLockReadOnly)), Variant::missing());
    QStringList names;
    // The alias is RequirementName and the lookup uses lower case, so this loop also checks that
    // case is ignored.
    for (; !copy->eof(); copy->moveNext())
        names << com::getProperty(*copy->fields(Variant("requirementname")).toObject(), "Value").toString();
    EXPECT_EQ(names, QStringList({"user1", "user2", "user3", "user4", "user5"}));
    EXPECT_EQ(testing_env::errorNumberOf([&] { copy->fields(Variant("NoSuchField")); }), repository::dberr::ItemNotFound);
}

// Follows one command from having no connection (3709), through a missing table, to a connection
// of the wrong kind.
TEST_P(DataObjects, ARejectedStatementFillsErrors) {
    const com::Ptr<Command> command = com::makeObject<Command>();
    EXPECT_EQ(testing_env::errorNumberOf([&] { command->run(); }), kErrNoConnection);
    command->setActiveConnection(connection);
    command->setCommandText(QStringLiteral("SELECT * FROM ") + M + QStringLiteral("VLNOSUCH"));
    EXPECT_EQ(testing_env::errorNumberOf([&] { command->run(); }), repository::dberr::TableMissing);
    // The failure is also recorded on the connection: its Errors collection holds one entry with
    // the same number that was thrown and a description.
    const com::Ptr<com::Dispatchable> errors = com::getProperty(*services->connection(), "Errors").toObject();
    ASSERT_EQ(com::getProperty(*errors, "Count").toLong(), 1);
    const com::Ptr<com::Dispatchable> first = com::getProperty(*errors, "Item", int32_t(0)).toObject();
    EXPECT_EQ(com::getProperty(*first, "Number").toLong(), repository::dberr::TableMissing);
    EXPECT_FALSE(com::getProperty(*first, "Description").toString().isEmpty());
    // A connection string is not accepted in place of a connection object, and the setter itself
    // throws, without waiting for a run.
    EXPECT_EQ(testing_env::errorNumberOf([&] { command->setActiveConnection(Variant("DSN=x")); }), kErrWrongArguments);
}

TEST_P(DataObjects, LateBoundByProgId) {
    // The library has to be registered before createObject can find the classes by their ProgIDs.
    ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_ADODATA_LIBRARY)}), 0);
    const com::Ptr<com::Dispatchable> command = com::createObject(u"ADODB.Command");
    ASSERT_TRUE(command);
    // An object reference is assigned with setProperty, plain values with letProperty; the
    // dispatch tables keep the two forms apart.
    com::setProperty(*command, "ActiveConnection", connection.toObject());
    com::letProperty(*command, "CommandType", int32_t(adCmdText));
    com::letProperty(*command, "CommandText", QStringLiteral("SELECT TOID AS TID FROM ") + M +
                                                  QStringLiteral("VlToRelationships WHERE REQUIREMENTID = ? ORDER BY TOID"));
    const com::Ptr<com::Dispatchable> parameters = com::getProperty(*command, "Parameters").toObject();
    // Type 3 is adInteger and direction 1 is adParamInput. The value argument is left out here and
    // assigned through Item(0) below.
    com::callMethod(*parameters, "Append", com::callMethod(*command, "CreateParameter", "", int32_t(3), int32_t(1), int32_t(0)));
    com::letProperty(*command, "Prepared", true);
    com::letProperty(*com::getProperty(*parameters, "Item", int32_t(0)).toObject(), "Value", int32_t(1));

    const com::Ptr<com::Dispatchable> rs = com::createObject(u"ADODB.Recordset");
    ASSERT_TRUE(rs);
    // Cursor 0 is forward-only, lock 1 is read-only, and -1 leaves the options unspecified.
    com::callMethod(*rs, "Open", command, Variant::missing(), int32_t(0), int32_t(1), int32_t(-1));
    QList<int32_t> targets;
    for (; !com::getProperty(*rs, "EOF").toBool(); com::callMethod(*rs, "MoveNext"))
        targets << com::getProperty(*com::getProperty(*rs, "Fields", "tid").toObject(), "Value").toLong();
    // This query has no TYPE condition, so the hierarchy row to 5 appears beside 2 and 3.
    EXPECT_EQ(targets, QList<int32_t>({2, 3, 5}));
}

// Runs each TEST_P above once per engine, with the engine's label as the test name suffix.
INSTANTIATE_TEST_SUITE_P(Engines, DataObjects, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace data
