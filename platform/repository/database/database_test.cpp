/*
 * Checks on SQLite and PostgreSQL alike that the database layer behaves the same: schema upgrades,
 * statement translation, transactions, key drawing, recordsets and prepared statements. Each test
 * gets a database of its own from the fixture, works through db, and sometimes opens a second
 * connection from db->settings() to see what was really stored. Failures are compared by number
 * through errorNumber, since callers branch on numbers rather than on message texts. Expected
 * values are mostly shared by the engines; branches on GetParam() cover catalogue queries and
 * set-up that differ between them.
 */
#include "repository/database/database.h"
#include "repository/database/keyblock.h"

#include "repository/database/errors.h"
#include "repository/database/namedstatements.h"
#include "repository/database/recordset.h"
#include "repository/database/rowview.h"
#include "repository/database/schema.h"
#include "repository/database/schemamanager.h"
#include "repository/database/sqllists.h"
#include "repository/testing/printers.h"
#include "repository/testing/testdatabases.h"

#include <QDateTime>
#include <QFile>

#include <stdexcept>

#include <gmock/gmock.h>

namespace repository {
namespace {

using ::testing::ElementsAre;

// Put before a table or column name in a statement. The tests use names with and without it side
// by side, because both must reach the same table.
const QString M = QStringLiteral("\x05\x01\x06");

// Turns the outcome of a call into one comparable value: the number of the DbError it threw, or 0
// when it threw none. Any other exception type passes through and fails the test, so an expected 0
// also means that nothing else went wrong.
template <class F>
int32_t errorNumber(F&& f) {
    try {
        f();
    } catch (const DbError& e) {
        return e.number();
    }
    return 0;
}

class DatabaseTest : public ::testing::TestWithParam<Engine> {
protected:
    // A new database for each test and engine, which is why tests can start their ids at 1, expect
    // exact row counts and change the schema without regard for one another.
    void SetUp() override { db = databases.newDatabase(GetParam()); }

    // Besides filling the table, this is the usual way to provoke a failure: a second call with
    // the same id breaks the key and raises Integrity. The login is bound as a parameter, so it
    // can hold quotes or characters the engines refuse.
    void addUser(int id, const QString& login) {
        db->run(QStringLiteral("INSERT INTO VLUSERS (ID, LOGINNAME, GROUPID) VALUES (?, ?, 0)"), {id, login});
    }
    // The table name is joined into the statement as it stands, so pass only fixed names.
    int count(const QString& table) { return db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }

