// The table copier and the move's procedures between two project databases of one engine:
// keys from the destination's key table, the remap tables, long texts and their overflow rows,
// view properties, packages, and failures injected into the data services.
#include "clssc.h"
#include "modprojectmove.h"

#include "repository/database/database.h"
#include "repository/database/errors.h"
#include "repository/dataservices/faultswitches.h"
#include "repository/project/projectfile.h"
#include "repository/testing/printers.h"
#include "repository/testing/testdatabases.h"

#include "win/localesettings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace datatransport {
namespace {

using repository::Database;
using repository::Engine;
namespace move = modProjectMove;

// Each row becomes one text, its fields joined by "|" and Null shown as "<null>".
QStringList rowsOf(Database& db, const QString& sql) { return repository::testing::rowTexts(db, sql); }

// Selects all columns in the order of the table, so a change to the schema changes the expected
// texts. Table and order are put into the SQL as they are. Without a unique order column, rows of
// equal value may come in either order.
QStringList dump(Database& db, const QString& table, const QString& order) {
    return rowsOf(db, QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, order));
}

// The steps build on each other: positions and counts further down depend on every add and remove
// before them.
TEST(VlDataTransportWizKeys, KeyMapsKeepOrderRefuseDuplicatesAndAnswerZero) {
    MoveContext context;
    clsSC copier(context);
    clsKeys map;
    // Only the lookup text has to be unique. Two old keys may share the new key 40, which matters
    // for the reverse lookup below.
    map.add(12, 40, QStringLiteral("12"));
    map.add(13, 40, QStringLiteral("13"));
    // An entry with an empty text can be reached by its position or its new key, but not by the
    // text "7".
    map.add(7, 41, QString());
    EXPECT_EQ(map.count(), 3);
    try {
        map.add(12, 99, QStringLiteral("12"));
        FAIL() << "a duplicate key was accepted";
    } catch (const com::Error& e) {
        // 457 is the Visual Basic run-time number for a key that a collection already holds.
        EXPECT_EQ(e.number(), 457);
    }
    // Positions start at 1, so 0 and 9 below lie outside the three entries and give an empty
    // result instead of an error.
    EXPECT_EQ(map.item(com::Variant(1))->oldKey(), 12);
    EXPECT_EQ(map.item(com::Variant(QStringLiteral("13")))->newKey(), 40);
    EXPECT_FALSE(map.item(com::Variant(QStringLiteral("7"))));
    EXPECT_FALSE(map.item(com::Variant(9)));
    EXPECT_FALSE(map.item(com::Variant(0)));
    // An index that is no position or text is a failure, not an absence.
    for (const com::Variant& index : {com::Variant(com::Ptr<com::Dispatchable>(map.item(com::Variant(1)))), com::Variant::null()}) {
        try {
            map.item(index);
            FAIL() << "a failure was answered as no mapping";
        } catch (const com::Error& e) {
            // 13 is the run-time number for a type mismatch. An object and a Null as index both
            // have to end here, so that a wrong call is not taken for a missing pair.
            EXPECT_EQ(e.number(), 13);
            EXPECT_EQ(e.description(), QStringLiteral("The key map cannot be read by the index given (Type mismatch)."));
        }
    }
    // A lookup text has to match as a whole: "12a" is not read as 12. Whatever has no pair answers
    // 0, the empty text included, although an entry was added with one.
    for (const auto& [text, key] : std::vector<std::pair<QString, int32_t>>{
             {QStringLiteral("12"), 40}, {QStringLiteral("12a"), 0}, {QString(), 0}, {QStringLiteral("0"), 0}, {QStringLiteral("99"), 0}})
        EXPECT_EQ(copier.GetNewKey(map, text), key) << text.toStdString();
    EXPECT_EQ(copier.GetOldKey(map, QStringLiteral("40")), 12);  // the first of two
    // The reverse lookup goes by the new key, so it also finds the entry that has no text.
    EXPECT_EQ(copier.GetOldKey(map, QStringLiteral("41")), 7);
    EXPECT_EQ(copier.GetOldKey(map, QStringLiteral("x")), 0);
    // Removes the entry 12, so 13 becomes the first one that holds the new key 40.
    map.remove(com::Variant(1));
    EXPECT_EQ(copier.GetOldKey(map, QStringLiteral("40")), 13);
    int32_t walked = 0;
    map.forEach([&](const clsKeyMap& m) { walked = walked * 100 + m.oldKey(); });
    // The walk appends two digits per entry: 13 first, then 13 * 100 + 7 = 1307. The digits
    // therefore prove the order as well as the content.
    EXPECT_EQ(walked, 1307);
    // The removed text is free again.
    EXPECT_EQ(copier.GetNewKey(map, QStringLiteral("12")), 0);
    // Added again, 12 goes to the end of the map with another new key; the entries are now 13, 7
    // and 12.
    map.add(12, 50, QStringLiteral("12"));
    EXPECT_EQ(copier.GetNewKey(map, QStringLiteral("12")), 50);
    EXPECT_EQ(copier.GetNewKey(map, QStringLiteral("13")), 40);
    // A text that is no number's own decimal text is a key of its own, found without case.
    map.add(21, 60, QStringLiteral("012"));
    map.add(22, 61, QStringLiteral("Ab"));
    // "012" and "12" are different texts, although both would read as the number 12.
    EXPECT_EQ(copier.GetNewKey(map, QStringLiteral("012")), 60);
    EXPECT_EQ(copier.GetNewKey(map, QStringLiteral("12")), 50);
    EXPECT_EQ(map.item(com::Variant(QStringLiteral("aB")))->newKey(), 61);
    try {
        map.add(23, 62, QStringLiteral("AB"));
        FAIL() << "a duplicate key in another case was accepted";
    } catch (const com::Error& e) {
        // Lookup ignores case, so the duplicate check has to do so too: "AB" collides with "Ab".
        EXPECT_EQ(e.number(), 457);
    }
    // Removing a mapping keeps the later ones under their keys; truncating forgets them.
    map.remove(com::Variant(QStringLiteral("012")));
    EXPECT_EQ(map.item(com::Variant(QStringLiteral("ab")))->newKey(), 61);
    // Without "012" the map holds 13, 7, 12 and 22. The last position is thus 4, and it still
    // leads to the right entry after the removal in the middle.
    EXPECT_EQ(map.item(com::Variant(map.count()))->oldKey(), 22);
    EXPECT_EQ(copier.GetNewKey(map, QStringLiteral("012")), 0);
    // Cuts the map back to its first three entries. The dropped one must vanish from every lookup,
    // by text and by new key, while "12" before it still answers 50.
    map.truncate(map.count() - 1);
    EXPECT_FALSE(map.item(com::Variant(QStringLiteral("ab"))));
    EXPECT_EQ(copier.GetNewKey(map, QStringLiteral("12")), 50);
    EXPECT_EQ(copier.GetOldKey(map, QStringLiteral("61")), 0);
}

