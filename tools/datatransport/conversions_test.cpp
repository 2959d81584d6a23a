// The move's conversions after the rows: attribute value views, the key conversion log, list
// defaults and the numeric update, and the clean-up's project deletion.
#include "modprojectmove.h"

#include "repository/database/database.h"
#include "repository/generalservices/faultplan.h"
#include "repository/project/projectfile.h"
#include "repository/testing/testdatabases.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace datatransport {
namespace {

using repository::Database;
using repository::Engine;
namespace move = modProjectMove;

// Each section heading is expected even when its map is empty, and lines end in CR LF.
TEST(VlDataTransportWizKeyLog, FourteenSectionsInOrderOneLineAMappingReplacedEachMove) {
    MoveContext context;
    QTemporaryDir folder;
    context.keyLogFolder = folder.path();
    // The arguments are the old key, the new key and the old key as text, which is what lookups go
    // by. This one has to appear in the log as 1042|87.
    context.keyMaps.RequirementKeyMap.add(1042, 87, QStringLiteral("1042"));
    context.keyMaps.RequirementKeyMap.add(1043, 88, QStringLiteral("1043"));
    context.keyMaps.GroupKeyMap.add(3, 101, QStringLiteral("3"));
    // Puts a file at the log's path before the move writes there. The temporary QFile closes at
    // the end of the statement, so it does not hold the file open.
    QFile(move::KeyConversionLogPath(context)).open(QIODevice::WriteOnly);  // an earlier move's log
    move::WriteKeyConversionLog(context);
    QFile log(move::KeyConversionLogPath(context));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(log.readAll()),
              QStringLiteral("Group Key Conversions (Old|New)\r\n3|101\r\nUser Key Conversions (Old|New)\r\n"
                             "Project Key Conversions (Old|New)\r\nRequirement Type Key Conversions (Old|New)\r\n"
                             "User Defined Field Key Conversions (Old|New)\r\nUser Defined List Items Key Conversions (Old|New)\r\n"
                             "Document Type Key Conversions (Old|New)\r\nDocument Key Conversions (Old|New)\r\n"
                             "Requirement Key Conversions (Old|New)\r\n1042|87\r\n1043|88\r\n"
                             "External Project Key Conversions (Old|New)\r\nDiscussion Key Conversions (Old|New)\r\n"
                             "Query Key Conversions (Old|New)\r\nView Key Conversions (Old|New)\r\n"
                             "Package Key Conversions (Old|New)\r\n"));
    EXPECT_FALSE(context.moveFailed);
}

// The log's path is taken by a link to another file. Writing the log must leave that file alone
// and still not count as a failed move.
TEST(VlDataTransportWizKeyLog, ALinkInThePlaceOfTheLogIsNotFollowed) {
    MoveContext context;
    QTemporaryDir folder;
    context.keyLogFolder = folder.path();
    const QString target = folder.filePath(QStringLiteral("elsewhere.txt"));
    // Created empty, so a size above 0 at the end would mean that the log was written through the
    // link.
    QFile(target).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(target, move::KeyConversionLogPath(context)));
    move::WriteKeyConversionLog(context);
    EXPECT_EQ(QFileInfo(target).size(), 0);
    EXPECT_FALSE(context.moveFailed);
}

// Type 0 holds one bare key and type 10 a comma-separated list of quoted keys. A positive key
// without a mapping becomes 0, as 99 does. Negative numbers, words, an empty text and a bare
// "12,13" are not single keys and stay; types 1 and 2 are not converted even when the value is in
// the map.
TEST(VlDataTransportWizListDefaults, EveryItemMapsAndOtherValuesStay) {
    MoveContext context;
    context.keyMaps.ListItemKeyMap.add(12, 345, QStringLiteral("12"));
    context.keyMaps.ListItemKeyMap.add(13, 346, QStringLiteral("13"));
    const struct {
        int32_t type;
        const char* before;
        const char* after;
    } cases[] = {
        {0, "12", "345"},
        {10, "\"12\"", "\"345\""},
        {10, "\"12\",\"13\"", "\"345\",\"346\""},
        {0, "99", "0"},
        {10, "\"99\"", "\"0\""},
        {0, "0", "0"},
        {0, "-4", "-4"},
        {0, "high", "high"},
        {0, "12,13", "12,13"},
        {1, "12", "12"},
        {2, "12", "12"},
        {0, "", ""},
    };
    // The input is streamed into the message so that a failure names its case.
    for (const auto& c : cases)
        EXPECT_EQ(move::MapListDefault(context, c.type, QString::fromLatin1(c.before)), QString::fromLatin1(c.after)) << c.before;
}