    // Declared before db on purpose: members are destroyed in reverse order, so the fixture lets
    // go of its connection before the test databases are cleaned up.
    testing::TestDatabases databases;
    std::shared_ptr<Database> db;
};

// ensure must be repeatable: the 14 key rows of the seed would double or collide if a second call
// seeded again.
TEST_P(DatabaseTest, CreatesTheWholeSchemaWithItsSeedOnce) {
    EXPECT_EQ(schema::state(*db), schema::DatabaseState::Ready);
    EXPECT_EQ(schema::installedVersion(*db), schema::currentVersion);
    EXPECT_EQ(count(QStringLiteral("VLKEYS")), 14);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT VERSIONREASONSIZE FROM VLVELTRA")), QVariant(255));
    schema::ensure(*db);  // a second time changes nothing
    EXPECT_EQ(count(QStringLiteral("VLKEYS")), 14);
    // A version other than the current one that no upgrade step starts from. ensure has to refuse
    // it instead of stamping the current version over it, and state goes on reporting that the
    // database is not ready.
    db->run(QStringLiteral("UPDATE VLSCHEMA SET SCHEMAVERSION = 99"));
    EXPECT_EQ(errorNumber([&] { schema::ensure(*db); }), dberr::Unspecified);
    EXPECT_EQ(schema::state(*db), schema::DatabaseState::TablesMissing);
}

// A database of schema version 1 gets the index that finds a revision's overflowing reason by
// its version number, in place of the one on (type, owner), and the one that finds a
// document's requirements (version 3).
TEST_P(DatabaseTest, AnOlderSchemaIsBroughtUpToDate) {
    // Lists a table's indexes from the engine's own catalogue, through runTranslated because these
    // texts are already in the engine's dialect. PostgreSQL folds unquoted names to lower case, so
    // the table name is lowered for the search and the index names are raised again, which gives
    // both engines the same spelling.
    const auto indexes = [&](const char* table) {
        const QString name = QString::fromLatin1(table);
        const ResultSet rows = db->runTranslated(
            GetParam() == Engine::SQLite
                ? QStringLiteral("SELECT UPPER(name) FROM sqlite_master WHERE type = 'index' AND tbl_name = '%1'").arg(name)
                : QStringLiteral("SELECT UPPER(indexname) FROM pg_indexes WHERE schemaname = current_schema() AND tablename = '%1'")
                      .arg(name.toLower()));
        QStringList names;
        for (qsizetype r = 0; r < rows.rowCount(); ++r)
            names << rows.at(r, 0).toString();
        // The catalogues promise no order, and the lists are compared whole further down.
        names.sort();
        return names;
    };
    // Kept from the fresh schema as the measure for the upgrade: afterwards the table must have
    // exactly these indexes, neither fewer nor extra ones.
    const QStringList requirementIndexes = indexes("VLREQUIREMENTS");
    EXPECT_TRUE(requirementIndexes.contains(QStringLiteral("VLREQUIREMENTS_DOCUMENT")));
    EXPECT_EQ(indexes("VLOVERFLOWHISTORY"), QStringList{QStringLiteral("VLOVERFLOWHISTORY_VERSION")});
    // An old database is imitated by undoing what later versions added and then setting the
    // version number back. The number alone would not do, because the objects would still be there
    // and a step that did nothing would pass.
    db->runTranslated(QStringLiteral("DROP INDEX VLOVERFLOWHISTORY_VERSION"));
    db->runTranslated(QStringLiteral("DROP INDEX VLREQUIREMENTS_DOCUMENT"));
    db->runTranslated(QStringLiteral("CREATE INDEX VLOVERFLOWHISTORY_OWNER ON VLOVERFLOWHISTORY (OVERFLOWTYPE, OVERFLOWID)"));
    db->run(QStringLiteral("UPDATE VLSCHEMA SET SCHEMAVERSION = 1"));
    EXPECT_EQ(schema::state(*db), schema::DatabaseState::TablesMissing);
    schema::ensure(*db);
    EXPECT_EQ(schema::installedVersion(*db), schema::currentVersion);
    EXPECT_EQ(schema::state(*db), schema::DatabaseState::Ready);
    EXPECT_EQ(indexes("VLOVERFLOWHISTORY"), QStringList{QStringLiteral("VLOVERFLOWHISTORY_VERSION")});
    EXPECT_EQ(indexes("VLREQUIREMENTS"), requirementIndexes);
    // A database of version 2 that already has the index is brought up too.
    db->run(QStringLiteral("UPDATE VLSCHEMA SET SCHEMAVERSION = 2"));
    schema::ensure(*db);
    EXPECT_EQ(schema::installedVersion(*db), schema::currentVersion);
    // Version 3 gets the GUID indexes.
    db->runTranslated(QStringLiteral("DROP INDEX VLPACKAGES_GUID"));
    // Only one of the GUID indexes was dropped, so the step from version 3 meets some that exist
    // and one that does not. It must create the missing one without failing on the others.
    db->run(QStringLiteral("UPDATE VLSCHEMA SET SCHEMAVERSION = 3"));
    schema::ensure(*db);
    EXPECT_TRUE(indexes("VLPACKAGES").contains(QStringLiteral("VLPACKAGES_GUID")));
    EXPECT_TRUE(indexes("VLUSERS").contains(QStringLiteral("VLUSERS_GUID")));
    // Version 4 gets the index of names within their type.
    db->runTranslated(QStringLiteral("DROP INDEX VLREQUIREMENTS_TYPE_NAME"));
    db->run(QStringLiteral("UPDATE VLSCHEMA SET SCHEMAVERSION = 4"));
    schema::ensure(*db);
    EXPECT_TRUE(indexes("VLREQUIREMENTS").contains(QStringLiteral("VLREQUIREMENTS_TYPE_NAME")));
    // Version 5 gets the package index with the package key, which reads a requirement's
    // package from the index alone.
    db->runTranslated(QStringLiteral("DROP INDEX VLPACKAGEELEMENTS_REQ"));
    // The old index has the same name as the new one but one column less. A step that creates the
    // index only when the name is missing would leave this one in place, so the check below reads
    // the definition and not just the name.
    db->runTranslated(QStringLiteral("CREATE INDEX VLPACKAGEELEMENTS_REQ ON VLPACKAGEELEMENTS (REQUIREMENTID)"));
    db->run(QStringLiteral("UPDATE VLSCHEMA SET SCHEMAVERSION = 5"));
    schema::ensure(*db);
    EXPECT_EQ(schema::installedVersion(*db), schema::currentVersion);
    const QString definition = db->runTranslated(
        GetParam() == Engine::SQLite
            ? QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = 'VLPACKAGEELEMENTS_REQ'")
            : QStringLiteral("SELECT indexdef FROM pg_indexes WHERE schemaname = current_schema() AND indexname = 'vlpackageelements_req'"))
        .at(0, 0).toString();
    EXPECT_TRUE(definition.toUpper().endsWith(QStringLiteral("(REQUIREMENTID, PACKAGEID)"))) << definition.toStdString();
    // Version 6's name index over the whole name becomes the bounded one; a long name is then stored.
    const auto nameIndex = [&] {
        // Brings the two engines' definitions to one form: upper case, no spaces, and without the
        // text cast that PostgreSQL writes around the column. After that a single expected ending
        // serves both.
        return db->runTranslated(
                     GetParam() == Engine::SQLite
                         ? QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = 'VLREQUIREMENTS_TYPE_NAME'")
                         : QStringLiteral("SELECT indexdef FROM pg_indexes WHERE schemaname = current_schema() AND indexname = 'vlrequirements_type_name'"))
            .at(0, 0).toString().toUpper().remove(u' ').replace(QStringLiteral("(REQUIREMENTNAME)::TEXT"), QStringLiteral("REQUIREMENTNAME"));
    };
    // Only the first 200 characters of a name go into the index. PostgreSQL limits the size of a
    // B-tree entry, so an index over the whole name can make the insert of a very long one fail.
    const QString bounded = QStringLiteral("(REQUIREMENTTYPEID,LOWER(SUBSTR(REQUIREMENTNAME,1,200)))");
    EXPECT_TRUE(nameIndex().endsWith(bounded)) << nameIndex().toStdString();
    db->runTranslated(QStringLiteral("DROP INDEX VLREQUIREMENTS_TYPE_NAME"));
    db->runTranslated(QStringLiteral("CREATE INDEX VLREQUIREMENTS_TYPE_NAME ON VLREQUIREMENTS (REQUIREMENTTYPEID, LOWER(REQUIREMENTNAME))"));
    db->run(QStringLiteral("UPDATE VLSCHEMA SET SCHEMAVERSION = 6"));
    schema::ensure(*db);
    EXPECT_EQ(schema::installedVersion(*db), schema::currentVersion);
    EXPECT_TRUE(nameIndex().endsWith(bounded)) << nameIndex().toStdString();
    // The bound applies to the index entry alone: a name of 64000 characters must be stored and
    // come back at its full length.
    db->run(QStringLiteral("INSERT INTO VLREQUIREMENTS (ID, REQUIREMENTTYPEID, REQUIREMENTNAME) VALUES (1, 1, ?)"), {QString(64000, u'n')});
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT LENGTH(REQUIREMENTNAME) FROM VLREQUIREMENTS WHERE ID = 1")).toInt(), 64000);
}

// Every write of the tables the type catalogue is read from renews the catalogue stamp; a
// requirement's last number and the other tables leave it. A change rolled back leaves the stamp
// it found, and the next change makes one unlike the rolled-back one (a new stamp is random, not
// counted). A database of version 7 gets the stamp and its triggers.
TEST_P(DatabaseTest, WritesOfTheTypeCatalogueRenewItsStamp) {
    // Reads the stamp anew at every call, so two calls around a statement show whether that
    // statement renewed it.
    const auto stamp = [&] { return db->scalar(QStringLiteral("SELECT STAMP FROM VLCATALOGSTAMP")).toString(); };
    struct Case {
        const char* sql;
        bool renews;
    };
    // The order matters. Inserts come first so that later updates and deletes find rows, and the
    // deletes at the end empty the tables again, which lets the list run a second time with the
    // same ids. Setting LASTREQNUMBER alone leaves the stamp, but setting it together with
    // INITIALREQNUMBER renews it. The counting statement gives COALESCE(NULL, 1 - 1, 0) + 1 = 1
    // for a type that starts at 1 and has no last number.
    const Case cases[] = {
        {"INSERT INTO VLREQUIREMENTTYPES (ID, NAME, INITIALREQNUMBER) VALUES (1, 'Feature', 1)", true},
        {"UPDATE VLREQUIREMENTTYPES SET NAME = 'Features'", true},
        {"UPDATE VLREQUIREMENTTYPES SET LASTREQNUMBER = COALESCE(LASTREQNUMBER, INITIALREQNUMBER - 1, 0) + 1 WHERE ID = 1", false},
        {"UPDATE VLREQUIREMENTTYPES SET INITIALREQNUMBER = 10, LASTREQNUMBER = 9", true},
        {"INSERT INTO VLPROJECTREQUIREMENTTYPES (PROJECTID, REQUIREMENTTYPEID) VALUES (1, 1)", true},
        {"INSERT INTO VLUSERDEFINEDFIELDS (ID, LABEL, DATATYPE) VALUES (1, 'Priority', 0)", true},
        {"UPDATE VLUSERDEFINEDFIELDS SET FLAGS = 1", true},
        {"INSERT INTO VLREQUIREMENTTYPEFIELDS (REQUIREMENTTYPEID, USERDEFINEDFIELDID) VALUES (1, 1)", true},
        {"INSERT INTO VLUSERDEFINEDLISTITEMS (ITEMID, FIELDID, ITEMRANK, ITEMTEXT) VALUES (1, 1, 1, 'High')", true},
        {"UPDATE VLUSERDEFINEDLISTITEMS SET ITEMRANK = 2", true},
        {"INSERT INTO VLDOCUMENTTYPES (ID, NAME, FILEEXTENSION) VALUES (1, 'Vision', 'vis')", true},
        {"UPDATE VLDOCUMENTTYPES SET FILEEXTENSION = 'vsn'", true},
        {"INSERT INTO VLPROJECTDOCUMENTTYPES (PROJECTID, DOCUMENTTYPEID) VALUES (1, 1)", true},
        {"INSERT INTO VLREQUIREMENTS (ID, REQUIREMENTTYPEID, TAG) VALUES (1, 1, 1)", false},
        {"INSERT INTO VLUSERDEFINEDFIELDVALUES (REQUIREMENTID, FIELDID, FIELDVALUE) VALUES (1, 1, 'High')", false},
        {"UPDATE VLPROJECTS SET NAME = 'Renamed'", false},
        {"DELETE FROM VLUSERDEFINEDFIELDVALUES", false},
        {"DELETE FROM VLREQUIREMENTS", false},
        {"DELETE FROM VLPROJECTDOCUMENTTYPES", true},
        {"DELETE FROM VLDOCUMENTTYPES", true},
        {"DELETE FROM VLUSERDEFINEDLISTITEMS", true},
        {"DELETE FROM VLREQUIREMENTTYPEFIELDS", true},
        {"DELETE FROM VLUSERDEFINEDFIELDS", true},
        {"DELETE FROM VLPROJECTREQUIREMENTTYPES", true},
        {"DELETE FROM VLREQUIREMENTTYPES", true},
    };
    const auto writeEach = [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.sql);
            // Taken again before each statement, so every case is judged against the state its
            // predecessor left and one wrong case does not spoil the rest.
            const QString before = stamp();
            db->run(QString::fromLatin1(c.sql));
            if (c.renews)
                EXPECT_NE(stamp(), before);
            else
                EXPECT_EQ(stamp(), before);
        }
    };
    EXPECT_EQ(count(QStringLiteral("VLCATALOGSTAMP")), 1);
    EXPECT_FALSE(stamp().isEmpty());
    writeEach();