// Gives each test an own source and destination of the same engine and a MoveContext that joins
// them. Tests put rows into the source by SQL, copy them through move::AddTable and read the
// destination by SQL. Key maps and reports stay in the context, so successive copies in one test
// build on each other.
class VlDataTransportWiz : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        source = databases.newDatabase(GetParam());
        destination = databases.newDatabase(GetParam());
        repository::ProjectFileInfo info;
        info.path = folder.filePath(QStringLiteral("Dest.vls"));
        info.name = QStringLiteral("Dest");
        info.database = databases.newSettings(GetParam());
        // The project file has to describe the very database the tests look at, so the settings
        // are taken from the destination object.
        info.database = destination->settings();
        repository::writeProjectFiles(info);
        context.destProjectFile = repository::ProjectFile::open(info.path);
        context.destLinkFile = repository::ProjectFile::open(info.linkFilePath);
        // The data services work on the same Database objects that the tests query directly.
        context.sourceData = com::makeObject<repository::DataServices>(source);
        context.destData = com::makeObject<repository::DataServices>(destination);
        // The schema comes with its seed: one key row per class and one settings row.
        destination->run(QStringLiteral("UPDATE VLKEYS SET LASTKEY = ?"), {kLastKey});
        // The limits are only stored here. They reach the context when a test calls
        // move::GetOverflowLimits, which the tests on cut texts do before they copy.
        for (Database* db : {source.get(), destination.get()})
            db->run(QStringLiteral("UPDATE VLVELTRA SET REQUIREMENTTEXTSIZE = ?, VERSIONREASONSIZE = ?, FIELDVALUESIZE = ?"),
                    {kLimit, kLimit, kLimit});
    }

    // The text in where is appended after the table name as it stands, so it can just as well be
    // an ORDER BY clause.
    void copy(const QString& table, const QString& where = QString()) {
        move::AddTable(context, move::markedTable(table),
                       QStringLiteral("SELECT * FROM ") + move::markedTable(table) + (where.isEmpty() ? QString() : u' ' + where));
    }
    // The last key given out for a class. With the start value 100, a result of 102 means that two
    // keys were drawn.
    int lastKey(const QString& keyClass) {
        return destination->scalar(QStringLiteral("SELECT LASTKEY FROM VLKEYS WHERE KEYCLASS = ?"), {keyClass}).toInt();
    }
    QVariant destValue(const QString& sql, std::initializer_list<QVariant> parameters = {}) {
        return destination->scalar(sql, parameters);
    }
    // Copies users and groups, the project 5 and a requirement type 3.
    void copyProjectBasics() {
        // Each class starts at 101, so afterwards the pairs are: groups 1 to 101 and 2 to 102,
        // users 10 to 101 and 11 to 102, and project 5, type 3 and field 4 to 101 each. It can run
        // only once per context, since recorded old keys are refused.
        source->run(QStringLiteral("INSERT INTO VLUSERGROUPS (ID, NAME) VALUES (1, 'Admins'), (2, 'Readers')"));
        // Group 9 does not exist, so bob shows what becomes of a foreign key without a pair.
        source->run(QStringLiteral("INSERT INTO VLUSERS (ID, LOGINNAME, GROUPID) VALUES (10, 'ann', 1), (11, 'bob', 9)"));
        source->run(QStringLiteral("INSERT INTO VLPROJECTS (ID, VLGUID, NAME, AUTHORID, VERSIONUSERID) "
                                   "VALUES (5, '{AAAA}', 'Moved', 10, 11)"));
        source->run(QStringLiteral("INSERT INTO VLREQUIREMENTTYPES (ID, NAME) VALUES (3, 'Feature')"));
        source->run(QStringLiteral("INSERT INTO VLUSERDEFINEDFIELDS (ID, LABEL) VALUES (4, 'Priority')"));
        // The order matters: users look up groups, and projects look up users.
        for (const char* table : {"VLUSERGROUPS", "VLUSERS", "VLPROJECTS", "VLREQUIREMENTTYPES", "VLUSERDEFINEDFIELDS"})
            copy(QString::fromLatin1(table));
    }
    // Checks moveFailed only; the reports are merely printed when it fails. A move that reported
    // something but went on passes this check.
    void expectNoReport() { EXPECT_FALSE(context.moveFailed) << context.reports.join(u'\n').toStdString(); }

    // The start value differs from all the small source keys, so a key that was not replaced shows
    // up in the result.
    static constexpr int32_t kLastKey = 100;
    static constexpr int32_t kLimit = 10;

    repository::testing::TestDatabases databases;
    std::shared_ptr<Database> source, destination;
    QTemporaryDir temporary;
    // Initialised from temporary, which therefore has to be declared before it.
    QDir folder{temporary.path()};
    MoveContext context;
};

TEST_P(VlDataTransportWiz, KeysComeFromTheDestinationKeyTableAndForeignKeysFollow) {
    copyProjectBasics();
    copy(QStringLiteral("VLDOCUMENTS"));  // a table without rows for the project
    expectNoReport();
    // Two groups draw two keys. The class Document stays at its start value, because a copy
    // without rows must not use up a key.
    EXPECT_EQ(lastKey(QStringLiteral("Group")), kLastKey + 2);
    EXPECT_EQ(lastKey(QStringLiteral("Document")), kLastKey);
    EXPECT_EQ(dump(*destination, QStringLiteral("VLUSERGROUPS"), QStringLiteral("ID")),
              (QStringList{QStringLiteral("101|Admins|<null>"), QStringLiteral("102|Readers|<null>")}));
    // A user's group that was not copied becomes 0.
    EXPECT_EQ(dump(*destination, QStringLiteral("VLUSERS"), QStringLiteral("ID")).join(u'\n'),
              QStringLiteral("101|<null>|ann|<null>|1|<null>|<null>|101\n102|<null>|bob|<null>|1|<null>|<null>|0"));
    // Position 1 is the user copied first.
    EXPECT_EQ(context.keyMaps.UserKeyMap.item(com::Variant(1))->oldKey(), 10);
    // Packs both columns into one number: author 101 and version user 102 give 101 * 1000 + 102 =
    // 101102.
    EXPECT_EQ(destValue(QStringLiteral("SELECT AUTHORID * 1000 + VERSIONUSERID FROM VLPROJECTS WHERE ID = 101")).toInt(), 101102);
    EXPECT_EQ(context.destProjectFile->keyValue(QStringLiteral("Project"), QStringLiteral("Key")), QStringLiteral("101"));

    // These rows are copied in a second step and still find their pairs, because the maps live in
    // the context and not in a single copy.
    source->run(QStringLiteral("INSERT INTO VLPROJECTUSERS (PROJECTID, USERGROUPID) VALUES (5, 2)"));
    source->run(QStringLiteral("INSERT INTO VLREQUIREMENTTYPEFIELDS (REQUIREMENTTYPEID, USERDEFINEDFIELDID) VALUES (3, 4)"));
    source->run(QStringLiteral("INSERT INTO VLUSERDEFINEDLISTITEMS (ITEMID, FIELDID, ITEMTEXT) VALUES (8, 4, 'High')"));
    source->run(QStringLiteral("INSERT INTO VLDOCUMENTTYPES (ID, NAME, DEFAULTREQUIREMENTTYPE) VALUES (6, 'Spec', 3), (7, 'Memo', 0)"));
    for (const char* table : {"VLPROJECTUSERS", "VLREQUIREMENTTYPEFIELDS", "VLUSERDEFINEDLISTITEMS", "VLDOCUMENTTYPES"})
        copy(QString::fromLatin1(table));
    expectNoReport();
    EXPECT_EQ(dump(*destination, QStringLiteral("VLPROJECTUSERS"), QStringLiteral("PROJECTID")).join(u'\n'),
              QStringLiteral("101|102|<null>"));
    EXPECT_EQ(dump(*destination, QStringLiteral("VLREQUIREMENTTYPEFIELDS"), QStringLiteral("REQUIREMENTTYPEID")).join(u'\n'),
              QStringLiteral("101|101"));
    EXPECT_EQ(destValue(QStringLiteral("SELECT FIELDID FROM VLUSERDEFINEDLISTITEMS WHERE ITEMID = 101")).toInt(), 101);
    // Type 6 has the default 3, which becomes 101, and type 7 has 0, which stays 0. The sum is 101
    // only if both are right.
    EXPECT_EQ(destValue(QStringLiteral("SELECT SUM(DEFAULTREQUIREMENTTYPE) FROM VLDOCUMENTTYPES")).toInt(), 101);

    // A foreign key that names no row (Null) stays Null.
    source->run(QStringLiteral("INSERT INTO VLUSERS (ID, LOGINNAME, GROUPID) VALUES (12, 'cy', NULL)"));
    // Restricted to the new user, as 10 and 11 are recorded already and would stop the copy.
    copy(QStringLiteral("VLUSERS"), QStringLiteral("WHERE ID = 12"));
    expectNoReport();
    EXPECT_TRUE(destValue(QStringLiteral("SELECT GROUPID FROM VLUSERS WHERE LOGINNAME = 'cy'")).isNull());

    // A row whose old key is recorded already stops the move with 457, reported once with the
    // table and the row, and stores nothing.
    const QStringList before = dump(*destination, QStringLiteral("VLUSERGROUPS"), QStringLiteral("ID"));
    copy(QStringLiteral("VLUSERGROUPS"), QStringLiteral("WHERE ID = 1"));
    EXPECT_TRUE(context.moveFailed);
    // An assertion that ends the test, because the next lines read the first report.
    ASSERT_EQ(context.reports.size(), 1);
    EXPECT_TRUE(context.reports[0].contains(QStringLiteral("VLUSERGROUPS, ID = 1"), Qt::CaseInsensitive)) << context.reports[0].toStdString();
    EXPECT_TRUE(context.reports[0].contains(QStringLiteral("457"))) << context.reports[0].toStdString();
    EXPECT_EQ(dump(*destination, QStringLiteral("VLUSERGROUPS"), QStringLiteral("ID")), before);

    // A row without its own key cannot be given a new one: the run time's 94 reaches the caller.
    clsSC copier(context);
    com::Variant status;
    // The condition 1=2 selects no rows but still delivers the columns. The row added below exists
    // only in memory, with ID Null, and is never stored.
    RecordsetRef row = context.destData->openRecordset(QStringLiteral("SELECT * FROM VLUSERGROUPS WHERE 1=2"), 2, 3, 0, status, 0);
    row->addNew();
    // vlUserGroups does not use its second argument, so an empty reference will do.
    RecordsetRef none;
    try {
        copier.vlUserGroups(row, none);
        FAIL() << "a Null key was converted";
    } catch (const com::Error& e) {
        // 94 is the run-time number for an invalid use of Null.
        EXPECT_EQ(e.number(), 94);
    }
    // Still the two groups from the start: neither the refused duplicate nor the row without a key
    // left a pair behind.
    EXPECT_EQ(context.keyMaps.GroupKeyMap.count(), 2);
}

