/*
 * Drives a DataServices object by member name, as late-bound callers do, and checks its answers,
 * its error numbers and the rows it leaves behind. Every test starts with a new database of the
 * engine under test, filled with 600 users. The fixture keeps the Database that the services
 * object works on, so a test can write through one and look through the other. Expected failures
 * come back as numbers from errorOf. The suite at the end runs all the tests once for SQLite and
 * once for PostgreSQL.
 */
#include "repository/dataservices/dataservices.h"

#include "repository/database/errors.h"
#include "repository/dataservices/dataconnection.h"
#include "repository/dataservices/datarecordset.h"
#include "repository/sample/callerstatements.h"
#include "repository/sample/samplebuilder.h"
#include "repository/testing/printers.h"
#include "repository/testing/testdatabases.h"

#include "com/activation.h"
#include "com/dispatch.h"
#include "com/safearray.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QProcess>

#include <gmock/gmock.h>

namespace repository {
namespace {

using com::Variant;

// Put in front of table names in the SQL texts. With the empty prefix of these databases
// TranslateSQL just drops it, so M + "VlUsers" becomes "VlUsers"; texts that name VLUSERS directly
// run as well.
const QString M = QStringLiteral("\x05\x01\x06");

// Gives the number of the com::Error that f raises, or 0 when f returns normally. Exceptions of
// other types are not caught here and fail the test.
template <class F>
int32_t errorOf(F&& f) {
    try {
        f();
    } catch (const com::Error& e) {
        return e.number();
    }
    return 0;
}

// Late-bound calls, as the components make them.
template <class... A>
Variant call(com::Dispatchable& object, const char* member, A&&... args) {
    return com::callMethod(object, member, std::forward<A>(args)...);
}
Variant get(com::Dispatchable& object, const char* member) { return com::getProperty(object, member); }
com::Ptr<com::Dispatchable> object(const Variant& v) { return v.toObject(); }

// Members are destroyed in reverse order: the services object goes first, then the database
// handle, then the object that made the database.
class DataServicesTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        database = databases.newDatabase(GetParam());
        data = com::makeObject<DataServices>(database);
        // The logins follow the keys, user1 to user600, so a test can tell a row by either. 600 is
        // more than twice the run size of 254 used by the key-list test.
        for (int i = 1; i <= 600; ++i)
            database->run(QStringLiteral("INSERT INTO VLUSERS (ID, LOGINNAME, ACTIVE) VALUES (?, ?, 1)"), {i, QStringLiteral("user%1").arg(i)});
    }
    testing::TestDatabases databases;
    std::shared_ptr<Database> database;
    com::Ptr<DataServices> data;
};

// The kind is 7 for both engines, so DatabaseEngineName is what tells them apart. Asking for
// "tableprefix" in lower case also checks that member names are found without regard to case.
TEST_P(DataServicesTest, AnswersKindSevenAndAnEmptyPrefix) {
    EXPECT_EQ(get(*data, "DatabaseKind"), Variant(int32_t(7)));
    EXPECT_EQ(get(*data, "tableprefix"), Variant(QString()));
    EXPECT_EQ(get(*data, "DatabaseEngineName").toString(), engineName(GetParam()));
    EXPECT_EQ(call(*data, "TranslateSQL", M + "VlUsers WHERE ID = ?").toString(), QStringLiteral("VlUsers WHERE ID = ?"));
}