    const QString kept = stamp();
    const QString type = QStringLiteral("INSERT INTO VLREQUIREMENTTYPES (ID, NAME) VALUES (2, 'Risk')");
    QString rolledBack;
    {
        // Leaves its scope without commit(), so the destructor rolls back. The stamp read inside
        // is the one that the transaction alone could see.
        Transaction transaction(*db);
        db->run(type);
        rolledBack = stamp();
    }
    EXPECT_NE(rolledBack, kept);
    EXPECT_EQ(stamp(), kept);
    // The same insert as the one rolled back. A counter would go from 5 to 6, back to 5 and to 6
    // again, so a catalogue read under the rolled-back stamp would pass for the current one. Hence
    // the new stamp must differ from both earlier values.
    db->run(type);
    EXPECT_NE(stamp(), kept);
    EXPECT_NE(stamp(), rolledBack);
    // Empties the table of the type added here, so the second writeEach starts from the same state
    // as the first.
    db->run(QStringLiteral("DELETE FROM VLREQUIREMENTTYPES"));

    // SQLite has no trigger functions, so its triggers are dropped by name; on PostgreSQL, CASCADE
    // takes the triggers along with the function they call. Seven tables in the cases above renew
    // the stamp, and three kinds of write for each make the 21 expected here. The triggers go
    // before the stamp table, as a trigger left behind would write to a table that is gone.
    if (GetParam() == Engine::SQLite) {
        const ResultSet triggers = db->runTranslated(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger'"));
        EXPECT_EQ(triggers.rowCount(), 21);
        for (qsizetype r = 0; r < triggers.rowCount(); ++r)
            db->runTranslated(QStringLiteral("DROP TRIGGER ") + triggers.at(r, 0).toString());
    } else {
        db->runTranslated(QStringLiteral("DROP FUNCTION VL_RENEW_CATALOG_STAMP() CASCADE"));
    }
    db->runTranslated(QStringLiteral("DROP TABLE VLCATALOGSTAMP"));
    db->run(QStringLiteral("UPDATE VLSCHEMA SET SCHEMAVERSION = 7"));
    EXPECT_EQ(schema::state(*db), schema::DatabaseState::TablesMissing);
    schema::ensure(*db);
    EXPECT_EQ(schema::installedVersion(*db), schema::currentVersion);
    EXPECT_EQ(schema::state(*db), schema::DatabaseState::Ready);
    EXPECT_EQ(count(QStringLiteral("VLCATALOGSTAMP")), 1);
    // Shows that the upgrade brought back working triggers and not merely the table with its row.
    writeEach();
}

TEST_P(DatabaseTest, TableNamesResolveInEveryCaseWithAndWithoutMarker) {
    addUser(1, QStringLiteral("ann"));
    for (const QString& table : {M + "VLUSERS", M + "vlUsers", QStringLiteral("VlUsers"), QStringLiteral("vlusers")})
        EXPECT_EQ(db->scalar("SELECT LOGINNAME FROM " + table + " WHERE ID = 1"), QVariant(QStringLiteral("ann"))) << table.toStdString();
}

TEST_P(DatabaseTest, TextsRoundTripUnchangedAsParametersAndAsLiterals) {
    // Holds what a careless translation would act on: quotes, a comment start, a semicolon and a
    // whole statement. Inside a literal none of it may be rewritten or taken for the end of the
    // statement.
    const QString text = QStringLiteral("O'Brien said \"a|b\" -- ; DROP TABLE VLUSERS; '");
    addUser(1, text);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT LOGINNAME FROM VLUSERS WHERE ID = 1")).toString(), text);
    db->run("INSERT INTO VLUSERS (ID, LOGINNAME) VALUES (2, " + quotedLiteral(text) + ")");
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT LOGINNAME FROM VLUSERS WHERE ID = 2")).toString(), text);
    // Finding both rows with one bound value shows that the literal and the parameter were stored
    // as the same text, not just as texts that look alike when read.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM VLUSERS WHERE LOGINNAME = ?"), {text}), QVariant(2));
}

TEST_P(DatabaseTest, TextsRoundTripExactlyOrAreRefusedAlikeOnBothEngines) {
    const QChar nul(u'\0');
    // The storable flag draws the line at valid Unicode: U+FFFE and U+FFFF are noncharacters but
    // encode properly and must survive, while half a surrogate pair has no UTF-8 form and
    // PostgreSQL texts cannot hold a NUL.
    const struct {
        const char* name;
        QString text;
        bool storable;
    } cases[] = {
        {"letters beyond ASCII", QStringLiteral("Gr\u00fc\u00dfe \u65e5\u672c"), true},
        {"a surrogate pair", QStringLiteral("a\U0001F600b"), true},
        {"the last code points of the first plane", QStringLiteral("\uFFFD\uFFFE\uFFFF"), true},
        {"NUL inside", QStringLiteral("a") + nul + QStringLiteral("b"), false},
        {"NUL at the end", QStringLiteral("ab") + nul, false},
        {"a lone high surrogate", QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b"), false},
        {"a lone low surrogate", QChar(0xDC00) + QStringLiteral("b"), false},
        {"a high surrogate at the end", QStringLiteral("ab") + QChar(0xDBFF), false},
        {"a pair in the wrong order", QString(QChar(0xDC00)) + QChar(0xD800), false},
    };
    int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two ids for each case, one for each route into the database. The count over both ids
        // then tells that neither refused statement left a row.
        const int asParameter = ++id;
        const int asLiteral = ++id;
        const int32_t parameterError = errorNumber([&] { addUser(asParameter, c.text); });
        const int32_t literalError = errorNumber([&] {
            db->run(QStringLiteral("INSERT INTO VLUSERS (ID, LOGINNAME) VALUES (%1, %2)").arg(asLiteral).arg(quotedLiteral(c.text)));
        });
        const QVariant stored = db->scalar(QStringLiteral("SELECT COUNT(*) FROM VLUSERS WHERE ID IN (?, ?)"), {asParameter, asLiteral});
        if (c.storable) {
            EXPECT_EQ(parameterError, 0);
            EXPECT_EQ(literalError, 0);
            EXPECT_EQ(db->scalar(QStringLiteral("SELECT LOGINNAME FROM VLUSERS WHERE ID = ?"), {asParameter}), QVariant(c.text));
            EXPECT_EQ(db->scalar(QStringLiteral("SELECT LOGINNAME FROM VLUSERS WHERE ID = ?"), {asLiteral}), QVariant(c.text));
            EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM VLUSERS WHERE LOGINNAME = ?"), {c.text}), QVariant(2));
        } else {
            // The number depends on the route: a bad bound value is a conversion failure, while
            // the same text as a literal makes the command itself unusable.
            EXPECT_EQ(parameterError, dberr::Conversion);
            EXPECT_EQ(literalError, dberr::CommandText);
            // The count above succeeded after the refused insert, yet the error is still listed: a
            // statement that succeeds does not clear lastErrors.
            EXPECT_THAT(db->lastErrors().at(0).description.toStdString(), ::testing::HasSubstr("cannot be run: it holds the"));
            EXPECT_EQ(stored, QVariant(0));
        }
    }
    // A text refused by a recordset's store, and a statement cut short by a NUL, change nothing.
    auto rs = Recordset::open(db, QStringLiteral("SELECT * FROM VLUSERS WHERE ID = 1"), true);
    rs->setValue(u"LOGINNAME", QStringLiteral("x") + nul);
    EXPECT_EQ(errorNumber([&] { rs->update(); }), dberr::Conversion);
    // Positions in the message count from 1: the "x" stands at 1 and the NUL at 2.
    EXPECT_THAT(db->lastErrors().at(0).description.toStdString(), ::testing::HasSubstr("U+0000 (NUL) at position 2"));
    // A text handed over as a C string would end at the NUL and become a DELETE without its WHERE,
    // which empties the table.
    EXPECT_EQ(errorNumber([&] { db->run(QStringLiteral("DELETE FROM VLUSERS") + nul + QStringLiteral(" WHERE ID = 1")); }),
              dberr::CommandText);
    // Three storable cases with two rows each; the refused update and the refused delete took
    // nothing away.
    EXPECT_EQ(count(QStringLiteral("VLUSERS")), 6);
}

TEST_P(DatabaseTest, EngineFailuresCarryTheNumbersCallersBranchOn) {
    addUser(1, QStringLiteral("ann"));
    EXPECT_EQ(errorNumber([&] { db->run(QStringLiteral("SELECT * FROM VLNOSUCHTABLE")); }), dberr::TableMissing);
    EXPECT_EQ(errorNumber([&] { db->run(QStringLiteral("SELEKT * FROM VLUSERS")); }), dberr::CommandText);
    EXPECT_EQ(errorNumber([&] { db->run(QStringLiteral("SELECT NOSUCHCOLUMN FROM VLUSERS")); }), dberr::CommandText);
    // SQLite accepts an empty IN list and PostgreSQL does not, so the refusal has to be made alike
    // for both. Callers with an empty key list should rely on runByKeyList, which then runs no
    // statement.
    EXPECT_EQ(errorNumber([&] { db->run(QStringLiteral("SELECT * FROM VLUSERS WHERE ID IN ()")); }), dberr::CommandText);
    EXPECT_EQ(errorNumber([&] { addUser(1, QStringLiteral("again")); }), dberr::Integrity);
    EXPECT_EQ(errorNumber([&] { db->run(QStringLiteral("CREATE VIEW V1 AS SELECT ID FROM VLUSERS")); }), 0);
    // A view that already exists is reported as CommandText, not as TableMissing or Integrity, so
    // callers can tell it from a missing table.
    EXPECT_EQ(errorNumber([&] { db->run(QStringLiteral("CREATE VIEW V1 AS SELECT ID FROM VLUSERS")); }), dberr::CommandText);
    // Two statements in one text are refused as a whole. The count below shows that the DELETE
    // after the semicolon did not run.
    EXPECT_EQ(errorNumber([&] { db->run(QStringLiteral("SELECT 1; DELETE FROM VLUSERS")); }), dberr::CommandText);
    EXPECT_EQ(count(QStringLiteral("VLUSERS")), 1);
    // One record after many failures: each failure replaces the list instead of adding to it.
    ASSERT_EQ(db->lastErrors().size(), 1u);
    EXPECT_EQ(db->lastErrors()[0].number, dberr::CommandText);
    EXPECT_EQ(db->lastErrors()[0].source, QStringLiteral("VlDataServices"));
}

TEST_P(DatabaseTest, AFailedStatementInsideATransactionLeavesItUsable) {
    // Begun in the default mode, StatementSavepoints. PostgreSQL refuses every further statement
    // once one has failed in a transaction; going back to the savepoint of the failed statement is
    // what lets the second user be added and the commit succeed.
    db->beginTransaction();
    addUser(1, QStringLiteral("ann"));
    EXPECT_EQ(errorNumber([&] { addUser(1, QStringLiteral("duplicate")); }), dberr::Integrity);
    EXPECT_EQ(errorNumber([&] { db->run(QStringLiteral("DELETE FROM VLNOSUCHTABLE")); }), dberr::TableMissing);
    addUser(2, QStringLiteral("bob"));
    db->commitTransaction();
    EXPECT_EQ(count(QStringLiteral("VLUSERS")), 2);
}

TEST_P(DatabaseTest, NoPartialWriteSurvivesAFailedTransaction) {
    try {
        Transaction transaction(*db);
        addUser(1, QStringLiteral("ann"));
        {
            Transaction inner(*db);
            addUser(2, QStringLiteral("bob"));
            // Ends only the inner level, which is a savepoint of the outer transaction. The row
            // for "bob" therefore still goes when the outer one rolls back.
            inner.commit();
        }
        addUser(1, QStringLiteral("duplicate"));  // throws; nothing of the transaction stays
        transaction.commit();
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), dberr::Integrity);
    }
    // The destructor has run by now: unwinding destroys the transaction before the handler is
    // entered, so the depth is back at 0 without any call here.
    EXPECT_EQ(db->transactionDepth(), 0);
    EXPECT_EQ(count(QStringLiteral("VLUSERS")), 0);

    db->beginTransaction();
    addUser(3, QStringLiteral("carl"));
    db->close();  // an open transaction is rolled back
    // A new connection sees only what was committed, so a count of 0 shows that close() rolled
    // back and did not commit.
    auto again = Database::open(db->settings());
    EXPECT_EQ(again->scalar(QStringLiteral("SELECT COUNT(*) FROM VLUSERS")), QVariant(0));
    // A database closed on purpose stays closed. Opening again by itself is meant for connections
    // that were lost.
    EXPECT_EQ(errorNumber([&] { db->run(QStringLiteral("SELECT 1")); }), dberr::Unspecified);
}