// Every link, permission and history table: each key through its map, an unmapped one to 0,
// a Null one left Null, other columns as copied.
TEST_P(VlDataTransportWiz, EveryRemapTableFollowsItsKeyMaps) {
    // The maps are filled by hand, so each link table can be tested without copying the tables it
    // depends on. Every new key is the old one plus 200, as in 5 to 205 or 91 to 291; a column
    // that went through the wrong map or through none is thus easy to spot.
    KeyMaps& maps = context.keyMaps;
    for (const auto& [map, oldKey, newKey] : std::vector<std::tuple<clsKeys*, int32_t, int32_t>>{
             {&maps.GroupKeyMap, 1, 201}, {&maps.UserKeyMap, 10, 210}, {&maps.ProjectKeyMap, 5, 205}, {&maps.ReqTypeKeyMap, 3, 203},
             {&maps.FieldKeyMap, 4, 204}, {&maps.ListItemKeyMap, 8, 208}, {&maps.DocTypeKeyMap, 6, 206}, {&maps.DocumentKeyMap, 30, 230},
             {&maps.RequirementKeyMap, 20, 220}, {&maps.DiscussionKeyMap, 40, 240}, {&maps.PackageKeyMap, 91, 291},
             {&maps.ViewKeyMap, 70, 270}})
        map->add(oldKey, newKey, QString::number(oldKey));
    // One table to copy. The member values holds the column list and the rows as they follow the
    // table name in an INSERT; columns is the select list for reading back.
    struct Table {
        const char* table;
        const char* values;   // the source rows
        const char* columns;  // read back
        QStringList expected;
    };
    // Some rows name keys without a pair on purpose, such as group 9, type 99, document 31 and
    // user 12; these have to arrive as 0. Columns that are no keys, such as ACCESSRIGHTS, have to
    // arrive unchanged. VLRESOURCES is the one table with a drawn key: its ID 80 becomes 101.
    const std::vector<Table> tables = {
        {"VLPROJECTUSERS", "(PROJECTID, USERGROUPID, ACCESSRIGHTS) VALUES (5, 1, 7), (5, 9, 1)", "PROJECTID, USERGROUPID, ACCESSRIGHTS",
         {"205|0|1", "205|201|7"}},
        {"VLREQUIREMENTTYPESTYLES", "(REQUIREMENTTYPEID) VALUES (3), (99)", "REQUIREMENTTYPEID", {"0", "203"}},
        {"VLREQUIREMENTTYPEUSERS", "(PROJECTID, REQUIREMENTTYPEID, USERGROUPID, ACCESSRIGHTS) VALUES (5, 3, 1, 4)",
         "PROJECTID, REQUIREMENTTYPEID, USERGROUPID, ACCESSRIGHTS", {"205|203|201|4"}},
        {"VLPROJECTREQUIREMENTTYPES", "(PROJECTID, REQUIREMENTTYPEID) VALUES (5, 3)", "PROJECTID, REQUIREMENTTYPEID", {"205|203"}},
        {"VLUSERDEFINEDFIELDUSERS", "(PROJECTID, USERGROUPID, FIELDID, ACCESSRIGHTS) VALUES (5, 1, 4, 2)",
         "PROJECTID, USERGROUPID, FIELDID, ACCESSRIGHTS", {"205|201|204|2"}},
        {"VLUSERDEFINEDLISTITEMUSERS", "(PROJECTID, USERGROUPID, LISTITEMID, ACCESSRIGHTS) VALUES (5, 1, 8, 1)",
         "PROJECTID, USERGROUPID, LISTITEMID, ACCESSRIGHTS", {"205|201|208|1"}},
        {"VLDOCUMENTTYPEUSERS", "(PROJECTID, DOCUMENTTYPEID, USERGROUPID, ACCESSRIGHTS) VALUES (5, 6, 1, 3)",
         "PROJECTID, DOCUMENTTYPEID, USERGROUPID, ACCESSRIGHTS", {"205|206|201|3"}},
        {"VLPROJECTDOCUMENTTYPES", "(PROJECTID, DOCUMENTTYPEID) VALUES (5, 6)", "PROJECTID, DOCUMENTTYPEID", {"205|206"}},
        {"VLPROJECTDOCUMENTS", "(PROJECTID, DOCUMENTID) VALUES (5, 30), (5, 31)", "PROJECTID, DOCUMENTID", {"205|0", "205|230"}},
        {"VLPROJECTREQUIREMENTS", "(PROJECTID, REQUIREMENTID) VALUES (5, 20)", "PROJECTID, REQUIREMENTID", {"205|220"}},
        {"VLUSERDEFINEDLISTVALUES", "(REQUIREMENTID, FIELDID, LISTITEMID) VALUES (20, 4, 8)", "REQUIREMENTID, FIELDID, LISTITEMID",
         {"220|204|208"}},
        {"VLPROJECTDISCUSSIONS", "(PROJECTID, DISCUSSIONID) VALUES (5, 40)", "PROJECTID, DISCUSSIONID", {"205|240"}},
        {"VLDISCUSSIONGROUPS", "(DISCUSSIONID, GROUPID) VALUES (40, 1)", "DISCUSSIONID, GROUPID", {"240|201"}},
        {"VLDISCUSSIONSREAD", "(DISCUSSIONID, USERID) VALUES (40, 10), (40, 12)", "DISCUSSIONID, USERID", {"240|0", "240|210"}},
        {"VLDISCUSSIONREQUIREMENTS", "(DISCUSSIONID, REQUIREMENTID) VALUES (40, 20)", "DISCUSSIONID, REQUIREMENTID", {"240|220"}},
        {"VLPACKAGEELEMENTS", "(PACKAGEID, REQUIREMENTID, DOCUMENTID, VIEWID) VALUES (91, NULL, 31, NULL), (91, 20, NULL, 70)",
         "PACKAGEID, REQUIREMENTID, DOCUMENTID, VIEWID", {"291|<null>|0|<null>", "291|220|<null>|270"}},
        {"VLPACKAGEUSERS", "(PACKAGEID, USERGROUPID, PACKAGEACCESSRIGHTS) VALUES (91, 1, 5)", "PACKAGEID, USERGROUPID, PACKAGEACCESSRIGHTS",
         {"291|201|5"}},
        {"VLRESOURCES", "(ID, NAME, REQUIREMENTID) VALUES (80, 'picture', 20)", "ID, NAME, REQUIREMENTID", {"101|picture|220"}},
        {"VLDOCUMENTHISTORY", "(ID, VERSIONNUMBER, VERSIONUSERID, VERSIONREASON) VALUES (30, '2', 10, 'short'), (31, '1', 12, NULL)",
         "ID, VERSIONNUMBER, VERSIONUSERID, VERSIONREASON, OVERFLOWIND", {"0|1|0|<null>|0", "230|2|210|short|0"}},
        {"VLPROJECTHISTORY", "(ID, VERSIONNUMBER, VERSIONUSERID, VERSIONREASON) VALUES (5, '1', 10, 'first')",
         "ID, VERSIONNUMBER, VERSIONUSERID, VERSIONREASON, OVERFLOWIND", {"205|1|210|first|0"}},
    };
    for (const Table& t : tables) {
        SCOPED_TRACE(t.table);
        const QString table = QString::fromLatin1(t.table);
        source->run(QStringLiteral("INSERT INTO %1 %2").arg(table, QString::fromLatin1(t.values)));
        // The sum covers all classes, so a draw from any of them shows. After the copy it must
        // have changed exactly for those tables that clsSC::drawsKeys names.
        const int keysBefore = destValue(QStringLiteral("SELECT SUM(LASTKEY) FROM VLKEYS")).toInt();
        copy(table);
        expectNoReport();
        EXPECT_EQ(destValue(QStringLiteral("SELECT SUM(LASTKEY) FROM VLKEYS")).toInt() != keysBefore, clsSC::drawsKeys(table));
        // Sorted here: the engines order Null apart.
        QStringList rows = rowsOf(*destination, QStringLiteral("SELECT %1 FROM %2").arg(QString::fromLatin1(t.columns), table));
        QStringList expected = t.expected;
        // Both lists are sorted as text, so the order in which the expected rows are written above
        // does not matter.
        rows.sort();
        expected.sort();
        EXPECT_EQ(rows, expected);
    }
    EXPECT_EQ(lastKey(QStringLiteral("Resource")), kLastKey + 1);
    // Only the tables with keys of their own record pairs.
    EXPECT_EQ(maps.GroupKeyMap.count() + maps.RequirementKeyMap.count() + maps.PackageKeyMap.count(), 3);
}