TEST_P(DataServicesTest, ReadsRecordsetsByNameIndexAndGetRows) {
    // Starts at 5 so that the 0 expected below proves that OpenRecordset wrote through the
    // reference.
    Variant status = Variant(int32_t(5));
    const auto rs = object(call(*data, "OpenRecordset", "SELECT ID, LOGINNAME AS UserName FROM " + M + "vlUsers WHERE ID <= 3 ORDER BY ID",
                                int32_t(0), int32_t(1), int32_t(0), Variant::byRef(status), int32_t(0)));
    EXPECT_EQ(status, Variant(int32_t(0)));
    EXPECT_FALSE(get(*rs, "EOF").toBool());
    const auto fields = object(get(*rs, "Fields"));
    EXPECT_EQ(get(*fields, "Count"), Variant(int32_t(2)));
    // USERNAME finds the column aliased UserName: field names match without regard to case.
    EXPECT_EQ(com::getProperty(*object(com::getProperty(*fields, "Item", "USERNAME")), "Value"), Variant(QStringLiteral("user1")));
    // PostgreSQL folds unquoted names to lower case, so the name is compared in upper case.
    EXPECT_EQ(com::getProperty(*object(com::getProperty(*fields, "Item", int32_t(0))), "Name").toString().toUpper(), QStringLiteral("ID"));
    EXPECT_EQ(errorOf([&] { com::getProperty(*fields, "Item", "nosuch"); }), dberr::ItemNotFound);
    EXPECT_EQ(com::getProperty(*rs, "FieldValue", "username"), Variant(QStringLiteral("user1")));

    // GetRows takes the rows from the current one on and leaves the recordset at EOF, where both
    // moving on and reading a field raise NoCurrentRow.
    const Variant rows = call(*rs, "GetRows");
    ASSERT_TRUE(rows.isArray());
    const com::SafeArray& table = rows.toArray();
    EXPECT_EQ(table.columnCount(), 2);
    EXPECT_EQ(table.rowCount(), 3);
    // Cells are addressed by column, then row, both from 0: (0, 2) is the ID of the third row and
    // (1, 1) the login of the second.
    EXPECT_EQ(table.cell(0, 2), Variant(int32_t(3)));
    EXPECT_EQ(table.cell(1, 1), Variant(QStringLiteral("user2")));
    EXPECT_TRUE(get(*rs, "EOF").toBool());
    EXPECT_EQ(errorOf([&] { call(*rs, "MoveNext"); }), dberr::NoCurrentRow);
    EXPECT_EQ(errorOf([&] { com::getProperty(*rs, "FieldValue", "ID"); }), dberr::NoCurrentRow);

    // A recordset without rows is at BOF and EOF at once, and even MoveFirst raises on it.
    const auto empty = object(call(*data, "QueryRecordset", "SELECT ID FROM VLUSERS WHERE ID < 0", int32_t(0), int32_t(0), int32_t(1)));
    EXPECT_TRUE(get(*empty, "EOF").toBool() && get(*empty, "BOF").toBool());
    EXPECT_EQ(errorOf([&] { call(*empty, "MoveFirst"); }), dberr::NoCurrentRow);
    // A database null must arrive as a Null variant, which is not the same as Empty, and 2.5 must
    // arrive as a floating-point number instead of text.
    const auto date = object(call(*data, "GetRecordset", "SELECT { ts '2004-03-01 14:05:09'} AS D, NULL AS N, 2.5 AS R"));
    EXPECT_EQ(com::getProperty(*date, "FieldValue", "N"), Variant::null());
    EXPECT_EQ(com::getProperty(*date, "FieldValue", "R"), Variant(2.5));
}