TEST_P(DatabaseTest, NestedTransactionsRollBackTheInnermostLevel) {
    db->beginTransaction();
    addUser(1, QStringLiteral("ann"));
    db->beginTransaction();
    addUser(2, QStringLiteral("bob"));
    EXPECT_EQ(db->transactionDepth(), 2);
    db->rollbackTransaction();
    // Around levels that end either way, a failed statement undoes only itself.
    EXPECT_EQ(errorNumber([&] { addUser(1, QStringLiteral("duplicate")); }), dberr::Integrity);
    db->beginTransaction();
    addUser(3, QStringLiteral("carl"));
    db->commitTransaction();
    EXPECT_EQ(errorNumber([&] { addUser(3, QStringLiteral("duplicate")); }), dberr::Integrity);
    addUser(4, QStringLiteral("dora"));
    db->commitTransaction();
    db->commitTransaction();  // at depth 0: nothing
    // Users 1, 3 and 4 remain: user 2 went with the inner rollback, and the two duplicates undid
    // only themselves.
    EXPECT_EQ(count(QStringLiteral("VLUSERS")), 3);
}

TEST_P(DatabaseTest, KeysComeFromTheKeyTableOnEveryConnection) {
    // The class starts at 0, so the first key is 1. This call and the next name the same table in
    // different spellings, with and without upper case, and must draw from one counter.
    EXPECT_EQ(db->nextKey(M + "VlKeys", u"KeyClass", QStringLiteral("Requirement"), u"LastKey"), 1);
    EXPECT_EQ(db->nextKey(M + "VLKEYS", u"KEYCLASS", QStringLiteral("Requirement"), u"LASTKEY"), 2);
    auto second = Database::open(db->settings());
    // The counter lives in the table and not in the object, so another connection continues at 3
    // instead of starting its own count.
    EXPECT_EQ(second->nextKey(QStringLiteral("Requirement")), 3);
    EXPECT_EQ(db->nextKey(QStringLiteral("Project")), 1);
    // Table and column names ignore case, but the key class is a value compared exactly.
    // "requirement" has no row and raises an error; it does not start a new counter.
    EXPECT_EQ(errorNumber([&] { db->nextKey(QStringLiteral("requirement")); }), dberr::Unspecified);
    // Names cannot be bound as parameters and become part of the statement text. Anything that is
    // not a plain name is therefore refused.
    EXPECT_EQ(errorNumber([&] { db->nextKey(u"VLKEYS; DROP TABLE VLKEYS", u"KEYCLASS", QStringLiteral("User"), u"LASTKEY"); }),
              dberr::CommandText);
}

// A block is the caller's alone: keys drawn on another connection meanwhile come after it, and
// what the block did not hand out goes back only while nothing was drawn after it.
TEST_P(DatabaseTest, KeyBlocksAreDrawnByOneStatementAndGivenBackOnlyWhenNothingCameAfter) {
    auto second = Database::open(db->settings());
    const auto lastKey = [&] { return db->scalar(QStringLiteral("SELECT LASTKEY FROM VLKEYS WHERE KEYCLASS = 'Requirement'")).toInt(); };
    int statements = 0;
    // Counts the statements of db alone; draws on the second connection do not show. That makes it
    // visible which keys the block handed out from memory.
    db->setStatementObserver([&](const QString&) { ++statements; });
    KeyBlock block(M + "VlKeys", QStringLiteral("KeyClass"), QStringLiteral("Requirement"), QStringLiteral("LastKey"));
    // One statement raises LASTKEY from 0 to 5 and answers 5, so the block holds 5 - 5 + 1 = 1 to
    // 5 and hands out 1. Keys 2 to 5 then come without a statement, even though another connection
    // draws 6 in between.
    EXPECT_EQ(block.next(*db, 5), 1);
    EXPECT_EQ(statements, 1);
    EXPECT_EQ(second->nextKey(QStringLiteral("Requirement")), 6);
    for (int32_t expected = 2; expected <= 5; ++expected)
        EXPECT_EQ(block.next(*db, 5), expected);
    EXPECT_EQ(statements, 1);
    EXPECT_EQ(block.left(), 0);
    EXPECT_EQ(block.next(*db, 3), 7);  // used up: the next block, after the other connection's key
    EXPECT_EQ(statements, 2);
    // The block drew 7 to 9 and handed out 7. LASTKEY is still 9, so 8 and 9 go back and LASTKEY
    // becomes 7; the other connection then draws 8.
    EXPECT_TRUE(block.giveBack(*db));
    EXPECT_EQ(lastKey(), 7);
    EXPECT_EQ(block.left(), 0);
    EXPECT_EQ(second->nextKey(QStringLiteral("Requirement")), 8);

    EXPECT_EQ(block.next(*db, 4), 9);
    EXPECT_EQ(second->nextKey(QStringLiteral("Requirement")), 13);
    // The block holds 10 to 12, but LASTKEY is 13 by now. Lowering it would hand out 13 a second
    // time, so the keys are left as a gap.
    EXPECT_FALSE(block.giveBack(*db));  // drawn after: the block's keys stay unused
    EXPECT_EQ(lastKey(), 13);
    EXPECT_TRUE(block.giveBack(*db));   // an empty block has nothing to give
    db->setStatementObserver({});

    EXPECT_EQ(db->nextKeys(u"VLKEYS", u"KEYCLASS", QStringLiteral("Project"), u"LASTKEY", 1000), 1000);
    // A count below 1 is refused before LASTKEY changes. A count of -1 would otherwise lower the
    // counter and lead to keys being drawn twice.
    for (const int32_t count : {0, -1})
        EXPECT_EQ(errorNumber([&] { db->nextKeys(u"VLKEYS", u"KEYCLASS", QStringLiteral("Project"), u"LASTKEY", count); }),
                  dberr::Unspecified);
    EXPECT_EQ(errorNumber([&] { db->nextKeys(u"VLKEYS", u"KEYCLASS", QStringLiteral("requirement"), u"LASTKEY", 2); }),
              dberr::Unspecified);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT LASTKEY FROM VLKEYS WHERE KEYCLASS = 'Project'")).toInt(), 1000);
}