// The separator ends up inside the SQL text, so anything but a single comma or point has to give
// an empty statement. The three refused inputs are another character, an empty string and two
// commas.
TEST(VlDataTransportWizListDefaults, TheOracleUpdateTakesOnlyACommaOrAPointAndOnlyTheMovedProject) {
    EXPECT_TRUE(move::NumericValueUpdateText(QStringLiteral("'"), 7).isEmpty());
    EXPECT_TRUE(move::NumericValueUpdateText(QString(), 7).isEmpty());
    EXPECT_TRUE(move::NumericValueUpdateText(QStringLiteral(",,"), 7).isEmpty());
    // The marker stands before each table name, so the expected text takes it from the same
    // function as the code under test.
    const QString M = move::marker();
    // With a comma as separator, the points in the stored values are turned into commas before
    // TO_NUMBER reads them. The last condition limits the update to requirements of project 7.
    EXPECT_EQ(move::NumericValueUpdateText(QStringLiteral(","), 7),
              QStringLiteral("UPDATE %1VLUSERDEFINEDFIELDVALUES SET NUMERICVALUE = TO_NUMBER(REPLACE(FIELDVALUE, '.', ',')) WHERE FIELDID IN "
                             "(SELECT ID FROM %1VLUSERDEFINEDFIELDS WHERE DATATYPE = 3) AND REQUIREMENTID IN (SELECT REQUIREMENTID FROM "
                             "%1VLPROJECTREQUIREMENTS WHERE PROJECTID = 7)").arg(M));
}

// Gives each test a new database on the engine under test and a project file that points to it.
// The move works through context.destData, and the tests look at the result through destination.
class VlDataTransportWizConversions : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        destination = databases.newDatabase(GetParam());
        context.destData = com::makeObject<repository::DataServices>(destination);
        repository::ProjectFileInfo info;
        info.path = QDir(folder.path()).filePath(QStringLiteral("Moved.vls"));
        info.name = QStringLiteral("Moved");
        // The project file carries the same key as the rows the tests insert for the moved
        // project.
        info.key = kProject;
        info.database = destination->settings();
        repository::writeProjectFiles(info);
        // Opened only after writeProjectFiles has put the file on disk.
        context.destProjectFile = repository::ProjectFile::open(info.path);
    }
    // Each row comes back as one text with its columns joined by "|", for example 40|345.
    QStringList rows(const QString& sql) { return repository::testing::rowTexts(*destination, sql); }

    static constexpr int32_t kProject = 500;
    // Members are destroyed in reverse order: the context lets go of its data service and project
    // file first, then the folder is deleted, and the test databases go last.
    repository::testing::TestDatabases databases;
    std::shared_ptr<Database> destination;
    QTemporaryDir folder;
    MoveContext context;
};

// Checks that a default is converted once however many requirement types share the field. A second
// pass over field 40 would look up 345, find no mapping and leave 0.
TEST_P(VlDataTransportWizConversions, ListDefaultsOfTheMovedProjectOnlyEachAttributeOnce) {
    // Attribute 40 is used by two requirement types of the project; 41 belongs to another project.
    destination->run(QStringLiteral("INSERT INTO VLPROJECTREQUIREMENTTYPES (PROJECTID, REQUIREMENTTYPEID) VALUES (500, 1), (500, 2), (600, 3)"));
    destination->run(QStringLiteral("INSERT INTO VLREQUIREMENTTYPEFIELDS (REQUIREMENTTYPEID, USERDEFINEDFIELDID) VALUES (1, 40), (2, 40), "
                                    "(1, 42), (3, 41)"));
    // Fields 40 and 41 have the same default, so a difference afterwards can come only from the
    // project they belong to. Field 42 covers the quoted list.
    destination->run(QStringLiteral("INSERT INTO VLUSERDEFINEDFIELDS (ID, LABEL, DATATYPE, DEFAULTVALUE) VALUES (40, 'A', 0, '12'), "
                                    "(41, 'B', 0, '12'), (42, 'C', 10, '\"12\",\"13\"')"));
    context.keyMaps.ListItemKeyMap.add(12, 345, QStringLiteral("12"));
    context.keyMaps.ListItemKeyMap.add(13, 346, QStringLiteral("13"));
    move::ChangeDefaultListItemValues(context);
    EXPECT_FALSE(context.moveFailed) << context.reports.join(u'\n').toStdString();
    // Field 41 hangs on requirement type 3 of project 600 and must still read 12.
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, DEFAULTVALUE FROM VLUSERDEFINEDFIELDS ORDER BY ID")),
              (QStringList{QStringLiteral("40|345"), QStringLiteral("41|12"), QStringLiteral("42|\"345\",\"346\"")}));
}