// GetRows hands out the recordset's rows: neither side sees the other's later writes, and a
// part or a select with hidden key columns gives only what was asked for.
TEST_P(DataServicesTest, GetRowsAndTheRecordsetDoNotShareWrites) {
    // This lock makes the recordsets below updatable; a recordset opened with lock 1 refuses
    // writes.
    const Variant lock = call(*data, "LockOption", int32_t(0));
    const auto rs = object(call(*data, "OpenRecordset", "SELECT * FROM " + M + "VLUSERS WHERE ID <= 3 ORDER BY ID", int32_t(0), lock));
    const Variant login("LOGINNAME");
    constexpr int kLogin = 2;  // VLUSERS: ID, VLGUID, LOGINNAME, ...
    const Variant handedOut = call(*rs, "GetRows");
    // Each GetRows without a count runs to EOF, so the recordset has to go back to the first row
    // before the next read or write.
    call(*rs, "MoveFirst");
    Variant written = call(*rs, "GetRows");
    // Writes into the array itself, in place. If the array shared its storage with the recordset,
    // the field read below would show this text.
    written.arrayRef().cell(kLogin, 0) = Variant(QStringLiteral("written into the copy"));
    call(*rs, "MoveFirst");
    EXPECT_EQ(com::getProperty(*rs, "FieldValue", login), Variant(QStringLiteral("user1")));
    // A property with an index takes the index first and the new value last.
    Variant change[] = {login, Variant(QStringLiteral("changed"))};
    rs->invoke(u"FieldValue", com::InvokeKind::PropertyLet, change);
    const Variant before = call(*rs, "GetRows");  // stores the change first
    call(*rs, "MoveFirst");
    const Variant after = call(*rs, "GetRows");
    // The array taken before the change keeps "user1", the overwritten one keeps its own text, and
    // the two taken afterwards show the stored value. The scalar below confirms that the change
    // reached the table without a call of Update.
    EXPECT_EQ(handedOut.toArray().cell(kLogin, 0), Variant(QStringLiteral("user1")));
    EXPECT_EQ(written.toArray().cell(kLogin, 0), Variant(QStringLiteral("written into the copy")));
    EXPECT_EQ(before.toArray().cell(kLogin, 0), Variant(QStringLiteral("changed")));
    EXPECT_EQ(after.toArray().cell(kLogin, 0), Variant(QStringLiteral("changed")));
    EXPECT_EQ(database->scalar(QStringLiteral("SELECT LOGINNAME FROM VLUSERS WHERE ID = 1")), QVariant(QStringLiteral("changed")));

    call(*rs, "MoveFirst");
    call(*rs, "MoveNext");
    // A count limits the rows taken. From the second row, GetRows(1) gives ID 2 and stops on ID 3,
    // so the next call gives just that one row.
    const Variant one = call(*rs, "GetRows", int32_t(1));
    ASSERT_EQ(one.toArray().rowCount(), 1);
    EXPECT_EQ(one.toArray().cell(0, 0), Variant(int32_t(2)));
    const Variant rest = call(*rs, "GetRows");
    ASSERT_EQ(rest.toArray().rowCount(), 1);
    EXPECT_EQ(rest.toArray().cell(0, 0), Variant(int32_t(3)));

    // The select leaves out the key that an update needs. The cancelled AddNew also must leave no
    // row behind, so two rows are expected.
    const auto names = object(call(*data, "OpenRecordset", "SELECT LOGINNAME FROM " + M + "VLUSERS WHERE ID IN (2, 3) ORDER BY ID",
                                   int32_t(0), lock));
    call(*names, "AddNew");
    Variant added[] = {login, Variant(QStringLiteral("not stored"))};
    names->invoke(u"FieldValue", com::InvokeKind::PropertyLet, added);
    call(*names, "CancelUpdate");
    call(*names, "MoveFirst");
    const Variant visible = call(*names, "GetRows");
    EXPECT_EQ(visible.toArray().columnCount(), 1);  // the hidden key column stays hidden
    ASSERT_EQ(visible.toArray().rowCount(), 2);
    EXPECT_EQ(visible.toArray().cell(0, 1), Variant(QStringLiteral("user3")));
}