TEST_P(DatabaseTest, KeyListsRunInRunsOfAtMostTheGivenSize) {
    std::vector<int32_t> keys;
    for (int i = 1; i <= 600; ++i) {
        addUser(i, QStringLiteral("u%1").arg(i));
        // Keys are collected from 600 down to 1, so the order of the rows shows whether it came
        // from the key list or from ORDER BY.
        keys.push_back(601 - i);
    }
    int statements = 0;
    db->setStatementObserver([&](const QString&) { ++statements; });
    // 600 keys in runs of 254 make three statements: keys 600 to 347, 346 to 93 and 92 to 1. ORDER
    // BY sorts within each run only, so row 254, the first of the second run, is 93. Callers that
    // need one order over all rows must use the form without a run size.
    const ResultSet rows =
        db->runByKeyList(QStringLiteral("SELECT ID FROM ") + M + "VLUSERS WHERE ID IN (~@@~) ORDER BY ID", u"~@@~", keys, 254);
    EXPECT_EQ(statements, 3);
    ASSERT_EQ(rows.rowCount(), 600);
    EXPECT_EQ(rows.at(0, 0), QVariant(347));  // the first run holds keys 600..347, in order
    EXPECT_EQ(rows.at(253, 0), QVariant(600));
    EXPECT_EQ(rows.at(254, 0), QVariant(93));
    statements = 0;
    EXPECT_EQ(db->runByKeyList(QStringLiteral("SELECT ID FROM VLUSERS WHERE ID IN ({[@]})"), u"{[@]}", {}, 254).rowCount(), 0);
    EXPECT_EQ(statements, 0);

    const QVariantList mixed = {5, QStringLiteral("7"), 5.0, QVariant(), 9};
    // Numbers, numeric texts and whole reals all count as keys. NULL is skipped, and 5.0 repeats 5
    // and is dropped; the rest keep the order of their first appearance.
    EXPECT_THAT(keyList(std::span<const QVariant>(mixed.begin(), mixed.size())), ElementsAre(5, 7, 9));
    EXPECT_THAT(keyList(QStringLiteral("5, 7,9,5")), ElementsAre(5, 7, 9));
    // The list ends up inside statement text in the run-size form, so a text with anything but
    // numbers and commas raises an error instead of being cut down to the part that fits.
    EXPECT_EQ(errorNumber([] { keyList(QStringLiteral("5,7) OR (1=1")); }), dberr::CommandText);
}

TEST_P(DatabaseTest, AKeyListWithoutRunSizeGoesAsOneBoundList) {
    std::vector<int32_t> keys;
    for (int i = 1; i <= 600; ++i) {
        addUser(i, QStringLiteral("u%1").arg(i));
        keys.push_back(601 - i);
    }
    keys.push_back(5);
    QStringList statements;
    db->setStatementObserver([&](const QString& text) { statements.append(text); });
    // The placeholder stands twice as a list and once inside a string literal. Both lists are
    // replaced, while the literal must come back as written; a plain text replacement would change
    // it too.
    const ResultSet rows = db->runByKeyList(QStringLiteral("SELECT ID, 'a~@@~' FROM ") + M +
                                                "VLUSERS WHERE ID IN (~@@~) OR ID IN (~@@~) ORDER BY ID",
                                            u"~@@~", keys);
    ASSERT_EQ(statements.size(), 1);
    EXPECT_FALSE(statements[0].contains(QStringLiteral("600")));  // the keys are bound, not written
    ASSERT_EQ(rows.rowCount(), 600);  // the repeated key counts once; the order is the statement's
    // In contrast to the runs above, one statement covers all the keys, so row 0 is 1 and row 599
    // is 600.
    EXPECT_EQ(rows.at(0, 0), QVariant(1));
    EXPECT_EQ(rows.at(599, 0), QVariant(600));
    EXPECT_EQ(rows.at(0, 1), QVariant(QStringLiteral("a~@@~")));
    statements.clear();
    EXPECT_EQ(db->runByKeyList(QStringLiteral("SELECT ID FROM VLUSERS WHERE ID IN (~@@~)"), u"~@@~", {}).rowCount(), 0);
    EXPECT_TRUE(statements.isEmpty());
}

TEST_P(DatabaseTest, ValuesComeBackTypedAlike) {
    // The ODBC form of a timestamp, which neither engine reads by itself, so the translation has
    // to rewrite it.
    db->run(QStringLiteral("INSERT INTO VLDISCUSSIONS (ID, ROOTID, SUBJECT, SUBMITDATETIME) VALUES (1, 1, 'x', { ts '2004-03-01 14:05:09'})"));
    db->run(QStringLiteral("INSERT INTO VLUSERDEFINEDFIELDVALUES (REQUIREMENTID, FIELDID, FIELDVALUE, NUMERICVALUE) VALUES (1, 2, NULL, 2.5)"));
    db->run(QStringLiteral("INSERT INTO VLUSERDEFINEDFIELDVALUES (REQUIREMENTID, FIELDID, FIELDVALUE) VALUES (1, 3, ' 12.5 ')"));
    db->run(QStringLiteral("INSERT INTO VLUSERDEFINEDFIELDVALUES (REQUIREMENTID, FIELDID, FIELDVALUE) VALUES (1, 4, 'x')"));
    db->run(QStringLiteral("INSERT INTO VLUSERDEFINEDFIELDVALUES (REQUIREMENTID, FIELDID, FIELDVALUE) VALUES (1, 5, '12')"));
    // A timestamp keeps its clock time and is marked as UTC. Neither the server's nor the
    // machine's time zone may shift it.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT SUBMITDATETIME FROM VLDISCUSSIONS")),
              QVariant(QDateTime(QDate(2004, 3, 1), QTime(14, 5, 9), Qt::UTC)));
    // PostgreSQL counts in 64 bits. Callers get an Int all the same, as long as the value fits.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM VLDISCUSSIONS")).typeId(), QMetaType::Int);
    // DECIMAL has to agree on both engines for texts that are not clean numbers: NULL stays NULL,
    // ' 12.5 ' gives 12.5 in spite of the spaces, 'x' gives 0 instead of an error, and '12' gives
    // 12.
    const ResultSet values = db->run(QStringLiteral(
        "SELECT FIELDID, FIELDVALUE, NUMERICVALUE, DECIMAL(FIELDVALUE) AS D FROM VLUSERDEFINEDFIELDVALUES ORDER BY FIELDID"));
    ASSERT_EQ(values.rowCount(), 4);
    EXPECT_FALSE(values.at(0, 1).isValid());  // NULL
    EXPECT_EQ(values.at(0, 2), QVariant(2.5));
    EXPECT_FALSE(values.at(0, 3).isValid());
    EXPECT_EQ(values.at(1, 3), QVariant(12.5));
    EXPECT_EQ(values.at(2, 3), QVariant(0));
    EXPECT_EQ(values.at(3, 3), QVariant(12));
    // The kind 7 attribute view text runs once DECIMAL( is rewritten.
    db->run(QStringLiteral("Create View VLATTRVALUESVIEW_3 as Select RequirementID, DECIMAL(FieldValue)  As FieldValue From ") + M +
            "VLUSERDEFINEDFIELDVALUES Where FieldID = 3");
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT FIELDVALUE FROM VlAttrValuesView_3")), QVariant(12.5));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT LOWER('AbC')")), QVariant(QStringLiteral("abc")));
}