TEST_P(VlDataTransportWiz, UseProjectKeyOnlyRaisesTheProjectClass) {
    clsSC copier(context);
    destination->run(QStringLiteral("UPDATE VLKEYS SET LASTKEY = 500 WHERE KEYCLASS = 'Project'"));
    // With the last key at 500, the keys 499 and 500 change nothing and 501 raises it. Lowering it
    // would let keys in use be given out again.
    for (const auto& [key, expected] : std::vector<std::pair<int32_t, int>>{{499, 500}, {500, 500}, {501, 501}}) {
        copier.UseProjectKey(key, context.destLinkFile);
        EXPECT_EQ(lastKey(QStringLiteral("Project")), expected) << key;
    }
    expectNoReport();
    // Without a row for the class there is nothing to raise. That has to end in a report and a
    // failed move, not pass in silence.
    destination->run(QStringLiteral("DELETE FROM VLKEYS WHERE KEYCLASS = 'Project'"));
    copier.UseProjectKey(600, context.destLinkFile);
    EXPECT_TRUE(context.moveFailed);
    ASSERT_EQ(context.reports.size(), 1);
    EXPECT_TRUE(context.reports[0].contains(QStringLiteral("UseProjectKey")));
}

TEST_P(VlDataTransportWiz, AProjectKnownAsExternalTakesThePointerKey) {
    // Two external projects share the VLGUID of the project to be moved, and 58 has another one.
    // The key taken is 57, the higher of the two that match.
    destination->run(QStringLiteral("INSERT INTO VLEXTERNALPROJECTS (ID, VLGUID) VALUES (56, '{AAAA}'), (57, '{AAAA}'), (58, '{BBBB}')"));
    copyProjectBasics();
    expectNoReport();
    EXPECT_EQ(destValue(QStringLiteral("SELECT ID FROM VLPROJECTS")).toInt(), 57);
    EXPECT_EQ(context.keyMaps.ProjectKeyMap.item(com::Variant(QStringLiteral("5")))->newKey(), 57);
    EXPECT_EQ(context.destProjectFile->keyValue(QStringLiteral("Project"), QStringLiteral("Key")), QStringLiteral("57"));
    // Taking over an existing key draws none, so the class stays at its start value.
    EXPECT_EQ(lastKey(QStringLiteral("Project")), kLastKey);
}