// A date and time outside the years of an Automation Date (100 to 9999) reads as its text; the
// other rows read as dates.
TEST_P(DataServicesTest, ADateBeforeTheYear100ReadsAsItsText) {
    // One row on each side of the limit, so the same column must give a text for the first and a
    // date for the second.
    database->run(QStringLiteral("INSERT INTO VLDISCUSSIONS (ID, ROOTID, SUBMITDATETIME) VALUES (1, 1, ?), (2, 2, ?)"),
                  {QDateTime(QDate(50, 6, 1), QTime(10, 0), Qt::UTC), QDateTime(QDate(2004, 3, 1), QTime(14, 5, 9), Qt::UTC)});
    const auto rs = object(call(*data, "QueryRecordset", "SELECT SUBMITDATETIME FROM " + M + "VLDISCUSSIONS ORDER BY ID", int32_t(0),
                                int32_t(0), int32_t(1)));
    EXPECT_EQ(com::getProperty(*rs, "FieldValue", int32_t(0)), Variant(QStringLiteral("0050-06-01 10:00:00")));
    const Variant rows = call(*rs, "GetRows");
    EXPECT_EQ(rows.toArray().cell(0, 0), Variant(QStringLiteral("0050-06-01 10:00:00")));
    // The fallback to text is decided value by value: one early date doesn't turn the rest of the
    // column into text.
    EXPECT_EQ(rows.toArray().cell(0, 1), Variant(com::Date::fromParts(QDate(2004, 3, 1), QTime(14, 5, 9))));
}

TEST_P(DataServicesTest, WritesThroughUpdatableRecordsets) {
    const Variant cursor = call(*data, "UpdateCursorType", int32_t(0));
    const Variant lock = call(*data, "LockOption", int32_t(0));
    Variant status;
    // The condition is never true, so the recordset brings the columns without any rows and serves
    // for adding.
    const auto rs = object(call(*data, "OpenRecordset", "Select * from " + M + "VLUSERS where 1=2", cursor, lock, int32_t(0),
                                Variant::byRef(status), int32_t(0)));
    call(*rs, "AddNew");
    // The two fields are set in two ways, through FieldValue and through the Value of a Fields
    // item. Update must store both in the same new row.
    Variant args[] = {Variant("ID"), Variant(int32_t(900))};
    rs->invoke(u"FieldValue", com::InvokeKind::PropertyLet, args);
    // The quote and the bar must reach the table unchanged.
    com::letProperty(*object(com::getProperty(*object(get(*rs, "Fields")), "Item", "LoginName")), "Value", QStringLiteral("o'neil|'"));
    call(*rs, "Update");
    EXPECT_EQ(database->scalar(QStringLiteral("SELECT LOGINNAME FROM VLUSERS WHERE ID = 900")), QVariant(QStringLiteral("o'neil|'")));
    // The value is refused at the assignment; no Update is needed to find out.
    Variant bad[] = {Variant("ACTIVE"), Variant("not a number")};
    EXPECT_EQ(errorOf([&] { rs->invoke(u"FieldValue", com::InvokeKind::PropertyLet, bad); }), dberr::ValueNotStorable);
    // Opened with lock 1, the recordset is read-only, and the assignment itself raises.
    const auto readOnly = object(call(*data, "OpenRecordset", "SELECT * FROM VLUSERS", int32_t(0), int32_t(1)));
    Variant write[] = {Variant("LOGINNAME"), Variant("x")};
    EXPECT_EQ(errorOf([&] { readOnly->invoke(u"FieldValue", com::InvokeKind::PropertyLet, write); }), dberr::NotUpdatable);
}