TEST_P(DatabaseTest, RecordsetsReadNumbersAndTextsExactly) {
    struct Row {
        int32_t whole;
        const char16_t* text;
        double real;
    };
    // Values at the edges of the conversions: both ends of int32, the smallest double above zero
    // (5e-324), and reals that need seventeen digits to come back bit for bit. The texts include
    // some that look like numbers and must stay texts. The order is that of the real column, since
    // the query sorts by it and the loop below walks both together.
    const Row rows[] = {  // in the order of their numbers
        {2147483647, u"plain words, longer than one word of bytes", -2.5},
        {8, u"-0", 5e-324},
        {-2147483647 - 1, u"", 0.1},
        {4, u"a", 0.1 + 0.2},  // seventeen digits
        {9, u"b", 449.49106478873813},         // seventeen digits a division by a power of ten misses
        {3, u"Gr\u00fc\u00dfe \u65e5\u672c", 123456789.123},
        {7, u"0", 1234567890.12345},           // fifteen digits
        {6, u"x\u00e9", 9007199254740993.0},  // 2^53 + 1, which rounds to 2^53
        {5, u" 12 ", 1e300},                   // written with an exponent
    };
    for (const Row& row : rows)
        db->run(QStringLiteral("INSERT INTO VLUSERDEFINEDFIELDVALUES (REQUIREMENTID, FIELDID, FIELDVALUE, NUMERICVALUE) "
                               "VALUES (?, 1, ?, ?)"),
                {row.whole, QString::fromUtf16(row.text), row.real});
    const auto rs = Recordset::open(
        db, QStringLiteral("SELECT REQUIREMENTID, FIELDVALUE, NUMERICVALUE FROM VLUSERDEFINEDFIELDVALUES ORDER BY NUMERICVALUE"),
        false);
    ASSERT_EQ(rs->recordCount(), qsizetype(std::size(rows)));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.real);
        EXPECT_EQ(rs->cell(0), com::Variant(row.whole));
        EXPECT_EQ(rs->cell(1), com::Variant(QString::fromUtf16(row.text)));
        // The empty text must stay distinct from NULL; a plain comparison of the texts would not
        // show a null string.
        EXPECT_FALSE(rs->cell(1).isNullString());
        EXPECT_EQ(rs->cell(2), com::Variant(row.real));
        rs->moveNext();
    }
}

// VL_LIKE_NOCASE(value, pattern) answers as LOWER(value) LIKE LOWER(pattern) ESCAPE '\' on each
// engine, letters beyond ASCII included (which SQLite's LOWER leaves as they are).
TEST_P(DatabaseTest, CaseBlindLikeAnswersAsTheLowerCaseLike) {
    struct Case {
        QVariant value;
        QString pattern;
        int ascii;  // the answer where only ASCII letters differ in case; -1: the engine's LOWER decides
    };
    const Case cases[] = {
        {QStringLiteral("CQ00000002,CQ00000004"), QStringLiteral("%cq00000004%"), 1},
        {QStringLiteral("abc"), QStringLiteral("A_C"), 1},
        {QStringLiteral("abd"), QStringLiteral("A_C"), 0},
        {QStringLiteral("a%c"), QStringLiteral("A\\%C"), 1},
        {QStringLiteral("abc"), QStringLiteral("a\\%c"), 0},
        {QStringLiteral("a_c"), QStringLiteral("a\\_c"), 1},
        {QStringLiteral("a\\c"), QStringLiteral("A\\\\C"), 1},
        {QStringLiteral("\u00C4bc"), QStringLiteral("\u00E4bc"), -1},
        {QStringLiteral("\u00C4BC"), QStringLiteral("\u00C4%"), 1},
        {QStringLiteral("\u00E9"), QStringLiteral("_"), 1},
        {QStringLiteral("\u0130x"), QStringLiteral("%X"), 1},
        {QStringLiteral("x"), QStringLiteral(""), 0},
        {QStringLiteral(""), QStringLiteral(""), 1},
        {QStringLiteral(""), QStringLiteral("%"), 1},
        {QVariant(), QStringLiteral("%"), 0},
    };
    for (const Case& c : cases) {
        const QString label = c.value.toString() + QStringLiteral(" / ") + c.pattern;
        // The CASE turns the answer into 1 or 0 on both engines. A NULL value makes the condition
        // NULL, which falls to ELSE, so it counts as no match even for the pattern "%".
        const int blind = db->scalar(QStringLiteral("SELECT CASE WHEN VL_LIKE_NOCASE(?, ?) THEN 1 ELSE 0 END"), {c.value, c.pattern}).toInt();
        const int lowered = db->scalar(QStringLiteral("SELECT CASE WHEN LOWER(?) LIKE LOWER(?) ESCAPE '\\' THEN 1 ELSE 0 END"),
                                       {c.value, c.pattern}).toInt();
        EXPECT_EQ(blind, lowered) << label.toStdString();
        if (c.ascii >= 0) {
            EXPECT_EQ(blind, c.ascii) << label.toStdString();
        }
    }
}

// Rows read in place give what the same fields of a result set read as.
TEST_P(DatabaseTest, RowsReadInPlaceAsTheirResultSetReads) {
    db->run(QStringLiteral("INSERT INTO VLDISCUSSIONS (ID, ROOTID, SUBJECT, SUBMITDATETIME) VALUES (1, 1, 'x', { ts '2004-03-01 14:05:09'})"));
    db->run(QStringLiteral("INSERT INTO VLDISCUSSIONS (ID, ROOTID, SUBJECT, SUBMITDATETIME) VALUES (2, 1, NULL, NULL)"));
    // One column for each kind of field the readers must handle: integers, a real, a number beyond
    // 32 bits, texts that do and do not read as numbers, a NULL, an empty text and letters beyond
    // ASCII.
    const QString sql = QStringLiteral(
        "SELECT ID, SUBJECT, SUBMITDATETIME, 2.5, 3000000000, '42', ' 7 ', 'x', NULL, CAST(ID AS VARCHAR(10)) AS IDTEXT, "
        "'', '\u00E9t\u00E9' FROM VLDISCUSSIONS ORDER BY 1");
    const ResultSet whole = db->run(sql);
    std::vector<std::vector<QString>> inPlace;
    db->forEachRow(sql, {}, [&](const RowView& row) {
        // Each field is written down as null flag, integer, text and timestamp in one string. The
        // fallback -9 occurs nowhere in the data, so it marks a field that does not read as an
        // integer. The strings are owned copies and stay valid after the visit.
        std::vector<QString> reads;
        for (int c = 0; c < row.columnCount(); ++c) {
            const QString text = row.text(c);
            reads.push_back(QStringLiteral("%1|%2|%3|%4")
                                .arg(row.isNull(c))
                                .arg(row.integer(c, -9))
                                .arg(text.isNull() ? QStringLiteral("<null>") : text)
                                .arg(row.timestamp(c).toString(Qt::ISODate)));
            // readsAs tells the field's own text from any other, a NULL from the empty text.
            EXPECT_TRUE(row.readsAs(c, text)) << "column " << c;
            EXPECT_FALSE(row.readsAs(c, text + u'~')) << "column " << c;
            // A null QString stands for NULL and matches nothing else, while the empty text
            // matches only a field that is empty but not NULL.
            EXPECT_EQ(row.readsAs(c, QString()), text.isNull()) << "column " << c;
            EXPECT_EQ(row.readsAs(c, QStringLiteral("")), !text.isNull() && text.isEmpty()) << "column " << c;
        }
        inPlace.push_back(std::move(reads));
    });
    ASSERT_EQ(qsizetype(inPlace.size()), whole.rowCount());
    for (qsizetype r = 0; r < whole.rowCount(); ++r) {
        const ResultSetRow row(whole, r);
        for (int c = 0; c < whole.columnCount(); ++c)
            EXPECT_EQ(inPlace[size_t(r)][size_t(c)], QStringLiteral("%1|%2|%3|%4")
                                                         .arg(row.isNull(c))
                                                         .arg(row.integer(c, -9))
                                                         .arg(row.text(c).isNull() ? QStringLiteral("<null>") : row.text(c))
                                                         .arg(row.timestamp(c).toString(Qt::ISODate)))
                << "row " << r << " column " << c;
    }
    // Fixed expectations besides the comparison, which would also hold if both readers were wrong
    // together. The timestamp is not NULL and not an integer, and it reads as text with
    // milliseconds; the NULL subject gives its flag, the fallback and no text.
    EXPECT_EQ(inPlace[0][2], QStringLiteral("0|-9|2004-03-01T14:05:09.000Z|2004-03-01T14:05:09Z"));
    EXPECT_EQ(inPlace[1][1], QStringLiteral("1|-9|<null>|"));
    // A statement the engine refuses fails as run() does, and the database stays usable.
    EXPECT_EQ(errorNumber([&] { db->forEachRow(QStringLiteral("SELECT NOSUCH FROM VLDISCUSSIONS"), {}, [](const RowView&) {}); }),
              errorNumber([&] { db->run(QStringLiteral("SELECT NOSUCH FROM VLDISCUSSIONS")); }));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM VLDISCUSSIONS")), QVariant(2));
    // A visitor that throws ends the read; the same statement runs whole again afterwards.
    EXPECT_THROW(db->forEachRow(sql, {}, [](const RowView&) { throw std::runtime_error("stop"); }), std::runtime_error);
    int rows = 0;
    db->forEachRow(sql, {}, [&](const RowView&) { ++rows; });
    EXPECT_EQ(rows, 2);
}