// The views are named after the new field keys, 17 and 19, not after the old keys 3 and 5.
TEST_P(VlDataTransportWizConversions, AttributeViewsUnderTheNewKeysAndAFailureReported) {
    destination->run(QStringLiteral("INSERT INTO VLUSERDEFINEDFIELDS (ID, LABEL, DATATYPE) VALUES (17, 'Due', 4), (18, 'Odd', 6), (19, 'Kind', 10)"));
    // Only field 17 gets a value, so its view has one row to show and the one for field 19 has
    // none.
    destination->run(QStringLiteral("INSERT INTO VLUSERDEFINEDFIELDVALUES (REQUIREMENTID, FIELDID, FIELDVALUE) VALUES (1, 17, '45000')"));
    context.keyMaps.FieldKeyMap.add(3, 17, QStringLiteral("3"));
    context.keyMaps.FieldKeyMap.add(4, 18, QStringLiteral("4"));
    context.keyMaps.FieldKeyMap.add(5, 19, QStringLiteral("5"));
    // A kind without a dialect gets no view and no report.
    context.destKind = 2;
    move::CreateAttrViews(context);
    EXPECT_FALSE(context.moveFailed);
    // The select has to fail, which shows that the first run created no view.
    EXPECT_ANY_THROW(destination->run(QStringLiteral("SELECT * FROM VLATTRVALUESVIEW_17")));
    // From here on the same context is used with a kind that does have a dialect, whichever engine
    // the test runs on.
    context.destKind = 7;
    move::CreateAttrViews(context);
    EXPECT_FALSE(context.moveFailed) << context.reports.join(u'\n').toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT REQUIREMENTID, FIELDVALUE FROM VLATTRVALUESVIEW_17")), QStringList{QStringLiteral("1|45000")});
    // A count of 0 still proves that the sort view exists, since selecting from a missing view
    // would throw.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM VLATTRVALUESSORTVIEW_19")), QStringList{QStringLiteral("0")});
    // A second run finds the views there: reported.
    move::CreateAttrViews(context);
    EXPECT_TRUE(context.moveFailed);
    EXPECT_TRUE(context.errorText.contains(QStringLiteral("CreateAttrViews"))) << context.errorText.toStdString();
}

// The first half checks that the other project's row survives, the second that an error is
// recorded in the context and does not reach the caller.
TEST_P(VlDataTransportWizConversions, TheProjectDeletionRemovesOneProjectAndReportsAFailure) {
    for (const int32_t project : {kProject, 600})
        destination->run(QStringLiteral("INSERT INTO VLPROJECTS (ID, VLGUID, NAME) VALUES (?, ?, 'P')"), {project, QString::number(project)});
    move::DeleteProjectFromDatasource(context, context.destData, kProject);
    EXPECT_FALSE(context.moveFailed) << context.reports.join(u'\n').toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT ID FROM VLPROJECTS")), QStringList{QStringLiteral("600")});
    // With the connection closed the next deletion cannot succeed, which brings about the failure
    // without a fault plan.
    context.destData->closeDatabase();
    move::DeleteProjectFromDatasource(context, context.destData, 600);
    EXPECT_TRUE(context.moveFailed);
    EXPECT_TRUE(context.errorText.contains(QStringLiteral("DeleteProjectFromDatasource")));
}

// Runs each test of the fixture once per engine, with the engine's label in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, VlDataTransportWizConversions, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace datatransport