TEST_P(DataServicesTest, KeyListsAnswerArraysAndRecordsetsOverAllRuns) {
    std::vector<Variant> keys;
    // The keys go in from 600 down to 1, so the list is not in the order the statement asks for.
    for (int i = 600; i >= 1; --i)
        keys.emplace_back(int32_t(i));
    // With 254 keys to a run, 600 keys take three runs (254, 254 and 92), and the answer must hold
    // the rows of all three.
    const Variant all = call(*data, "SelectByKeyList", "SELECT ID FROM " + M + "VLUSERS WHERE ID IN ({[@]}) ORDER BY ID", "{[@]}",
                             com::SafeArray::fromVector(keys), int32_t(254), int32_t(0), false);
    ASSERT_TRUE(all.isArray());
    EXPECT_EQ(all.toArray().elementCount(), 600);
    // When no row matches, SelectByKeyList answers Empty, not an array without elements. A list
    // without keys, in the next call, gives the same.
    EXPECT_TRUE(call(*data, "SelectByKeyList", "SELECT ID FROM VLUSERS WHERE ID IN ({[@]})", "{[@]}", "1000,2000", int32_t(254), int32_t(0), false).isEmpty());
    EXPECT_TRUE(call(*data, "SelectByKeyList", "SELECT ID FROM VLUSERS WHERE ID IN ({[@]})", "{[@]}", com::SafeArray(), int32_t(254), int32_t(0), false).isEmpty());
    // The caller names the placeholder that the keys replace, and a comma-separated text serves as
    // a key list just as an array does.
    const auto rs = object(call(*data, "GetRecordsetByKeyList", "SELECT ID, LOGINNAME FROM " + M + "VLUSERS WHERE ID IN (~@@~) ORDER BY ID", "~@@~",
                                "5,7,9", int32_t(254), int32_t(0), false, false, int32_t(0)));
    EXPECT_EQ(get(*rs, "RecordCount"), Variant(int32_t(3)));
    // Unlike SelectByKeyList, this call still answers an object when there are no keys: a
    // recordset at both BOF and EOF.
    const auto none = object(call(*data, "GetRecordsetByKeyList", "SELECT ID FROM VLUSERS WHERE ID IN (~@@~)", "~@@~", com::SafeArray(),
                                  int32_t(254), int32_t(0), false, false, int32_t(0)));
    EXPECT_TRUE(get(*none, "EOF").toBool() && get(*none, "BOF").toBool());
    // Run size 0: one statement with all the keys bound, ordered as a whole.
    int statements = 0;
    database->setStatementObserver([&](const QString&) { ++statements; });
    const auto bound = object(call(*data, "GetRecordsetByKeyList", "SELECT ID FROM " + M + "VLUSERS WHERE ID IN (~@@~) ORDER BY ID DESC",
                                   "~@@~", com::SafeArray::fromVector(keys), int32_t(0), int32_t(0), false, false, int32_t(0)));
    // The observer refers to a local counter, so it is taken off right after the one call it is
    // meant to count.
    database->setStatementObserver({});
    EXPECT_EQ(statements, 1);
    EXPECT_EQ(get(*bound, "RecordCount"), Variant(int32_t(600)));
    // Both forms hold the values a plain recordset of the same rows holds.
    const QString values = QStringLiteral("SELECT ID, LOGINNAME, { ts '2004-03-01 14:05:09'} AS D, NULL AS N, 2.5 AS R FROM ") + M +
                           QStringLiteral("VLUSERS WHERE ID IN (%1) ORDER BY ID");
    const Variant plain = call(*object(call(*data, "GetRecordset", values.arg(QStringLiteral("5,7,9")))), "GetRows");
    ASSERT_TRUE(plain.isArray());
    for (const int32_t runSize : {int32_t(254), int32_t(0)}) {
        // The keys come in the order 9, 5, 7, but the rows must match those of the plain select
        // ordered by ID, both in runs and in one statement.
        const auto listed = object(call(*data, "GetRecordsetByKeyList", values.arg(QStringLiteral("~@@~")), "~@@~", "9,5,7", runSize,
                                        int32_t(0), false, false, int32_t(0)));
        EXPECT_EQ(call(*listed, "GetRows"), plain) << runSize;
    }
    // A key text must be a list of whole numbers; anything else raises instead of becoming part of
    // the statement.
    EXPECT_EQ(errorOf([&] { call(*data, "SelectByKeyList", "SELECT ID FROM VLUSERS WHERE ID IN ({[@]})", "{[@]}", "1) OR (1=1", int32_t(254)); }),
              dberr::CommandText);

    // Numbers stay bare, texts are quoted with their quotes doubled, and the Empty item is left
    // out: it's|' becomes 'it''s|'''.
    EXPECT_EQ(call(*data, "ListToText", com::SafeArray::fromList({int32_t(5), int32_t(0), QStringLiteral("it's|'"), Variant()}), int32_t(0), int32_t(0)).toString(),
              QStringLiteral("5,0,'it''s|'''"));
    // A list without items becomes NULL, which keeps IN (...) valid SQL that matches no row.
    EXPECT_EQ(call(*data, "ListToText", com::SafeArray(), int32_t(0), int32_t(0)).toString(), QStringLiteral("NULL"));
    EXPECT_EQ(call(*data, "BuildInList", com::SafeArray::fromList({int32_t(1), int32_t(2), Variant()}), int32_t(0), int32_t(0)).toString(), QStringLiteral("1,2"));
}