TEST_P(DatabaseTest, LargeResultsComeBackWholeAndInOrder) {
    // 90,000 rows of three values: more than a few blocks of the storage a read grows by.
    constexpr int kUsers = 300;
    constexpr int kFirstId = 1001;
    {
        Transaction transaction(*db);
        for (int id = kFirstId; id < kFirstId + kUsers; ++id)
            addUser(id, QStringLiteral("u%1").arg(id));
        transaction.commit();
    }
    const QString pairs = QStringLiteral(
        "SELECT a.ID, b.ID, a.LOGINNAME FROM VLUSERS a, VLUSERS b WHERE a.ID >= ? AND b.ID >= ? ORDER BY a.ID, b.ID");
    // Shared by both result forms, with functions that turn their different value types into plain
    // ones. ASSERT macros return from the enclosing function, so here they leave only the lambda,
    // which must therefore return nothing.
    const auto expectPairs = [&](const auto& rows, auto number, auto text) {
        ASSERT_EQ(rows.rowCount(), qsizetype(kUsers) * kUsers);
        for (qsizetype r = 0; r < rows.rowCount(); ++r) {
            // The rows are sorted by the pair, so the row number gives both ids. For example, row
            // 301 has 301 / 300 = 1 and 301 % 300 = 1, hence 1002 and 1002. A lost, repeated or
            // misplaced row shows at once.
            const int a = kFirstId + int(r / kUsers), b = kFirstId + int(r % kUsers);
            ASSERT_EQ(number(rows.at(r, 0)), a) << r;
            ASSERT_EQ(number(rows.at(r, 1)), b) << r;
            ASSERT_EQ(text(rows.at(r, 2)), QStringLiteral("u%1").arg(a)) << r;
        }
    };
    const std::vector<QVariant> from = {kFirstId, kFirstId};
    // Twice each: the second read is reserved for the rows of the first.
    for (int read = 0; read < 2; ++read) {
        expectPairs(db->run(pairs, from), [](const QVariant& v) { return v.toInt(); },
                    [](const QVariant& v) { return v.toString(); });
        expectPairs(db->runForAutomation(pairs, from), [](const com::Variant& v) { return v.toLong(); },
                    [](const com::Variant& v) { return v.toString(); });
    }
}

TEST_P(DatabaseTest, TextsSortByCodePointOnBothEngines) {
    int id = 0;
    for (const char* name : {"beta", "Root", "x", "Alpha"})
        addUser(++id, QString::fromLatin1(name));
    const ResultSet rows = db->run(QStringLiteral("SELECT LOGINNAME FROM VLUSERS ORDER BY LOGINNAME"));
    QStringList names;
    for (qsizetype r = 0; r < rows.rowCount(); ++r)
        names.append(rows.at(r, 0).toString());
    // Capitals come before small letters because their code points are lower. A language-aware
    // collation would put "beta" before "Root" and make the engines disagree.
    EXPECT_EQ(names, QStringList({"Alpha", "Root", "beta", "x"}));
}

TEST_P(DatabaseTest, RecordsetsMoveAndRefuseWhatTheyCannotDo) {
    addUser(1, QStringLiteral("ann"));
    addUser(2, QStringLiteral("bob"));
    auto rs = Recordset::open(db, QStringLiteral("SELECT ID, LOGINNAME AS UserName FROM VLUSERS ORDER BY ID"), false);
    EXPECT_FALSE(rs->bof());
    EXPECT_EQ(rs->recordCount(), 2);
    // Fields are found by the alias of the query, whatever its case.
    EXPECT_EQ(rs->value(u"username"), QVariant(QStringLiteral("ann")));
    EXPECT_EQ(rs->value(0), QVariant(1));
    EXPECT_EQ(errorNumber([&] { rs->value(u"nosuch"); }), dberr::ItemNotFound);
    // Positions count from 0, so with two fields 2 is the first that does not exist.
    EXPECT_EQ(errorNumber([&] { rs->value(2); }), dberr::ItemNotFound);
    EXPECT_EQ(errorNumber([&] { rs->setValue(1, QStringLiteral("x")); }), dberr::NotUpdatable);
    rs->moveNext();
    rs->moveNext();
    // From the first of two rows, the second move goes past the end, which is allowed. A further
    // move, or reading a value there, raises NoCurrentRow.
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(errorNumber([&] { rs->moveNext(); }), dberr::NoCurrentRow);
    EXPECT_EQ(errorNumber([&] { rs->value(0); }), dberr::NoCurrentRow);
    rs->moveFirst();
    // Reads from the current row to the end and leaves the recordset there, so moveFirst is needed
    // before it to get both rows.
    const Recordset::Rows rows = rs->getRows();
    EXPECT_EQ(rows.columns, 2);
    EXPECT_EQ(rows.rows, 2);
    EXPECT_EQ(rows.at(1, 1), QVariant(QStringLiteral("bob")));
    EXPECT_TRUE(rs->eof());

    auto empty = Recordset::open(db, QStringLiteral("SELECT * FROM VLUSERS WHERE 1=2"), true);
    EXPECT_TRUE(empty->bof() && empty->eof());
    // A query without rows still describes its columns. Code that opens with "1=2" only to add
    // rows depends on this.
    EXPECT_EQ(empty->fieldCount(), int(schema::findTable(u"VLUSERS")->columns.size()));
    EXPECT_EQ(errorNumber([&] { empty->moveFirst(); }), dberr::NoCurrentRow);
}