// Covers the three places where a long text is cut: requirement text, version reason and field
// value. The row keeps the beginning and OVERFLOWIND 1, the overflow table keeps the whole text.
TEST_P(VlDataTransportWiz, LongTextsAreCutAtTheLimitAndKeptWholeInOverflowRows) {
    move::GetOverflowLimits(context);
    // If the limits did not reach the context, every later expectation would fail for the wrong
    // reason, so the test ends here in that case.
    ASSERT_EQ(context.requirementTextLimit, kLimit);
    copyProjectBasics();
    // Exactly ten units still fit and must not be marked; pastLimit with eleven is the shortest
    // text that is cut.
    const QString atLimit(kLimit, u'a');
    const QString pastLimit = atLimit + u'b';
    // Nine units and a character of two: cut before the pair, never inside it.
    const QString wide = QString(kLimit - 1, u'x') + QString::fromUtf16(u"\U0001F600") + QStringLiteral("yz");
    // Line breaks and a control character must come through the overflow table unchanged.
    const QString lineBreaks = QStringLiteral("one\r\ntwo\x1A three and more");
    // The texts go to the requirements 20 to 23, which become 101 to 104 in this order.
    // Requirement 30 follows as 105.
    const QStringList texts{atLimit, pastLimit, wide, lineBreaks};
    // The version numbers run from 1.0' to 1.3'. The apostrophe would break any statement that
    // took the version number into its text without quoting it.
    for (int i = 0; i < texts.size(); ++i)
        source->run(QStringLiteral("INSERT INTO VLREQUIREMENTS (ID, REQUIREMENTTYPEID, VERSIONUSERID, BOOKMARKDOCUMENTID, REQUIREMENTTEXT, "
                                   "VERSIONNUMBER, VERSIONREASON) VALUES (?, 3, 10, 0, ?, ?, ?)"),
                    {20 + i, texts[i], QStringLiteral("1.%1'").arg(i), texts[i]});
    // A requirement marked overflowed in the source takes its whole text from the source's row.
    source->run(QStringLiteral("INSERT INTO VLREQUIREMENTS (ID, REQUIREMENTTYPEID, VERSIONUSERID, BOOKMARKDOCUMENTID, REQUIREMENTTEXT, OVERFLOWIND) "
                               "VALUES (30, 3, 10, 0, 'cut', 1)"));
    // The source's row holds only "cut", while this overflow row has the whole text. Its nine
    // units fit the limit of ten.
    source->run(QStringLiteral("INSERT INTO VLOVERFLOWTEXT (OVERFLOWID, OVERFLOWTEXT) VALUES (30, 'cut short')"));
    // Its history row of the same version: one overflow history row between them.
    source->run(QStringLiteral("INSERT INTO VLREQUIREMENTHISTORY (ID, VERSIONNUMBER, VERSIONUSERID, VERSIONREASON) VALUES (21, '1.1''', 10, ?)"), {pastLimit});
    source->run(QStringLiteral("INSERT INTO VLUSERDEFINEDFIELDVALUES (REQUIREMENTID, FIELDID, FIELDVALUE) VALUES (21, 4, ?), (22, 4, 'short')"),
                {pastLimit});
    // Requirements go first, since history and field values look up their new keys. ORDER BY 1
    // sorts by the first column, which fixes the order in which keys are drawn.
    for (const char* table : {"VLREQUIREMENTS", "VLREQUIREMENTHISTORY", "VLUSERDEFINEDFIELDVALUES"})
        copy(QString::fromLatin1(table), QStringLiteral("ORDER BY 1"));
    expectNoReport();

    // Joins the text and its overflow mark with "#", so one comparison checks both.
    const auto text = [&](int32_t key) {
        return destValue(QStringLiteral("SELECT REQUIREMENTTEXT || '#' || OVERFLOWIND FROM VLREQUIREMENTS WHERE ID = ?"), {key}).toString();
    };
    EXPECT_EQ(text(101), atLimit + QStringLiteral("#0"));
    EXPECT_EQ(text(102), atLimit + QStringLiteral("#1"));
    // The pair would take the tenth and eleventh unit. Cutting at ten would split it, so only the
    // nine units before it stay.
    EXPECT_EQ(text(103), QString(kLimit - 1, u'x') + QStringLiteral("#1"));
    // The whole text comes from the source's overflow row, and as it fits here, the mark goes back
    // to 0.
    EXPECT_EQ(text(105), QStringLiteral("cut short#0"));
    // No rows for 101 and 105, whose texts fit. The rows for the others hold the text as it was
    // before the cut.
    EXPECT_EQ(dump(*destination, QStringLiteral("VLOVERFLOWTEXT"), QStringLiteral("OVERFLOWID")),
              (QStringList{QStringLiteral("102|") + pastLimit, QStringLiteral("103|") + wide, QStringLiteral("104|") + lineBreaks}));
    // Version reasons: the requirement's own and its history row's, one row per version.
    EXPECT_EQ(dump(*destination, QStringLiteral("VLOVERFLOWHISTORY"), QStringLiteral("OVERFLOWID")),
              (QStringList{QStringLiteral("1|102|1.1'|") + pastLimit, QStringLiteral("1|103|1.2'|") + wide,
                           QStringLiteral("1|104|1.3'|") + lineBreaks}));
    // The history row is cut and marked like the requirement, and both share the overflow row for
    // requirement 102, version 1.1'. That is why the list above has one such row and not two.
    EXPECT_EQ(destValue(QStringLiteral("SELECT VERSIONREASON || '#' || OVERFLOWIND FROM VLREQUIREMENTHISTORY")).toString(),
              atLimit + QStringLiteral("#1"));
    // Requirement 21 became 102 and field 4 became 101; these two keys identify the overflow row
    // of a value.
    EXPECT_EQ(dump(*destination, QStringLiteral("VLOVERFLOWVALUES"), QStringLiteral("OVERFLOWREQUIREMENTID")),
              QStringList{QStringLiteral("102|101|") + pastLimit});
    EXPECT_EQ(destValue(QStringLiteral("SELECT FIELDVALUE || '#' || OVERFLOWIND FROM VLUSERDEFINEDFIELDVALUES WHERE REQUIREMENTID = 103"))
                  .toString(),
              QStringLiteral("short#0"));
}

TEST_P(VlDataTransportWiz, AProjectsVersionReasonIsCutByTheBytesOfTheCodePage) {
    win::LocaleSettings locale;
    // The length of the reason is measured in bytes of this code page, so the test sets it instead
    // of relying on the machine's own.
    locale.codePage = 1252;
    const win::ScopedLocale scoped(locale);
    move::GetOverflowLimits(context);
    copyProjectBasics();
    // A character of two units is one "?" byte in 1252: ten of them fit the limit of ten bytes.
    const QString face = QString::fromUtf16(u"\U0001F600");
    // Ten characters are twenty units but ten bytes, so atLimit passes whole. Eleven are eleven
    // bytes and exceed the limit.
    const QString atLimit = face.repeated(kLimit), pastLimit = face.repeated(kLimit + 1);
    source->run(QStringLiteral("INSERT INTO VLPROJECTS (ID, VLGUID, NAME, VERSIONREASON) VALUES (6, '{BBBB}', 'At', ?), "
                               "(7, '{CCCC}', 'Past', ?)"),
                {atLimit, pastLimit});
    // Leaves out project 5, which copyProjectBasics has already recorded.
    copy(QStringLiteral("VLPROJECTS"), QStringLiteral("WHERE ID > 5 ORDER BY ID"));
    expectNoReport();
    // The check counts bytes, but the cut keeps ten units. Of the eleven characters with two units
    // each, five remain, which is kLimit / 2.
    EXPECT_EQ(rowsOf(*destination, QStringLiteral("SELECT NAME, VERSIONREASON FROM VLPROJECTS WHERE NAME <> 'Moved' ORDER BY NAME")),
              (QStringList{QStringLiteral("At|") + atLimit, QStringLiteral("Past|") + face.repeated(kLimit / 2)}));
}

TEST_P(VlDataTransportWiz, WithoutLimitsNothingIsCut) {
    // -1 stands for no limit. Only the destination is changed; the source keeps its limit of ten,
    // so the result also shows that the destination's setting counts.
    destination->run(QStringLiteral("UPDATE VLVELTRA SET REQUIREMENTTEXTSIZE = -1, VERSIONREASONSIZE = -1, FIELDVALUESIZE = -1"));
    move::GetOverflowLimits(context);
    copyProjectBasics();
    const QString longText(3 * kLimit, u'q');
    source->run(QStringLiteral("INSERT INTO VLREQUIREMENTS (ID, REQUIREMENTTYPEID, VERSIONUSERID, BOOKMARKDOCUMENTID, REQUIREMENTTEXT, OVERFLOWIND) "
                               "VALUES (20, 3, 10, 0, ?, 0)"),
                {longText});
    copy(QStringLiteral("VLREQUIREMENTS"));
    expectNoReport();
    // The text of thirty characters is three times the usual limit and must arrive whole, without
    // an overflow row.
    EXPECT_EQ(destValue(QStringLiteral("SELECT REQUIREMENTTEXT FROM VLREQUIREMENTS")).toString(), longText);
    EXPECT_EQ(destValue(QStringLiteral("SELECT COUNT(*) FROM VLOVERFLOWTEXT")).toInt(), 0);
}