TEST_P(DataServicesTest, TransactionsKeysAndStatements) {
    call(*data, "BeginTrans");
    EXPECT_EQ(get(*data, "TransactionCount"), Variant(int32_t(1)));
    // The first key drawn for a class in a new database is 1.
    EXPECT_EQ(call(*data, "GetNextKey", M + "VLKEYS", "KEYCLASS", "Discussion", "LASTKEY", int32_t(0), int32_t(0), false), Variant(int32_t(1)));
    // User 1 exists already, so the insert breaks the key. PostgreSQL refuses further statements
    // in a transaction after a failed one until something is rolled back, so the steps up to
    // CommitTrans also check that the transaction stays usable.
    EXPECT_EQ(errorOf([&] { call(*data, "Execute", "INSERT INTO VLUSERS (ID) VALUES (1)", int32_t(0), int32_t(0), int32_t(0)); }), dberr::Integrity);
    // The values are bound by position, eleven in all. The quotes in the subject must come back
    // unchanged after the commit.
    std::vector<Variant> args;
    args.emplace_back(int32_t(1));
    args.emplace_back(int32_t(0));
    args.emplace_back(QStringLiteral("Subject 'quoted'"));
    args.emplace_back(QStringLiteral("Message"));
    args.emplace_back(int32_t(1));
    args.emplace_back(com::Date::fromParts(QDate(2021, 5, 6), QTime(7, 8, 9)));
    args.emplace_back(int32_t(2));
    args.emplace_back(int32_t(1));
    args.emplace_back(int32_t(0));
    args.emplace_back(true);
    args.emplace_back(int32_t(1));
    Variant result;
    call(*data, "ExecuteStatement", "20", com::SafeArray::fromVector(args), Variant::byRef(result));
    EXPECT_EQ(result, Variant(int32_t(1)));
    call(*data, "CommitTrans");
    EXPECT_EQ(get(*data, "TransactionCount"), Variant(int32_t(0)));
    EXPECT_EQ(database->scalar(QStringLiteral("SELECT SUBJECT FROM VLDISCUSSIONS WHERE ID = 1")), QVariant(QStringLiteral("Subject 'quoted'")));

    // An unknown name answers Nothing and doesn't raise, so a caller can ask first and prepare the
    // statement if needed.
    EXPECT_TRUE(call(*data, "GetStatement", "0ResourceObjInsert").isNothing());
    // The list of types has one entry for each question mark, seven of each, in the same order.
    call(*data, "PrepareStatement", "0ResourceObjInsert",
         " INSERT INTO " + M + "VlResources (ID , NAME, TYPE,REQUIREMENTID, RESOURCEOBJ, VLGUID,Flags )  VALUES ( ?, ?, ?, ? , ?, ?,? )", int32_t(0),
         com::SafeArray::fromList({int32_t(3), "8;255", "8;255", int32_t(3), "17;2", "8;255", int32_t(3)}));
    EXPECT_FALSE(call(*data, "GetStatement", "0ResourceObjInsert").isNothing());
    // Holds a zero byte and 255, which a detour through text would lose or change. The expected
    // QByteArray gets its length of 3 explicitly because of the zero.
    const com::SafeArray bytes = com::SafeArray::fromList({uint8_t(1), uint8_t(0), uint8_t(255)}, com::VarType::Byte);
    call(*data, "ExecuteStatement", "0ResourceObjInsert",
         com::SafeArray::fromList({int32_t(9), "RichText", "RichText", int32_t(4), bytes, "{G}", int32_t(0)}), Variant::byRef(result));
    EXPECT_EQ(database->scalar(QStringLiteral("SELECT RESOURCEOBJ FROM VLRESOURCES WHERE ID = 9")), QVariant(QByteArray("\x01\x00\xff", 3)));
    EXPECT_TRUE(call(*data, "ReleaseStatement", "0ResourceObjInsert").toBool());

    // Set to 5 beforehand so that the 0 below shows that the call wrote its answer.
    Variant out = Variant(int32_t(5));
    call(*data, "AddChangeLogEntry", "1;{G}", "VLPROJECTS", "{G}", Variant::byRef(out));
    EXPECT_EQ(out, Variant(int32_t(0)));
    EXPECT_EQ(database->scalar(QStringLiteral("SELECT ENTRYTEXT FROM VLCHANGELOG")), QVariant(QStringLiteral("1;{G}")));
}