TEST_P(DatabaseTest, UpdatableRecordsetsStoreNewAndChangedRows) {
    auto rs = Recordset::open(db, QStringLiteral("Select * from ") + M + "VLUSERS where 1=2", true);
    ASSERT_TRUE(rs->isUpdatable());
    rs->addNew();
    EXPECT_EQ(rs->value(u"ACTIVE"), QVariant(1));  // the column default
    // A text that reads as a number is accepted for a numeric column. One that does not is refused
    // by setValue itself, and the row being edited stays as it was, so the update below still
    // succeeds.
    rs->setValue(u"ID", QStringLiteral("7"));
    rs->setValue(u"LOGINNAME", QStringLiteral("it's|'"));
    EXPECT_EQ(errorNumber([&] { rs->setValue(u"GROUPID", QStringLiteral("no number")); }), dberr::ValueNotStorable);
    rs->update();
    rs->setValue(u"FULLNAME", QStringLiteral("Ann"));  // stored again, by key
    rs->addNew();                                     // stores the pending change first
    rs->setValue(u"ID", 8);
    rs->update();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT FULLNAME FROM VLUSERS WHERE ID = 7")), QVariant(QStringLiteral("Ann")));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT LOGINNAME FROM VLUSERS WHERE ID = 7")), QVariant(QStringLiteral("it's|'")));
    // Two rows, not three: the later change of FULLNAME was stored as an update of row 7, although
    // that row began as a new one.
    EXPECT_EQ(count(QStringLiteral("VLUSERS")), 2);

    // A select of columns from one table is written back through its hidden key; moving off a
    // changed row stores it.
    auto names = Recordset::open(db, QStringLiteral("SELECT LOGINNAME FROM VlUsers ORDER BY ID"), true);
    // The key fetched for writing back is not counted among the fields, so callers see only the
    // column they asked for.
    EXPECT_EQ(names->fieldCount(), 1);
    names->setValue(0, QStringLiteral("first"));
    names->moveNext();
    names->setValue(0, QStringLiteral("second"));
    // Moving to the first row stores the pending change just as moveNext does; no update() is
    // called for either row.
    names->moveFirst();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT LOGINNAME FROM VLUSERS WHERE ID = 8")), QVariant(QStringLiteral("second")));

    // F.* over a join writes to F.
    auto joined = Recordset::open(
        db, QStringLiteral("SELECT U.* FROM VLUSERS U, VLKEYS K WHERE K.KEYCLASS = 'User' AND U.ID = 7"), true);
    // Only the table whose columns were selected is written to. VLKEYS takes part in the join and
    // stays untouched.
    EXPECT_EQ(joined->baseTable(), QStringLiteral("VLUSERS"));
    joined->setValue(u"EMAILADDRESS", QStringLiteral("ann@example.org"));
    joined->update();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT EMAILADDRESS FROM VLUSERS WHERE ID = 7")), QVariant(QStringLiteral("ann@example.org")));

    // A refused store raises and drops the pending row, so that callers passing over the
    // failure are not stuck on it.
    rs->addNew();
    rs->setValue(u"ID", 7);
    EXPECT_EQ(errorNumber([&] { rs->update(); }), dberr::Integrity);
    EXPECT_FALSE(rs->editPending());
    EXPECT_EQ(count(QStringLiteral("VLUSERS")), 2);
}

TEST_P(DatabaseTest, AnAppendOnlyRecordsetStoresEveryRowAndHoldsOne) {
    auto rs = Recordset::open(db, QStringLiteral("Select * from ") + M + "VLUSERS where 1=2", true);
    // From here on a stored row makes room for the next one, so the count stays at 1 however many
    // rows are added. Memory then does not grow with the number of rows written.
    rs->setAppendOnly(true);
    for (int id = 7; id <= 9; ++id) {
        rs->addNew();
        rs->setValue(u"ID", id);
        rs->setValue(u"LOGINNAME", QStringLiteral("user %1").arg(id));
        rs->update();
        EXPECT_EQ(rs->recordCount(), 1);
        EXPECT_EQ(rs->value(u"ACTIVE"), QVariant(1));  // the default AddNew gave, not read back
    }
    rs->setValue(u"FULLNAME", QStringLiteral("Ann"));  // the stored row changed again, by key
    // Stores the pending FULLNAME of row 9 before it starts the new row, which is why that name is
    // found below although no update() was called for it.
    rs->addNew();
    rs->setValue(u"ID", 7);
    EXPECT_EQ(errorNumber([&] { rs->update(); }), dberr::Integrity);
    EXPECT_FALSE(rs->editPending());
    EXPECT_EQ(count(QStringLiteral("VLUSERS")), 3);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT LOGINNAME FROM VLUSERS WHERE ID = 8")), QVariant(QStringLiteral("user 8")));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT FULLNAME FROM VLUSERS WHERE ID = 9")), QVariant(QStringLiteral("Ann")));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT ACTIVE FROM VLUSERS WHERE ID = 9")), QVariant(1));
}

TEST_P(DatabaseTest, TheDatabaseAssignsRelationshipIds) {
    auto rs = Recordset::open(db, QStringLiteral("SELECT * FROM VLTORELATIONSHIPS WHERE 1=2"), true);
    for (int i = 0; i < 2; ++i) {
        rs->addNew();
        rs->setValue(u"REQUIREMENTID", 10 + i);
        rs->setValue(u"TOID", 20);
        rs->update();
        // The key was not set by the caller. It must be known right after the store, because a
        // later change of the row is written back by it.
        EXPECT_EQ(rs->value(u"ID"), QVariant(i + 1));
    }
    db->run(QStringLiteral("INSERT INTO VLTORELATIONSHIPS (REQUIREMENTID, TOID, TYPE) VALUES (1, 2, 1)"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT MAX(ID) FROM VLTORELATIONSHIPS")), QVariant(3));
}

TEST_P(DatabaseTest, NamedStatementsBindByTheirDescriptors) {
    NamedStatements statements;
    // Each parameter takes its kind from a descriptor, which is either a number or a text with a
    // second part. That second part does not cut the value: 70000 characters are stored whole
    // below.
    statements.prepare(*db, QStringLiteral("OverflowTextInsert"),
                       QStringLiteral("INSERT INTO ") + M + "VlOverflowText (OVERFLOWID, OVERFLOWTEXT) Values (?,?)",
                       {parameterKindFromDescriptor(3), parameterKindFromDescriptor(QStringLiteral("12;64000"))});
    EXPECT_TRUE(statements.contains(QStringLiteral("OverflowTextInsert")));
    const QVariantList values = {QStringLiteral("5"), QString(70000, QLatin1Char('x'))};
    // Returns the number of rows affected. The text "5" is converted to the kind of its parameter
    // before it is bound.
    EXPECT_EQ(statements.execute(*db, QStringLiteral("OverflowTextInsert"), std::span(values.begin(), values.size())), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT LENGTH(OVERFLOWTEXT) FROM VLOVERFLOWTEXT WHERE OVERFLOWID = 5")), QVariant(70000));
    const QVariantList bad = {QStringLiteral("five"), QStringLiteral("x")};
    // The value is checked against its parameter's kind before it goes to the engine, so "five"
    // raises Conversion on both engines alike.
    EXPECT_EQ(errorNumber([&] { statements.execute(*db, QStringLiteral("OverflowTextInsert"), std::span(bad.begin(), bad.size())); }),
              dberr::Conversion);
    EXPECT_TRUE(statements.release(QStringLiteral("OverflowTextInsert")));
    EXPECT_FALSE(statements.contains(QStringLiteral("OverflowTextInsert")));

    const QVariantList discussion = {3, 0, QStringLiteral("Subject"), QStringLiteral("Text"), 1,
                                     QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)), 2, 1, 0, true, 3};
    // Nothing was prepared under this name on this object, so "20" has to be known to
    // NamedStatements beforehand. Its values include a bool, which is stored as 1, and a time
    // without a zone, which keeps its clock time and reads back as UTC.
    statements.execute(*db, QStringLiteral("20"), std::span(discussion.begin(), discussion.size()));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT HASRESPONSES FROM VLDISCUSSIONS WHERE ID = 3")), QVariant(1));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT SUBMITDATETIME FROM VLDISCUSSIONS WHERE ID = 3")),
              QVariant(QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC)));
}

TEST_P(DatabaseTest, DatabasesThatCannotBeOpenedSaySo) {
    // Settings for a further database, so spoiling them does not touch the one the fixture holds
    // open. In the default mode, Existing, a missing SQLite file must be an error and not be
    // created.
    ConnectionSettings missing = databases.newSettings(GetParam());
    if (GetParam() == Engine::SQLite) {
        missing.databasePath += QStringLiteral(".missing");
    } else {
        missing.port = 1;  // nothing listens there
    }
    try {
        Database::open(missing);
        // Reached only when open returns; without it a successful open would pass the test
        // unnoticed.
        ADD_FAILURE();
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), dberr::Unspecified);
        // The message may name the database, but it must not carry the password entry of the
        // connection text.
        EXPECT_FALSE(e.description().contains(QStringLiteral("PWD")));
    }
    if (GetParam() == Engine::SQLite) {
        ConnectionSettings corrupt = databases.newSettings(Engine::SQLite);
        QFile file(corrupt.databasePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // SQLite does not look into a file when it merely opens it, so a file that is no database
        // would be noticed only at the first statement. open has to find this out itself and fail
        // at once.
        file.write(QByteArray(8192, 'x'));
        file.close();
        EXPECT_EQ(errorNumber([&] { Database::open(corrupt); }), dberr::Unspecified);
    }
}

// Runs every test above once for each engine, with the engine's label in the test name. An engine
// added to the list has to be handled wherever a test branches on GetParam().
INSTANTIATE_TEST_SUITE_P(Engines, DatabaseTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