// Keys inside the property text are replaced through the maps, but unlike in the table columns, a
// key without a pair stays as it is instead of becoming 0.
TEST_P(VlDataTransportWiz, ViewPropertiesFollowTheKeysAndKeepWhatIsUnmapped) {
    clsSC copier(context);
    // One pair per map is enough: 12, 3 and 6 have to change, while 99, 77 and 4 in the cases
    // below have none and must stay.
    context.keyMaps.FieldKeyMap.add(12, 40, QStringLiteral("12"));
    context.keyMaps.ExtProjectKeyMap.add(3, 33, QStringLiteral("3"));
    context.keyMaps.ReqTypeKeyMap.add(6, 66, QStringLiteral("6"));
    // In the attribute list only the number 12 changes, and the text entry abc is left alone. In
    // the column widths the key changes and not the width. The key in horizReqTypeKey is replaced
    // when it stands alone, but kept next to externalProjectIDHoriz, because the type then belongs
    // to the other project.
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral(";attributeKeys=/c(i12,sabc,i99);"), QStringLiteral(";attributeKeys=/c(i40,sabc,i99);")},
        {QStringLiteral(";columnWidths=/d(12=/i100,name=/i50,77=/i20);"), QStringLiteral(";columnWidths=/d(40=/i100,name=/i50,77=/i20);")},
        {QStringLiteral(";externalProjectID=/i3;forward=/b0;"), QStringLiteral(";externalProjectID=/i33;forward=/b0;")},
        {QStringLiteral(";externalProjectID=/i4;"), QStringLiteral(";externalProjectID=/i4;")},
        {QStringLiteral(";externalProjectIDHoriz=/i3;horizReqTypeKey=/i6;"), QStringLiteral(";externalProjectIDHoriz=/i33;horizReqTypeKey=/i6;")},
        {QStringLiteral(";horizReqTypeKey=/i6;"), QStringLiteral(";horizReqTypeKey=/i66;")},
        // Column widths other than a dictionary, or without entries, stay as they are.
        {QStringLiteral(";columnWidths=/c(i12);"), QStringLiteral(";columnWidths=/c(i12);")},
        {QStringLiteral(";columnWidths=/d();"), QStringLiteral(";columnWidths=/d();")},
        {QString(), QString()},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(copier.ConvertViewProperties(text), expected) << text.toStdString();
    // The flag selects the property that is looked for: with true, a text that has only
    // externalProjectID does not count.
    EXPECT_TRUE(copier.IsExternalProjectInString(QStringLiteral(";externalProjectID=/i3;"), false));
    EXPECT_FALSE(copier.IsExternalProjectInString(QStringLiteral(";externalProjectID=/i3;"), true));
    expectNoReport();
    // A text the settings service cannot read stays as it was, reported; the move goes on.
    const QString broken = QStringLiteral(";columnWidths=/d(12=/i1;");
    // The closing bracket of the dictionary is missing, so the text cannot be read.
    EXPECT_EQ(copier.ConvertViewProperties(broken), broken);
    EXPECT_EQ(context.reports.size(), 1);
    // Passes in spite of the report, as it looks at moveFailed only: an unreadable property text
    // must not stop the move.
    expectNoReport();
}

TEST_P(VlDataTransportWiz, ViewsKeepTheTypesOfOtherProjectsAndQueriesLoseTheirText) {
    copyProjectBasics();
    // The queries become 101 and 102; the views below refer to them.
    source->run(QStringLiteral("INSERT INTO VLQUERYDEFINITIONS (ID, PROJECTID, QUERYNAME, QUERYUSERID, QUERYSTRING) VALUES "
                               "(60, 5, 'open', 10, 'x = 1'), (61, 5, 'closed', 11, 'x = 2')"));
    copy(QStringLiteral("VLQUERYDEFINITIONS"), QStringLiteral("ORDER BY ID"));
    expectNoReport();
    // The empty field near the end of each row is the query text: it arrives empty, not Null.
    EXPECT_EQ(dump(*destination, QStringLiteral("VLQUERYDEFINITIONS"), QStringLiteral("ID")).join(u'\n'),
              QStringLiteral("101|101|open|<null>|101|<null>|<null>|<null>||<null>\n102|101|closed|<null>|102|<null>|<null>|<null>||<null>"));

    const QString broken = QStringLiteral(";columnWidths=/d(12=/i1;");
    // Each view stands for one case. In a and d the properties name an external project, so the
    // secondary or the primary type keeps its key. View b has Null, -1 and an unknown query, c an
    // unknown type and user, and e properties that cannot be read.
    source->run(QStringLiteral("INSERT INTO VLVIEWS (ID, PROJECTID, VIEWNAME, REQUIREMENTTYPEID, SECONDARYREQTYPEID, QUERYID, "
                               "SECONDARYQUERYID, VIEWUSERID, PROPERTIES) VALUES "
                               "(70, 5, 'a', 3, 3, 60, 0, 10, ';externalProjectIDHoriz=/i9;'), "
                               "(71, 5, 'b', NULL, -1, 99, 61, 11, ';externalProjectID=/i9;'), "
                               "(72, 5, 'c', 8, 0, NULL, NULL, 77, NULL), "
                               "(73, 5, 'd', 3, NULL, 0, 0, 10, ';externalProjectID=/i9;horizReqTypeKey=/i3;'), "
                               "(74, 5, 'e', 3, NULL, 0, 0, 10, ?)"),
                {broken});
    copy(QStringLiteral("VLVIEWS"), QStringLiteral("ORDER BY ID"));
    // The unreadable properties of view e are reported, but the move goes on.
    EXPECT_FALSE(context.moveFailed);
    EXPECT_EQ(context.reports.size(), 1);  // the unreadable properties, kept as they were
    const QStringList rows = rowsOf(*destination, QStringLiteral(
        "SELECT VIEWNAME, ID, PROJECTID, REQUIREMENTTYPEID, SECONDARYREQTYPEID, QUERYID, SECONDARYQUERYID, VIEWUSERID, PROPERTIES "
        "FROM VLVIEWS ORDER BY VIEWNAME"));
    // Without a pair, types and queries keep their old key, as in 8 and 99, whereas the user 77
    // becomes 0. In d the type 3 stays because it belongs to project 9, yet horizReqTypeKey
    // follows the map to 101.
    EXPECT_EQ(rows, (QStringList{
                        QStringLiteral("a|101|101|101|3|101|0|101|;externalProjectIDHoriz=/i9;"),
                        QStringLiteral("b|102|101|<null>|-1|99|102|102|;externalProjectID=/i9;"),
                        QStringLiteral("c|103|101|8|0|<null>|<null>|0|<null>"),
                        QStringLiteral("d|104|101|3|<null>|0|0|101|;externalProjectID=/i9;horizReqTypeKey=/i101;"),
                        QStringLiteral("e|105|101|101|<null>|0|0|101|") + broken,
                    }));
    // Every view has its pair, including the one with unreadable properties.
    EXPECT_EQ(context.keyMaps.ViewKeyMap.count(), 5);

    // The same query definition handed over twice: the second cannot be recorded.
    context.reports.clear();
    // Query 60 has its pair from the first copy, so this row must fail and store nothing, which
    // leaves the two queries from before.
    copy(QStringLiteral("VLQUERYDEFINITIONS"), QStringLiteral("WHERE ID = 60"));
    EXPECT_TRUE(context.moveFailed);
    ASSERT_EQ(context.reports.size(), 1);
    EXPECT_TRUE(context.reports[0].contains(QStringLiteral("VlQueryDefinitions")));
    EXPECT_EQ(destValue(QStringLiteral("SELECT COUNT(*) FROM VLQUERYDEFINITIONS")).toInt(), 2);
}