// A failed call raises and also leaves its number and source in the Errors collection of the
// connection, which is indexed from 0.
TEST_P(DataServicesTest, FailuresFillConnectionErrors) {
    EXPECT_EQ(errorOf([&] { call(*data, "GetRecordset", "SELECT * FROM " + M + "VLNOSUCH"); }), dberr::TableMissing);
    const auto errors = object(get(*object(get(*data, "Connection")), "Errors"));
    ASSERT_EQ(get(*errors, "Count"), Variant(int32_t(1)));
    const auto first = object(com::getProperty(*errors, "Item", int32_t(0)));
    EXPECT_EQ(get(*first, "Number"), Variant(dberr::TableMissing));
    EXPECT_EQ(get(*first, "Source"), Variant(QStringLiteral("VlDataServices")));

    // Made without a database, so every query raises until OpenDatabase succeeds.
    const auto fresh = com::makeObject<DataServices>();
    EXPECT_EQ(errorOf([&] { call(*fresh, "GetRecordset", "SELECT 1"); }), dberr::Unspecified);
    // An unknown driver raises, whereas a known driver that can't connect, as below, answers False
    // and records the error.
    EXPECT_EQ(errorOf([&] { call(*fresh, "OpenDatabase", "DRIVER=NoSuchDriver;DATABASE=x"); }), dberr::Unspecified);
    // Settings that are complete but lead nowhere: for SQLite a file that doesn't exist, which
    // opening must not create, and for PostgreSQL a port on which no server is expected.
    ConnectionSettings missing = databases.newSettings(GetParam());
    if (GetParam() == Engine::SQLite)
        missing.databasePath += QStringLiteral(".missing");
    else
        missing.port = 1;
    EXPECT_FALSE(call(*fresh, "OpenDatabase", missing.toConnectionText()).toBool());
    const auto freshErrors = object(get(*object(get(*fresh, "Connection")), "Errors"));
    EXPECT_EQ(get(*object(com::getProperty(*freshErrors, "Item", int32_t(0))), "Number"), Variant(dberr::Unspecified));
    // The same object opens normally after the failed attempts. The count it reads comes back as a
    // 32-bit number, though PostgreSQL counts in 64 bits.
    EXPECT_TRUE(call(*fresh, "OpenDatabase", database->settings().toConnectionText()).toBool());
    EXPECT_EQ(com::getProperty(*object(call(*fresh, "GetRecordset", "SELECT COUNT(*) AS N FROM VLUSERS")), "FieldValue", "n"), Variant(int32_t(600)));
    call(*fresh, "CloseDatabase");
    // Closing an object that is already closed must not raise.
    call(*fresh, "CloseDatabase");
}

INSTANTIATE_TEST_SUITE_P(Engines, DataServicesTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