namespace datatransport {
namespace {

// The project file "plan.old.vls" with its owner and documents, its link file with directory
// settings, and the destination's link file.
class VlDataTransportWizRewrite : public ::testing::Test {
protected:
    void SetUp() override {
        const QDir dir(folder.path());
        write(dir.filePath(QStringLiteral("plan.old.vls")),
              "[Project]\r\nName=Plan\r\nKey=41\r\nOwner Key=3\r\nDatabase Link=plan.old.vll\r\n[Documents]\r\n5=first.docx\r\n7=second.docx\r\n");
        // Only this link file has an [LDAP] section; dest.vll starts without one, so finding it
        // there later shows that it was carried over.
        write(dir.filePath(QStringLiteral("plan.old.vll")), "[ODBC]\r\nDriver=QSQLITE\r\n[LDAP]\r\nServer=ldap.example.org\r\nPort=636\r\n");
        write(dir.filePath(QStringLiteral("dest.vll")), "[ODBC]\r\nDriver=QPSQL\r\n");
        // Source and destination are two objects read from the same file. The rewrite can change
        // one while the other still holds the old content.
        context.sourceProjectFile = move::GetVLS(dir.filePath(QStringLiteral("plan.old.vls")));
        context.destProjectFile = move::GetVLS(dir.filePath(QStringLiteral("plan.old.vls")));
        // GetVLL is given the path of the project file, not of the link file.
        context.sourceLinkFile = move::GetVLL(dir.filePath(QStringLiteral("plan.old.vls")));
        context.destLinkFile = repository::ProjectFile::open(dir.filePath(QStringLiteral("dest.vll")));
        context.keyMaps.UserKeyMap.add(3, 103, QStringLiteral("3"));
        // Document 7 gets no mapping on purpose, to show where an unmapped document ends up.
        context.keyMaps.DocumentKeyMap.add(5, 105, QStringLiteral("5"));
    }
    // Returns void because ASSERT_TRUE needs that; a failed assertion leaves this helper only, not
    // SetUp.
    static void write(const QString& path, const char* text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // A missing file reads as an empty text, so a check for some content fails when a backup was
    // not written.
    QString read(const QString& name) {
        QFile file(QDir(folder.path()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }

    QTemporaryDir folder;
    MoveContext context;
};

TEST_F(VlDataTransportWizRewrite, NewKeysTheDestinationsLinkAndBackupsBesideTheFiles) {
    move::WriteVLSModifications(context);
    ASSERT_FALSE(context.moveFailed) << context.reports.join(u'\n').toStdString();
    // Read again from disk, so the checks see what was saved and not the object in the context.
    const com::Ptr<repository::ProjectFile> rewritten = move::GetVLS(QDir(folder.path()).filePath(QStringLiteral("plan.old.vls")));
    // Owner 3 is mapped to 103 in SetUp.
    EXPECT_EQ(rewritten->keyValue(QStringLiteral("Project"), QStringLiteral("Owner Key")), QStringLiteral("103"));
    EXPECT_EQ(rewritten->keyValue(QStringLiteral("Project"), QStringLiteral("Database Link")), QStringLiteral("dest.vll"));
    // A document the map lacks goes under 0; the order stays.
    EXPECT_EQ(rewritten->keyValue(QStringLiteral("Documents"), QStringLiteral("105")), QStringLiteral("first.docx"));
    EXPECT_EQ(rewritten->keyValue(QStringLiteral("Documents"), QStringLiteral("0")), QStringLiteral("second.docx"));
    EXPECT_FALSE(rewritten->section(QStringLiteral("Doc")));
    const com::Ptr<repository::ProjectFile> link = repository::ProjectFile::open(QDir(folder.path()).filePath(QStringLiteral("dest.vll")));
    // The directory settings come from the source's link file and are added to the destination's.
    EXPECT_EQ(link->keyValue(QStringLiteral("LDAP"), QStringLiteral("Server")), QStringLiteral("ldap.example.org"));
    EXPECT_EQ(link->keyValue(QStringLiteral("LDAP"), QStringLiteral("Port")), QStringLiteral("636"));
    // Backups named after the project file up to its first ".", as the files were.
    EXPECT_TRUE(read(QStringLiteral("plan.bakvls")).contains(QStringLiteral("Owner Key=3")));
    // The driver tells the two link files apart: QSQLITE is in the source's, QPSQL in the
    // destination's, so the backup holds the source's.
    EXPECT_TRUE(read(QStringLiteral("plan.bakvll")).contains(QStringLiteral("Driver=QSQLITE")));
}

// Both files are compared with their content from before the call, so a rewrite that saved one and
// then failed on the other would show.
TEST_F(VlDataTransportWizRewrite, AFailedRewriteSavesNeitherFile) {
    const QString projectBefore = read(QStringLiteral("plan.old.vls"));
    const QString linkBefore = read(QStringLiteral("dest.vll"));
    repository::FaultPlan::current().setProjectFileFails(true);
    move::WriteVLSModifications(context);
    // Cleared before the checks, so the fault cannot reach the reads below or a later test.
    repository::FaultPlan::current().clear();
    EXPECT_TRUE(context.moveFailed);
    EXPECT_TRUE(context.errorText.contains(QStringLiteral("WriteVLSModifications")));
    EXPECT_EQ(read(QStringLiteral("plan.old.vls")), projectBefore);
    EXPECT_EQ(read(QStringLiteral("dest.vll")), linkBefore);
}

}  // namespace
}  // namespace datatransport