TEST_P(VlDataTransportWiz, LinksFollowTheirRowsAndThreadsStayWhole) {
    copyProjectBasics();
    // Replies handed over before the discussions they answer still end in their thread.
    source->run(QStringLiteral("INSERT INTO VLDISCUSSIONS (ID, ROOTID, PARENTID, SUBJECT, AUTHORID) VALUES "
                               "(40, 40, 0, 'root', 10), (41, 40, 40, 'reply', 11), (42, 40, 41, 'reply to reply', 99)"));
    source->run(QStringLiteral("INSERT INTO VLDISCUSSIONUSERS (DISCUSSIONID, USERID) VALUES (40, 10), (40, 55)"));
    // The descending order hands over the replies first: 42 becomes 101, 41 becomes 102 and the
    // root 40 becomes 103. At the time of the first row neither its parent nor its root has a
    // pair.
    copy(QStringLiteral("VLDISCUSSIONS"), QStringLiteral("ORDER BY ID DESC"));
    copy(QStringLiteral("VLDISCUSSIONUSERS"));
    expectNoReport();
    // The columns start with ID, ROOTID and PARENTID. Discussion 101 now points to root 103 and
    // parent 102, which did not exist yet when it was read. The unknown author 99 becomes 0.
    EXPECT_EQ(dump(*destination, QStringLiteral("VLDISCUSSIONS"), QStringLiteral("ID")).join(u'\n'),
              QStringLiteral("101|103|102|reply to reply|0|<null>|<null>|<null>|0|0|<null>\n"
                             "102|103|103|reply|102|<null>|<null>|<null>|0|0|<null>\n"
                             "103|103|0|root|101|<null>|<null>|<null>|0|0|<null>"));
    // User 55 was not copied and becomes 0; the discussion key follows its pair.
    EXPECT_EQ(dump(*destination, QStringLiteral("VLDISCUSSIONUSERS"), QStringLiteral("USERID")).join(u'\n'),
              QStringLiteral("103|0\n103|101"));

    // Relationships: local ends through the requirement map, ends in other projects as they are.
    context.keyMaps.RequirementKeyMap.add(20, 120, QStringLiteral("20"));
    context.keyMaps.RequirementKeyMap.add(21, 121, QStringLiteral("21"));
    context.keyMaps.ExtProjectKeyMap.add(9, 109, QStringLiteral("9"));
    // Row 1 has both ends in the project, row 2 its target and row 3 its origin in the external
    // project 9. Row 4 names project 8, which has no pair.
    source->run(QStringLiteral("INSERT INTO VLTORELATIONSHIPS (ID, REQUIREMENTID, TOID, EXTERNALPROJECTID, EXTERNALPROJECTTOID, VERSIONUSERID) "
                               "VALUES (1, 20, 21, 0, 0, 10), (2, 20, 500, 0, 9, 11), (3, 600, 21, 9, 0, 10), (4, 20, 700, 0, 8, 10)"));
    copy(QStringLiteral("VLTORELATIONSHIPS"), QStringLiteral("ORDER BY ID"));
    expectNoReport();
    // The ends 500 and 600 keep their keys, since project 9 became 109. In row 4 project 8 becomes
    // 0, so the end 700 is looked up among the moved requirements, is not found there and becomes
    // 0 too.
    EXPECT_EQ(rowsOf(*destination, QStringLiteral("SELECT REQUIREMENTID, TOID, EXTERNALPROJECTID, EXTERNALPROJECTTOID, VERSIONUSERID "
                                                  "FROM VLTORELATIONSHIPS ORDER BY REQUIREMENTID, TOID")),
              (QStringList{QStringLiteral("120|0|0|0|101"), QStringLiteral("120|121|0|0|101"), QStringLiteral("120|500|0|109|102"),
                           QStringLiteral("600|121|109|0|101")}));
}

TEST_P(VlDataTransportWiz, PackagesAreCopiedParentsFirstThreeLevelsDeep) {
    copyProjectBasics();
    // The leaf is inserted before its ancestors, so copying in the order of insertion would lose
    // its parent. Package 94 belongs to another project and must not be copied.
    source->run(QStringLiteral("INSERT INTO VLPACKAGES (ID, PROJECTID, PARENTID, NAME) VALUES (93, 5, 92, 'leaf'), (91, 5, NULL, 'root'), "
                               "(92, 5, 91, 'middle'), (94, 6, NULL, 'other project')"));
    source->run(QStringLiteral("INSERT INTO VLPACKAGEUSERS (PACKAGEID, USERGROUPID) VALUES (93, NULL), (92, 2)"));
    // Copies the packages of project 5 level by level: 91 becomes 101, 92 becomes 102 and 93
    // becomes 103, so each parent has its pair before its child is read.
    move::ExchangePackageValues(context, 5);
    // Needs the package pairs from the step before. The Null group stays Null.
    copy(QStringLiteral("VLPACKAGEUSERS"));
    expectNoReport();
    EXPECT_EQ(dump(*destination, QStringLiteral("VLPACKAGES"), QStringLiteral("ID")).join(u'\n'),
              QStringLiteral("101|101|<null>|root|<null>|<null>\n102|101|101|middle|<null>|<null>\n103|101|102|leaf|<null>|<null>"));
    EXPECT_EQ(dump(*destination, QStringLiteral("VLPACKAGEUSERS"), QStringLiteral("PACKAGEID")).join(u'\n'),
              QStringLiteral("102|102|<null>|<null>|<null>|<null>\n103|<null>|<null>|<null>|<null>|<null>"));
}

// Faults injected into the data services: a store of the n-th row, a key draw, an overflow
// write. Each is reported once, leaves no part of its row, and the source is unchanged.
TEST_P(VlDataTransportWiz, AFailedStoreKeyDrawOrOverflowWriteStopsTheMoveAndLeavesNoHalfRow) {
    move::GetOverflowLimits(context);
    copyProjectBasics();
    // The texts have 10, 11, 12 and 13 characters. The first fits the limit, and the other three
    // each need an overflow row.
    for (int i = 0; i < 4; ++i)
        source->run(QStringLiteral("INSERT INTO VLREQUIREMENTS (ID, REQUIREMENTTYPEID, VERSIONUSERID, BOOKMARKDOCUMENTID, REQUIREMENTTEXT) "
                                   "VALUES (?, 3, 10, 0, ?)"),
                    {20 + i, QString(kLimit + i, u'r')});
    const QStringList sourceBefore = dump(*source, QStringLiteral("VLREQUIREMENTS"), QStringLiteral("ID"));
    using Fault = std::function<void(repository::DataServiceFaults&)>;
    // The numbers count the calls of each kind. The second overflow write belongs to the third
    // requirement, as the first requirement has no overflow row.
    const std::vector<std::pair<const char*, Fault>> faults = {
        {"third store", [](repository::DataServiceFaults& f) { f.failUpdate(QStringLiteral("vlRequirements"), 3); }},
        {"key draw", [](repository::DataServiceFaults& f) { f.failKeyDraw(2); }},
        {"overflow write", [](repository::DataServiceFaults& f) { f.failUpdate(QStringLiteral("VLOVERFLOWTEXT"), 2); }},
    };
    for (const auto& [name, inject] : faults) {
        SCOPED_TRACE(name);
        destination->run(QStringLiteral("DELETE FROM VLREQUIREMENTS"));
        destination->run(QStringLiteral("DELETE FROM VLOVERFLOWTEXT"));
        // The map has to be emptied along with the tables. Otherwise the next round would fail on
        // the recorded key 20 instead of on its injected fault.
        context.keyMaps.RequirementKeyMap = clsKeys();
        context.moveFailed = false;
        context.reports.clear();
        // Lives until the end of this round, so a fault does not carry over into the next one.
        repository::ScopedDataServiceFaults switches;
        inject(*switches.operator->());
        copy(QStringLiteral("VLREQUIREMENTS"), QStringLiteral("ORDER BY ID"));
        EXPECT_TRUE(context.moveFailed);
        EXPECT_EQ(context.reports.size(), 1) << context.reports.join(u'\n').toStdString();
        // Every stored requirement is whole: its overflowed text has its overflow row.
        EXPECT_EQ(destValue(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS R WHERE R.OVERFLOWIND = 1 AND NOT EXISTS "
                                           "(SELECT 1 FROM VLOVERFLOWTEXT O WHERE O.OVERFLOWID = R.ID)")).toInt(), 0);
        // At least one of the four rows must be missing. How many were stored before depends on
        // the fault.
        EXPECT_LT(destValue(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS")).toInt(), 4);
        // The reverse of the check before: no overflow row may be left without its requirement.
        EXPECT_EQ(destValue(QStringLiteral("SELECT COUNT(*) FROM VLOVERFLOWTEXT O WHERE NOT EXISTS "
                                           "(SELECT 1 FROM VLREQUIREMENTS R WHERE O.OVERFLOWID = R.ID)")).toInt(), 0);
        EXPECT_EQ(dump(*source, QStringLiteral("VLREQUIREMENTS"), QStringLiteral("ID")), sourceBefore);
    }

    // A table whose rows draw no keys commits its rows together: the rows before the failed
    // one stay, each whole (the member stores a value row early, before its overflow row).
    context.moveFailed = false;
    context.reports.clear();
    // Two values exceed the limit by one and two characters, the third fits.
    source->run(QStringLiteral("INSERT INTO VLUSERDEFINEDFIELDVALUES (REQUIREMENTID, FIELDID, FIELDVALUE) VALUES (20, 4, ?), (21, 4, ?), "
                               "(22, 4, 'short')"),
                {QString(kLimit + 1, u'v'), QString(kLimit + 2, u'w')});
    {
        repository::ScopedDataServiceFaults switches;
        // A long value is stored twice, once early and once after its overflow row. The first row
        // takes the stores 1 and 2, so the third is the early store of the second row.
        switches->failUpdate(QStringLiteral("VLUSERDEFINEDFIELDVALUES"), 3);  // the second row's early store
        copy(QStringLiteral("VLUSERDEFINEDFIELDVALUES"), QStringLiteral("ORDER BY REQUIREMENTID"));
    }
    EXPECT_TRUE(context.moveFailed);
    EXPECT_EQ(context.reports.size(), 1) << context.reports.join(u'\n').toStdString();
    // Only the first value is there, cut to ten characters and marked. The second row left
    // nothing, and the third was not reached.
    EXPECT_EQ(rowsOf(*destination, QStringLiteral("SELECT FIELDVALUE, OVERFLOWIND FROM VLUSERDEFINEDFIELDVALUES")),
              QStringList{QString(kLimit, u'v') + QStringLiteral("|1")});
    EXPECT_EQ(rowsOf(*destination, QStringLiteral("SELECT OVERFLOWFIELDVALUE FROM VLOVERFLOWVALUES")), QStringList{QString(kLimit + 1, u'v')});
}

// Rows that draw one key each are copied in batches after their keys: the keys follow the
// source order across batches, a batch's block of keys is committed whether or not its rows
// are, a failed store is reported by its own row and a block that cannot be drawn by the first
// row of its batch, the rows before kept, each with the overflow history row of its long reason.
TEST_P(VlDataTransportWiz, RowsCopiedInBatchesKeepTheirKeysInOrderAndAFailureItsRow) {
    move::GetOverflowLimits(context);
    copyProjectBasics();
    constexpr int kRows = 1201;        // three batches, the last of one row
    constexpr int kSourceFirst = 1001;  // the source keys are kSourceFirst + n - 1
    // With 1201 rows this makes batches of 500, 500 and 201, so row 700 lies in the middle of the
    // second one.
    context.rowsPerBatch = 500;
    // Row n gets the text "r" followed by n and the reason "the reason of" followed by n. The
    // number in the text ties each copy to its source row. The reason always exceeds ten
    // characters, so every row needs an overflow history row, while the short text needs none.
    source->run(QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                               "INSERT INTO VLREQUIREMENTS (ID, REQUIREMENTTYPEID, VERSIONUSERID, BOOKMARKDOCUMENTID, REQUIREMENTTEXT, "
                               "VERSIONNUMBER, VERSIONREASON) SELECT %2 + I - 1, 3, 10, 0, 'r' || I, '1', 'the reason of ' || I FROM N")
                    .arg(kRows)
                    .arg(kSourceFirst));
    using Fault = std::function<void(repository::DataServiceFaults&)>;
    // One round of the test: the fault to inject and what the destination must hold afterwards.
    // The two numbers differ where keys were committed for rows that were not stored.
    struct Case {
        const char* name;
        Fault inject;
        int stored;     // rows in the destination afterwards
        int keysDrawn;  // committed draws of the class
    };
    // If the store of row 700 fails, the 699 rows before it stay, but both blocks of 500 keys are
    // used up. If the draw for row 700 fails, the whole second block is missing, so only the first
    // batch with its 500 keys remains.
    const std::vector<Case> cases = {
        {"no failure", [](repository::DataServiceFaults&) {}, kRows, kRows},
        {"store of row 700", [](repository::DataServiceFaults& f) { f.failUpdate(QStringLiteral("VLREQUIREMENTS"), 700); }, 699, 1000},
        {"key draw of row 700, in the second block", [](repository::DataServiceFaults& f) { f.failKeyDraw(700); }, 500, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        destination->run(QStringLiteral("DELETE FROM VLREQUIREMENTS"));
        destination->run(QStringLiteral("DELETE FROM VLOVERFLOWHISTORY"));
        // Set back in each round, so that row n always gets the key 100 + n, which the checks
        // below rely on.
        destination->run(QStringLiteral("UPDATE VLKEYS SET LASTKEY = ? WHERE KEYCLASS = 'Requirement'"), {kLastKey});
        context.keyMaps.RequirementKeyMap = clsKeys();
        // The same keys and versions come back in each round. If the record of written overflow
        // rows outlived the rows deleted above, they would count as present.
        context.overflowHistoryWritten.clear();
        context.moveFailed = false;
        context.reports.clear();
        {
            repository::ScopedDataServiceFaults switches;
            c.inject(*switches.operator->());
            copy(QStringLiteral("VLREQUIREMENTS"), QStringLiteral("ORDER BY ID"));
        }
        // Counts the committed draws, including those for rows that were not stored.
        EXPECT_EQ(lastKey(QStringLiteral("Requirement")), kLastKey + c.keysDrawn);
        EXPECT_EQ(destValue(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS")).toInt(), c.stored);
        // The n-th source row holds the n-th key drawn.
        EXPECT_EQ(destValue(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS WHERE REQUIREMENTTEXT = 'r' || (ID - ?)"), {kLastKey})
                      .toInt(),
                  c.stored);
        // The number in the reason must be the key minus 100, and the requirement must exist.
        // Together with the total count below, this rules out overflow rows that belong to a
        // failed row.
        EXPECT_EQ(destValue(QStringLiteral("SELECT COUNT(*) FROM VLOVERFLOWHISTORY O WHERE OVERFLOWVERSIONREASON = 'the reason of ' || "
                                           "(OVERFLOWID - ?) AND EXISTS (SELECT 1 FROM VLREQUIREMENTS R WHERE R.ID = O.OVERFLOWID)"),
                            {kLastKey})
                      .toInt(),
                  c.stored);
        EXPECT_EQ(destValue(QStringLiteral("SELECT COUNT(*) FROM VLOVERFLOWHISTORY")).toInt(), c.stored);
        if (c.stored == kRows) {
            expectNoReport();
            EXPECT_EQ(context.keyMaps.RequirementKeyMap.count(), kRows);
            // The checks below expect a report, which the round without a fault does not have.
            continue;
        }
        EXPECT_TRUE(context.moveFailed);
        ASSERT_EQ(context.reports.size(), 1) << context.reports.join(u'\n').toStdString();
        // The report names the first source row that is missing. After 699 stored rows that is
        // 1001 + 699 = 1700, the row whose store failed; after 500 it is 1501, the first row of
        // the second batch.
        EXPECT_TRUE(context.reports[0].contains(QStringLiteral("VLREQUIREMENTS, ID = %1").arg(kSourceFirst + c.stored), Qt::CaseInsensitive))
            << context.reports[0].toStdString();
    }
}

// Runs every TEST_P above once per engine and puts the engine's label into the test name. The key
// map test is a plain TEST and runs only once.
INSTANTIATE_TEST_SUITE_P(Engines, VlDataTransportWiz, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace datatransport
