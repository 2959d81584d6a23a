// Whole moves of the sample pair through the step driver's sequence: SQLite to PostgreSQL and
// back; afterwards the project opens from its rewritten file with its requirements, traces
// (also from the partner's side), views and queries, and the source no longer holds it. A
// failure at any phase, at the rewrite or at the partner's repointing leaves every database as
// it was.
#include "modprojectmove.h"
#include "projectdumps.h"
#include "stepdriver.h"
#include "repository/project/movejournal.h"
#include "movephases.h"
#include "moveroutes.h"

#include "repository/database/database.h"
#include "repository/dataservices/faultswitches.h"
#include "repository/generalservices/faultplan.h"
#include "repository/model/application.h"
#include "repository/model/passwordform.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/project/projectfile.h"
#include "repository/sample/samplebuilder.h"
#include "repository/sample/toolaccount.h"
#include "repository/testing/tcprelay.h"
#include "repository/testing/testdatabases.h"
#include "win/profilefile.h"

#include "testing/regsvr.h"

#include "com/activation.h"
#include "repository/database/schemamanager.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace datatransport {
namespace {

using repository::Database;
using repository::Engine;
using testing::dumpOf;
using testing::fileText;
using testing::Route;
namespace move = modProjectMove;

// Values are bound to the question marks in order. QVariant::toInt gives 0 for a null or
// non-numeric value, so a plain column read that finds no row also comes back as 0. The
// expectations of 0 in this file therefore go through COUNT(*), which returns a row even for an
// empty table, while reads of LASTKEY or CONNECTATOPEN compare with non-zero values.
int count(Database& db, const QString& sql, std::initializer_list<QVariant> values = {}) { return db.scalar(sql, values).toInt(); }

// The object model and the query engine the move creates by name.
void registerComponents() {
    // ASSERT_EQ returns from the enclosing void function, so a failed first registration skips the
    // second. The fixtures call this from SetUpTestSuite, once per suite, and the fault test that
    // unregisters the query engine has to register it again itself.
    ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_LIB_VELTRA)}), 0);
    ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_LIB_QUERYENGINE)}), 0);
}

// The sample pair, the main project to move into a fresh database of the route's other engine.
class MoveFixture {
protected:

    // Leaves `context` in the state RunMoveSequence starts from: project and link files opened, a
    // window without dialogs, and the partner collected as the one external project. A fatal
    // failure here returns from prepare; where prepare is the last thing SetUp does, gtest then
    // skips the test body but still runs TearDown, so finish must cope with a half-built state.
    void prepare(Route route) {
        sample = std::make_unique<repository::testing::SampleModel>(route.from);
        // The tools' account that opens an unsecured project, as the sample has it.
        for (Database* db : {&sample->mainDatabase(), &sample->partnerDatabase()})
            repository::sample::addToolAccount(*db);
        destination = databases.newDatabase(route.to);
        // Key and GUID stay unset: Target names a database that holds no project yet. Nothing here
        // assigns linkFilePath, which is read after writeProjectFiles, so that call has to come
        // first.
        repository::ProjectFileInfo info;
        info.path = QDir(destinationFolder.path()).filePath(QStringLiteral("Target.vls"));
        info.name = QStringLiteral("Target");
        info.database = destination->settings();
        repository::writeProjectFiles(info);
        destinationLink = info.linkFilePath;
        // Source and destination project files are opened from the same path, because the move
        // rewrites the project's file where it lies. What tells the two sides apart is the link
        // file: the sample's own for the source, Target's for the destination. The tests therefore
        // read the new key from the sample's path after a move.
        context.sourceProjectFile = move::GetVLS(sample->mainPath());
        context.destProjectFile = move::GetVLS(sample->mainPath());
        context.sourceLinkFile = move::GetVLL(sample->mainPath());
        context.destLinkFile = repository::ProjectFile::open(destinationLink);
        context.keyLogFolder = destinationFolder.path();
        window = std::make_shared<PlainWizardWindow>();
        window->UserID = window->VeltraUID = QStringLiteral("admin");
        window->sourceLocationText = sample->mainPath();
        window->captionText = QStringLiteral("Project Data Transport");
        window->preReportText = QStringLiteral("Moved to the other database.");
        context.window = window;
        bool canceled = false;
        // Fills context.externalProjects and opens the partner as a project object, which stays
        // open until somebody calls CloseProject on it. The tests that build the collection again
        // have to close these objects first.
        ASSERT_TRUE(move::BuildExternalProjectCollection(context, context.sourceProjectFile, canceled))
            << context.reports.join(u'\n').toStdString();
        ASSERT_EQ(context.externalProjects.size(), 1u);
        EXPECT_FALSE(context.moveFailed) << context.reports.join(u'\n').toStdString();
    }

    // Project objects are closed before the collection that holds them is cleared, with a null
    // check for an entry whose project did not open. The two fault registries are reached through
    // current() and outlive the fixture, so a switch left on by a test that ended early would hit
    // the next test if it were not cleared here.
    void finish() {
        for (clsExternalProject& p : context.externalProjects)
            if (p.oProject)
                p.oProject.call("CloseProject");
        context.externalProjects.clear();
        repository::DataServiceFaults::current().clear();
        repository::FaultPlan::current().clear();
    }

    // Members are destroyed in reverse order of declaration, so the context goes first, then the
    // window, the destination folder and the sample, and the set of test databases last. Keep
    // `databases` above whatever uses a database it made.
    repository::testing::TestDatabases databases;
    std::unique_ptr<repository::testing::SampleModel> sample;
    std::shared_ptr<Database> destination;
    QTemporaryDir destinationFolder;
    QString destinationLink;
    std::shared_ptr<PlainWizardWindow> window;
    MoveContext context;
};

// MoveFixture is no gtest class itself, so that suites with different parameter types, and one
// with none, can share it. Each suite passes its own route to prepare and ends with finish.
class VlDataTransportWizMove : public MoveFixture, public ::testing::TestWithParam<Route> {
protected:
    static void SetUpTestSuite() { registerComponents(); }
    void SetUp() override { prepare(GetParam()); }
    void TearDown() override { finish(); }
};

// The expected counts, texts and keys are read before the move, because the project's rows are
// gone from the source afterwards. The checks then go from the stored rows to the object model and
// end with the partner's side.
TEST_P(VlDataTransportWizMove, TheSampleMovesWholeAndOpensFromItsRewrittenFile) {
    Database& from = sample->mainDatabase();
    const int32_t oldKey = sample->main().project.projectKey;
    const QString k = QString::number(oldKey);
    const int requirements = count(from, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTREQUIREMENTS WHERE PROJECTID = ?"), {oldKey});
    const int views = count(from, QStringLiteral("SELECT COUNT(*) FROM VLVIEWS WHERE PROJECTID = ?"), {oldKey});
    const QString tracedTag = QStringLiteral("FEAT1");
    const int32_t oldRequirement = sample->main().requirements.value(tracedTag);
    const QString oldText = from.scalar(QStringLiteral("SELECT REQUIREMENTTEXT FROM VLREQUIREMENTS WHERE ID = ?"), {oldRequirement}).toString();
    // Counts traces with an outside project at either end, so the total must stay the same after
    // the move even though the key those rows name has changed.
    const int partnerTraces = count(sample->partnerDatabase(), QStringLiteral("SELECT COUNT(*) FROM VLTORELATIONSHIPS WHERE EXTERNALPROJECTID <> 0 "
                                                                             "OR EXTERNALPROJECTTOID <> 0"));

    // The partner's record of the moved project links with -1; the destination's next project
    // key is 41, the partner's 57.
    Database& partner = sample->partnerDatabase();
    // The value differs from the 1 expected after the move, so the later check proves that the
    // link row was written anew and not just left alone.
    partner.run(QStringLiteral("UPDATE VLPROJECTEXTERNALPROJECTS SET CONNECTATOPEN = -1"));
    destination->run(QStringLiteral("UPDATE VLKEYS SET LASTKEY = 40 WHERE KEYCLASS = 'Project'"));
    partner.run(QStringLiteral("UPDATE VLKEYS SET LASTKEY = 56 WHERE KEYCLASS = 'Project'"));
    // A view of the partner showing the moved project on both axes, with one of its attributes.
    const clsExternalProject& pointer = context.externalProjects.front();
    const int32_t rowsType = sample->main().requirementTypes.value(QStringLiteral("FEAT"));
    const int32_t columnsType = sample->main().requirementTypes.value(QStringLiteral("SR"));
    const int32_t attribute = *sample->main().attributes.begin();
    // QString::arg replaces every occurrence of the lowest marker, so the first call fills both %1
    // places, one for each axis. With pointer key 7 and types 3 and 5 the text begins
    // ";externalProjectID=/i7;ReqTypeKey=/i3;externalProjectIDHoriz=/i7;horizReqTypeKey=/i5;". The
    // type keys are also bound to their own columns, since the move has to convert them in both
    // places. The ID 9100 finds the row again below.
    partner.run(QStringLiteral("INSERT INTO VLVIEWS (ID, PROJECTID, REQUIREMENTTYPEID, SECONDARYREQTYPEID, VIEWNAME, VIEWTYPE, QUERYID, "
                               "SECONDARYQUERYID, PROPERTIES) VALUES (9100, ?, ?, ?, 'Across', 2, 0, 0, ?)"),
                {pointer.ProjectKey, rowsType, columnsType,
                 QStringLiteral(";externalProjectID=/i%1;ReqTypeKey=/i%2;externalProjectIDHoriz=/i%1;horizReqTypeKey=/i%3;attributeKeys=/c(i%4,yauthor:);")
                     .arg(pointer.OriginalPointerKey)
                     .arg(rowsType)
                     .arg(columnsType)
                     .arg(attribute)});
    // Taken after the insert, so view 9100 is among the rows compared later. The order by ID lets
    // the two lists be matched by position.
    const QStringList partnerViewsBefore = repository::testing::rowTexts(partner, QStringLiteral("SELECT ID, PROPERTIES FROM VLVIEWS ORDER BY ID"));
    // Has to be read before the move, which deletes this row from the source. Afterwards
    // context.fipsProject must agree with bit 0x10 of it.
    const int32_t flags = from.scalar(QStringLiteral("SELECT FLAGS FROM VLPROJECTS WHERE ID = ?"), {oldKey}).toInt();

    move::RunMoveSequence(context);
    ASSERT_FALSE(context.moveFailed) << context.reports.join(u'\n').toStdString();
    EXPECT_EQ(context.fipsProject, (flags & 0x10) != 0);

    // The phases: status texts in order, progress to the maximum.
    QStringList expected;
    // A phase whose status is 0 shows no text and is left out. Comparing the whole list checks the
    // order and also that no text appears twice or is missing.
    for (const MovePhase& phase : MovePhases(oldKey))
        if (phase.status)
            expected.append(move::ResourceText(phase.status));
    EXPECT_EQ(window->statusTexts, expected);
    EXPECT_EQ(window->progressValue(), kMoveProgressMax);
    EXPECT_FALSE(window->buttonsEnabled);

    // The source no longer holds the project; the destination holds it whole.
    EXPECT_EQ(count(from, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTS WHERE ID = ?"), {oldKey}), 0);
    EXPECT_EQ(count(from, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTREQUIREMENTS WHERE PROJECTID = ?"), {oldKey}), 0);
    // The new key comes from the rewritten project file and not from the key maps, so the counts
    // below also prove that the file names a project the destination really holds.
    const auto newKey = repository::readProjectFile(sample->mainPath()).key;
    EXPECT_NE(newKey, 0);
    EXPECT_EQ(count(*destination, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTREQUIREMENTS WHERE PROJECTID = ?"), {newKey}), requirements);
    EXPECT_EQ(count(*destination, QStringLiteral("SELECT COUNT(*) FROM VLVIEWS WHERE PROJECTID = ?"), {newKey}), views);
    // No project filter is needed: the destination was created fresh for this test, so its query
    // definitions all come from the move.
    EXPECT_EQ(count(*destination, QStringLiteral("SELECT COUNT(*) FROM VLQUERYDEFINITIONS WHERE QUERYSTRING IS NULL OR QUERYSTRING = ''")), 0);
    EXPECT_TRUE(QFile::exists(QDir(sample->folder()).filePath(QStringLiteral("Sample.bakvls"))));
    EXPECT_TRUE(QFile::exists(move::KeyConversionLogPath(context)));

    // Opened from its rewritten file through the object model.
    const auto application = com::makeObject<repository::Application>();
    const com::Ptr<repository::Project> moved = application->openProject(sample->mainPath(), 1, QStringLiteral("admin"), QString(), 1, 2);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->key(), newKey);
    // The key maps are looked up by the old key as decimal text in a Variant, not by the number.
    // The entry's newKey() is the key in the destination.
    const int32_t newRequirement = context.keyMaps.RequirementKeyMap.item(com::Variant(QString::number(oldRequirement)))->newKey();
    const com::Ptr<repository::Requirement> requirement = moved->getRequirement(newRequirement, 1);
    ASSERT_TRUE(requirement);
    EXPECT_EQ(requirement->tag(), tracedTag);
    // Every moved query definition reads back in prefixed form as its source did, its stored
    // form naming the new keys (on the move's application, where the partner is open).
    ASSERT_TRUE(context.queryDefinitions);
    const com::LateBound reopened = move::Application(context).object("OpenProject", sample->mainPath(), int32_t(1), QStringLiteral("admin"),
                                                                      QString(), int32_t(1), int32_t(2));
    ASSERT_TRUE(reopened);
    const com::LateBound engine(com::createObject(u"VlQueryEngine.QueryEngine"));
    int compared = 0;  // stored forms that changed with the keys
    // ASSERT_TRUE inside this lambda returns from the lambda, not from the test, so after one
    // query that cannot be built the loop goes on with the next and each failing string is
    // reported.
    context.keyMaps.QueryKeyMap.forEach([&](const clsKeyMap& m) {
        const QString stored = destination->scalar(QStringLiteral("SELECT QUERYSTRING FROM VLQUERYDEFINITIONS WHERE ID = ?"), {m.newKey()}).toString();
        // Build takes these three by reference, so they must be named variants that outlive the
        // call. `message` is printed when no definition comes back, and `definition` receives the
        // object whose QueryString is compared.
        com::Variant project = reopened.variant();
        com::Variant message{QString()};
        com::Variant definition;
        engine.call("Build", int32_t(1), int32_t(2), com::Variant::byRef(project), stored, com::Variant::byRef(message),
                    com::Variant::byRef(definition));
        ASSERT_TRUE(com::LateBound::of(definition)) << stored.toStdString() << " " << message.toString().toStdString();
        com::Variant prefixedForm(int32_t(1));
        EXPECT_EQ(com::LateBound::of(definition).call("QueryString", com::Variant::byRef(prefixedForm)).toString(),
                  move::GetPrefixedQString(*context.queryDefinitions, m.oldKey()));
        const QString before = from.scalar(QStringLiteral("SELECT QUERYSTRING FROM VLQUERYDEFINITIONS WHERE ID = ?"), {m.oldKey()}).toString();
        if (stored != before)
            ++compared;
    });
    // Guards against a loop that proves nothing. With an empty query map the lambda would not run
    // at all, and with strings carried over unchanged `compared` would stay 0; both end here.
    EXPECT_GT(compared, 0);
    // The project was opened twice, once late bound through the move's application and once
    // directly, and each object needs its own close.
    reopened.call("CloseProject");
    moved->closeProject();

    // The moved project's record of the partner takes the larger next key of the two databases,
    // reserved in both; the partner's record of the moved project takes the same key, linked with 1.
    const clsExternalProject& item = context.externalProjects.front();
    // The destination's LASTKEY was 40, so the moved project takes 41. That leaves 42 as the
    // destination's next key against 57 in the partner's database, and the larger one, 57, is used
    // for the records on both sides.
    EXPECT_EQ(newKey, 41);
    // NewKey is the key of the partner's record in the destination. NewPointerKey is the key of
    // the moved project's record in the partner's database. The move keeps the two equal, which is
    // why the key has to be free on both sides.
    EXPECT_EQ(item.NewKey, 57);
    EXPECT_EQ(item.NewPointerKey, 57);
    // Both counters must have reached 57, or the next project made in either database could be
    // handed a key that is already in use. More than 57 is allowed, as further keys may have been
    // drawn.
    EXPECT_GE(count(*destination, QStringLiteral("SELECT LASTKEY FROM VLKEYS WHERE KEYCLASS = 'Project'")), 57);
    EXPECT_GE(count(partner, QStringLiteral("SELECT LASTKEY FROM VLKEYS WHERE KEYCLASS = 'Project'")), 57);
    EXPECT_EQ(count(partner, QStringLiteral("SELECT CONNECTATOPEN FROM VLPROJECTEXTERNALPROJECTS WHERE EXTERNALPROJECTID = 57")), 1);
    EXPECT_EQ(count(*destination, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTEXTERNALPROJECTS WHERE PROJECTID = ? AND EXTERNALPROJECTID = 57"),
                    {newKey}),
              1);
    // The partner's views of the moved project name its new record on either axis.
    const QStringList partnerViewsAfter = repository::testing::rowTexts(partner, QStringLiteral("SELECT ID, PROPERTIES FROM VLVIEWS ORDER BY ID"));
    // A fatal check, because the loop below indexes both lists with the same position.
    ASSERT_EQ(partnerViewsAfter.size(), partnerViewsBefore.size());
    int converted = 0;
    for (qsizetype i = 0; i < partnerViewsBefore.size(); ++i) {
        // Each row text is the ID and the properties joined by a bar. section(u'|', 1) takes
        // everything after the first bar, so "9100|;externalProjectID=/i57;" gives
        // ";externalProjectID=/i57;", and a bar inside the properties does not cut them short.
        const QString before = partnerViewsBefore[i].section(u'|', 1);
        const QString after = partnerViewsAfter[i].section(u'|', 1);
        // The two axes are tested and counted separately. View 9100 names the moved project on
        // both, so it alone brings `converted` to 2, the minimum asked below; without that minimum
        // the loop could pass with no view matched.
        for (const bool horizontal : {false, true})
            if (move::IsExternalProjectInString(context, before, item.OriginalPointerKey, horizontal)) {
                EXPECT_TRUE(move::IsExternalProjectInString(context, after, item.NewPointerKey, horizontal)) << after.toStdString();
                ++converted;
            }
    }
    EXPECT_GE(converted, 2);
    const auto newKeyOf = [](const clsKeys& map, int32_t old) { return map.item(com::Variant(QString::number(old)))->newKey(); };
    EXPECT_EQ(repository::testing::rowTexts(partner, QStringLiteral("SELECT REQUIREMENTTYPEID, SECONDARYREQTYPEID FROM VLVIEWS WHERE ID = 9100")),
              QStringList{QStringLiteral("%1|%2").arg(newKeyOf(context.keyMaps.ReqTypeKeyMap, rowsType)).arg(newKeyOf(context.keyMaps.ReqTypeKeyMap, columnsType))});
    // Each expected part ends in a semicolon or the list's closing text, so a key is matched
    // whole: "/i57;" is not found in "/i570;". The parts are searched one by one, which leaves
    // their order in the stored text open.
    const QString across = partner.scalar(QStringLiteral("SELECT PROPERTIES FROM VLVIEWS WHERE ID = 9100")).toString();
    for (const QString& part : {QStringLiteral("externalProjectID=/i57;"), QStringLiteral("externalProjectIDHoriz=/i57;"),
                                QStringLiteral("ReqTypeKey=/i%1;").arg(newKeyOf(context.keyMaps.ReqTypeKeyMap, rowsType)),
                                QStringLiteral("horizReqTypeKey=/i%1;").arg(newKeyOf(context.keyMaps.ReqTypeKeyMap, columnsType)),
                                QStringLiteral("attributeKeys=/c(i%1,yauthor:)").arg(newKeyOf(context.keyMaps.FieldKeyMap, attribute))})
        EXPECT_TRUE(across.contains(part)) << across.toStdString() << " lacks " << part.toStdString();

    // The partner's traces point at the moved requirements under the moved project's new record.
    EXPECT_EQ(count(partner, QStringLiteral("SELECT COUNT(*) FROM VLTORELATIONSHIPS WHERE EXTERNALPROJECTID <> 0 OR EXTERNALPROJECTTOID <> 0")),
              partnerTraces);
    // Counts traces that name the moved project's new record but end at a key outside the set of
    // moved requirements; 0 means each one was converted. The lambda runs on the spot to join the
    // new keys into the NOT IN list. They are integers from the key map, so they are written
    // straight into the SQL, while the project key is bound.
    EXPECT_EQ(count(partner, QStringLiteral("SELECT COUNT(*) FROM VLTORELATIONSHIPS WHERE EXTERNALPROJECTTOID = ? AND TOID NOT IN (%1)")
                                 .arg([&] {
                                     QStringList keys;
                                     context.keyMaps.RequirementKeyMap.forEach([&](const clsKeyMap& m) { keys << QString::number(m.newKey()); });
                                     return keys.join(u',');
                                 }()),
                    {item.NewPointerKey}),
              0);
    // The record is found by its new ID together with the project's GUID, which a move leaves
    // unchanged. The two checks after it make sure that the old ID is gone from the link table as
    // well as from the record table, so no second record of the same project stays behind.
    EXPECT_EQ(count(partner, QStringLiteral("SELECT COUNT(*) FROM VLEXTERNALPROJECTS WHERE ID = ? AND VLGUID = ?"),
                    {item.NewPointerKey, sample->main().project.guid}),
              1);
    EXPECT_EQ(count(partner, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTEXTERNALPROJECTS WHERE EXTERNALPROJECTID = ?"), {item.OriginalPointerKey}),
              0);
    EXPECT_EQ(count(partner, QStringLiteral("SELECT COUNT(*) FROM VLEXTERNALPROJECTS WHERE ID = ?"), {item.OriginalPointerKey}), 0);
    EXPECT_EQ(requirement->text(), oldText);
}

// A source that refuses to give the project up: the move stands (the files name the destination,
// which holds the project with its revision), and the user is told it is in both databases and
// which copy to remove, in a warning and at the end of the closing report.
TEST_P(VlDataTransportWizMove, ASourceDeletionThatFailsLeavesTheMoveStandingAndNamesTheCopyToRemove) {
    Database& from = sample->mainDatabase();
    // The two engines need different statements for the same effect: SQLite raises the abort in
    // the trigger body, while PostgreSQL wants a trigger function first and a trigger that calls
    // it. Either way a DELETE on VLPROJECTS fails with the text that is searched for in the
    // message below.
    if (GetParam().from == Engine::SQLite) {
        from.run(QStringLiteral("CREATE TRIGGER KEEP_PROJECTS BEFORE DELETE ON VLPROJECTS BEGIN SELECT RAISE(ABORT, 'kept by a trigger'); END"));
    } else {
        from.run(QStringLiteral("CREATE FUNCTION KEEP_PROJECTS() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'kept by a trigger'; END $$"));
        from.run(QStringLiteral("CREATE TRIGGER KEEP_PROJECTS BEFORE DELETE ON VLPROJECTS FOR EACH ROW EXECUTE FUNCTION KEEP_PROJECTS()"));
    }
    const int32_t oldKey = sample->main().project.projectKey;
    const QString guid = sample->main().project.guid;
    const int revisions = count(from, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTHISTORY WHERE ID = ?"), {oldKey});
    // Both descriptions are taken before the move runs, so the expected sentence does not depend
    // on what the move does to the link files held in the context.
    const QString to = move::DatabaseDescription(context, context.destLinkFile);
    const QString old = move::DatabaseDescription(context, context.sourceLinkFile);
    QStringList shown;
    // Stands in for the message box and keeps each text shown, so that the test can ask for
    // exactly one. The style is checked here because it is not stored.
    context.showMessage = [&](const QString&, const QString& text, int style) {
        shown << text;
        EXPECT_EQ(style, ui::msgbox::Exclamation);
    };
    QString report;
    // The first callback, which the fault test uses to make the rewrite fail, is left empty. The
    // second builds the closing report at the point where the sequence offers it, and the
    // kept-source text must already be set by then to appear at the report's end.
    move::RunMoveSequence(context, {}, [&] { report = move::PreparePostReport(context); });

    ASSERT_FALSE(context.moveFailed) << context.reports.join(u'\n').toStdString();
    const auto newKey = repository::readProjectFile(sample->mainPath()).key;
    EXPECT_EQ(count(*destination, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTS WHERE ID = ? AND VLGUID = ?"), {newKey, guid}), 1);
    // The history is moved with its rows and the move adds one revision of its own. With 3 rows in
    // the source, for example, the destination must hold 4.
    EXPECT_EQ(count(*destination, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTHISTORY WHERE ID = ?"), {newKey}), revisions + 1) << "the revision is written";
    EXPECT_EQ(count(from, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTS WHERE ID = ? AND VLGUID = ?"), {oldKey, guid}), 1);

    // The overload with four strings fills all markers in one pass, so a percent sign followed by
    // a digit inside a database description is not taken for a marker, as it could be with chained
    // calls.
    const QString kept = QStringLiteral("The project was moved, but it could not be removed from its old database, so it is now in both. "
                                        "Its project file opens the copy in %1; remove the one left in %2 under the key %3 and the GUID %4.")
                             .arg(to, old, QString::number(oldKey), guid);
    EXPECT_TRUE(context.sourceKeptText.startsWith(kept + QStringLiteral("\r\n\r\nDescription: "))) << context.sourceKeptText.toStdString();
    EXPECT_TRUE(context.sourceKeptText.contains(QStringLiteral("kept by a trigger"))) << context.sourceKeptText.toStdString();
    // The text names both databases to the user, so the descriptions in it must leave out the
    // password entry of the connection string.
    EXPECT_FALSE(context.sourceKeptText.contains(QStringLiteral("PWD=")));
    EXPECT_EQ(shown, QStringList{context.sourceKeptText});
    EXPECT_TRUE(report.contains(QStringLiteral("\r\n\r\nObjects moved:\r\n"))) << report.toStdString();
    EXPECT_TRUE(report.endsWith(QStringLiteral("\r\n\r\n") + context.sourceKeptText)) << report.toStdString();
}

// Calls the checks one after another on a single context, each part changing the data a little and
// relying on what the parts before it left. The project is secured last, since the earlier parts
// expect an unsecured one.
TEST_P(VlDataTransportWizMove, EachCheckWithItsMessage) {
    Database& from = sample->mainDatabase();
    const QString guid = sample->main().project.guid;
    // The project file's GUID against its project row, letter case counting.
    EXPECT_TRUE(move::PerformGUIDCheck(context));
    context.sourceProjectFile->setValue(QStringLiteral("Project"), QStringLiteral("GUID"), guid.toLower(), com::Variant::missing(),
                                        com::Variant::missing());
    EXPECT_FALSE(move::PerformGUIDCheck(context));
    // The exact GUID is put back so that the checks below start again from a project file that
    // agrees with its row.
    context.sourceProjectFile->setValue(QStringLiteral("Project"), QStringLiteral("GUID"), guid, com::Variant::missing(), com::Variant::missing());
    // A destination holding the GUID refuses with 5020.
    EXPECT_FALSE(move::PerformGUIDExistsCheck(context));
    destination->run(QStringLiteral("INSERT INTO VLPROJECTS (ID, VLGUID, NAME) VALUES (900, ?, 'Copy')"), {guid});
    EXPECT_TRUE(move::PerformGUIDExistsCheck(context));
    EXPECT_EQ(context.reports.last(), move::ResourceText(5020));
    // The tracker integration: asked only where the database is ready (bit 2) and the project integrated.
    EXPECT_TRUE(move::PerformOstrelIntegrationCheck(context));
    from.run(QStringLiteral("INSERT INTO VLTLOGMAP (ID, OBJECTGUID) VALUES (1, ?)"), {guid});
    // In binary these are 001, 100 and 101: bit 2 is clear in each, so the check passes without a
    // question although the VLTLOGMAP row already marks the project as integrated.
    for (const int32_t flags : {1, 4, 5}) {
        from.run(QStringLiteral("UPDATE VLVELTRA SET RESERVEDFLAGS = ?"), {flags});
        EXPECT_TRUE(move::PerformOstrelIntegrationCheck(context)) << flags;
        EXPECT_FALSE(context.ostrelIntegrated);
    }
    EXPECT_TRUE(window->questions.isEmpty());
    // 3 is 011 and 6 is 110, so bit 2 is set in both and the user is asked. The answer is yes for
    // 3 and no for 6, and the check returns that answer, while ostrelIntegrated becomes true in
    // either case because it records the finding and not the reply.
    for (const int32_t flags : {3, 6}) {
        from.run(QStringLiteral("UPDATE VLVELTRA SET RESERVEDFLAGS = ?"), {flags});
        window->answerYes = flags == 3;
        EXPECT_EQ(move::PerformOstrelIntegrationCheck(context), flags == 3);
        EXPECT_TRUE(context.ostrelIntegrated);
    }
    EXPECT_EQ(window->questions, QStringList(2, move::ResourceText(5059)));
    // Security and the administrator's logon.
    EXPECT_FALSE(move::IsSecurityEnabled(context, context.sourceProjectFile));
    sample->secureMainProject();
    EXPECT_TRUE(move::IsSecurityEnabled(context, context.sourceProjectFile));
    // Only the administrator with the right password gets through; a wrong password and another
    // user are refused alike. The first element spells out std::tuple so that the type of the list
    // can be deduced. The check after the loop asks that none of these refusals is recorded as a
    // failed move.
    for (const auto& [user, password, ok] : {std::tuple{"admin", "admin-pw", true}, {"admin", "wrong", false}, {"ann", "ann-pw", false}}) {
        window->VeltraUID = QString::fromLatin1(user);
        window->VeltraPW = QString::fromLatin1(password);
        EXPECT_EQ(move::IsLoginOK(context, context.sourceProjectFile), ok) << user << " " << password;
    }
    EXPECT_FALSE(context.moveFailed) << context.reports.join(u'\n').toStdString();
}

// The pre-move sequence as the step driver runs it on Next: each refusal with its message and
// the lock released; the logon asked again after a refusal; an earlier failure cleared.
TEST_P(VlDataTransportWizMove, PreMoveSequenceChecksInOrderAndReleasesTheLockOnARefusal) {
    // The pre-move sequence collects the external projects itself, so what prepare or an earlier
    // run opened has to be closed and dropped before each run that gets that far.
    const auto closeExternalProjects = [&] {
        for (clsExternalProject& p : context.externalProjects)
            if (p.oProject)
                p.oProject.call("CloseProject");
        context.externalProjects.clear();
    };
    closeExternalProjects();
    const QString path = window->sourceLocationText;

    // Comparing the whole report list with one text shows that the sequence stops at the missing
    // source location. It has taken no lock at that point.
    window->sourceLocationText.clear();
    EXPECT_FALSE(move::RunPreMoveSequence(context));
    EXPECT_EQ(context.reports, QStringList{move::ResourceText(5003)}) << "no other check runs";
    EXPECT_FALSE(context.sourceLock);
    window->sourceLocationText = path;

    context.reports.clear();
    context.moveFailed = true;  // an earlier attempt's failure
    context.errorText = QStringLiteral("earlier");
    window->VeltraUID = QStringLiteral("Data Transport");
    ASSERT_TRUE(move::RunPreMoveSequence(context)) << context.reports.join(u'\n').toStdString();
    EXPECT_FALSE(context.moveFailed);
    EXPECT_TRUE(context.sourceLock);
    EXPECT_EQ(window->UserID, QStringLiteral("dtcw")) << "an unsecured project opens under the tools' account";
    EXPECT_TRUE(window->PW.isEmpty());
    EXPECT_EQ(window->preReportText, move::PreparePreReport(context));
    EXPECT_EQ(window->logonDialogsShown, 0) << "an unsecured project asks no logon";

    // The lock would otherwise still be held from the successful run when the sequence is started
    // again for the secured project.
    move::ReleaseSourceLock(context);

    sample->secureMainProject();
    // The window hands out one entry of `logons` for each dialog. The wrong password gives message
    // 5009 and a second dialog, the right one ends the asking, and so two dialogs are counted with
    // a single report.
    window->logons = {{QStringLiteral("admin"), QStringLiteral("wrong")}, {QStringLiteral("admin"), QStringLiteral("admin-pw")}};
    context.reports.clear();
    closeExternalProjects();
    ASSERT_TRUE(move::RunPreMoveSequence(context)) << context.reports.join(u'\n').toStdString();
    EXPECT_EQ(window->logonDialogsShown, 2);
    EXPECT_EQ(context.reports, QStringList{move::ResourceText(5009)});
    EXPECT_EQ(window->UserID, QStringLiteral("admin"));
    EXPECT_EQ(window->PW, QStringLiteral("admin-pw"));
    // Back to step 1 releases the lock; a cancelled logon then stays on step 1.
    move::ReleaseSourceLock(context);
    closeExternalProjects();
    context.reports.clear();
    // The list of logons is used up by now, so the dialog counts as cancelled. That makes 3
    // dialogs in total, 2 from the run before and 1 here. A cancel is no refusal, so nothing is
    // reported, yet the lock must be given back as after a refusal.
    EXPECT_FALSE(move::RunPreMoveSequence(context));
    EXPECT_EQ(window->logonDialogsShown, 3);
    EXPECT_TRUE(context.reports.isEmpty());
    EXPECT_FALSE(context.sourceLock);
    EXPECT_EQ(window->CurrentProject, QFileInfo(path).absoluteFilePath());
}

// The step driver through the four steps as a user goes: buttons, help topics, Back releasing
// the lock, the move with its report, and Cancel after it without a question.
TEST_P(VlDataTransportWizMove, StepDriverWalksTheFourStepsAndCancelEndsWithoutAQuestionAfterTheMove) {
    // Stepping forward to the report page makes the driver run the pre-move sequence, which builds
    // the collection anew, so the one from prepare is closed first.
    for (clsExternalProject& p : context.externalProjects)
        if (p.oProject)
            p.oProject.call("CloseProject");
    context.externalProjects.clear();
    StepDriver driver(context);
    // Puts the step number, the two button states and the two captions into one line, so that each
    // expectation covers them all and a failure shows the whole state. The states print as 0 or 1.
    const auto buttons = [&] {
        const StepDriver::Buttons& b = driver.buttons();
        return QStringLiteral("%1 back=%2 next=%3 '%4' cancel='%5'")
            .arg(driver.currentStep()).arg(b.back).arg(b.next).arg(b.nextCaption, b.cancelCaption);
    };
    driver.ShowStep(StepDriver::kIntroduction, StepDriver::kLoad);
    EXPECT_EQ(buttons(), QStringLiteral("0 back=0 next=1 '&Next >' cancel=''"));
    EXPECT_TRUE(driver.helpTopic().endsWith(QStringLiteral("r_db_conv_wiz_introduction.html")));

    driver.ShowStep(StepDriver::kProjectFiles, StepDriver::kNext);
    EXPECT_TRUE(driver.sourceLocationCleared());
    EXPECT_EQ(buttons(), QStringLiteral("1 back=1 next=1 '&Next >' cancel=''")) << "a destination is chosen";

    // Cancel asks first; No leaves everything as it was.
    window->answerYes = false;
    EXPECT_FALSE(driver.Cancel());
    EXPECT_EQ(window->questions, QStringList{move::ResourceText(5008)});
    EXPECT_FALSE(context.moveFailed);

    driver.ShowStep(StepDriver::kPreReport, StepDriver::kNext);
    EXPECT_EQ(buttons(), QStringLiteral("2 back=1 next=1 '&Move' cancel=''")) << context.reports.join(u'\n').toStdString();
    EXPECT_TRUE(context.sourceLock);
    driver.ShowStep(StepDriver::kProjectFiles, StepDriver::kBack);
    EXPECT_FALSE(context.sourceLock) << "Back releases the lock";
    EXPECT_EQ(driver.currentStep(), StepDriver::kProjectFiles);

    // Going forward a second time shows that the lock given back by Back can be taken again. The
    // check is fatal because the move in the next step may start from the report page only.
    driver.ShowStep(StepDriver::kPreReport, StepDriver::kNext);
    ASSERT_EQ(driver.currentStep(), StepDriver::kPreReport) << context.reports.join(u'\n').toStdString();
    driver.ShowStep(StepDriver::kPostReport, StepDriver::kNext);
    EXPECT_TRUE(context.moveCompleted) << context.reports.join(u'\n').toStdString();
    EXPECT_EQ(driver.outcomeText(), move::ResourceText(2005));
    EXPECT_TRUE(driver.postReport().startsWith(move::ResourceText(6000))) << driver.postReport().toStdString();
    EXPECT_TRUE(driver.postReport().contains(move::ResourceText(6005)));
    EXPECT_TRUE(driver.helpTopic().endsWith(QStringLiteral("r_db_conv_wiz_post_conversion_report.html")));
    EXPECT_EQ(buttons(), QStringLiteral("3 back=0 next=0 '&Move' cancel='&Close'"));

    // The question list still holds the 5008 from the first Cancel, so it is emptied to show that
    // the second one asks nothing. The project count is taken before that Cancel, because undoing
    // a finished move would lower it.
    window->questions.clear();
    const int projects = count(*destination, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTS"));
    EXPECT_TRUE(driver.Cancel());
    EXPECT_TRUE(window->questions.isEmpty());
    EXPECT_EQ(count(*destination, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTS")), projects) << "a completed move keeps its copy";
}

TEST_P(VlDataTransportWizMove, ASecuredExternalProjectAsksUntilAnAdministratorLogsOnOrCancel) {
    Database& partner = sample->partnerDatabase();
    // Security is switched on in the project rows and the administrator gets a password in its
    // stored form. Both are needed: the first makes the collection ask for a logon, the second
    // decides which logon is accepted.
    partner.run(QStringLiteral("UPDATE VLPROJECTS SET SECURITYENABLED = 1"));
    partner.run(QStringLiteral("UPDATE VLUSERS SET PASSWORD = ? WHERE LOGINNAME = 'admin'"), {repository::makeStoredPassword(QStringLiteral("admin-pw"))});
    // These were opened by prepare while the partner was still unsecured. Only the objects are
    // closed here; the old entries stay in the list, and the cancelled build below must leave it
    // empty.
    for (clsExternalProject& p : context.externalProjects)
        p.oProject.call("CloseProject");
    // A wrong password, then Cancel: stays, without the collection.
    window->logons = {{QStringLiteral("admin"), QStringLiteral("wrong")}};
    bool canceled = false;
    const qsizetype shown = context.reports.size();
    EXPECT_FALSE(move::BuildExternalProjectCollection(context, context.sourceProjectFile, canceled));
    EXPECT_TRUE(canceled);
    EXPECT_EQ(window->logonDialogsShown, 2);
    EXPECT_EQ(window->CurrentProject, sample->partnerPath());
    ASSERT_EQ(context.reports.size(), shown + 1);
    EXPECT_TRUE(context.reports.last().startsWith(move::ResourceText(5009)));
    EXPECT_TRUE(context.externalProjects.empty());
    // The administrator's logon is taken.
    window->logons = {{QStringLiteral("admin"), QStringLiteral("wrong")}, {QStringLiteral("admin"), QStringLiteral("admin-pw")}};
    window->logonDialogsShown = 0;
    // `canceled` is still true from the call before, so the expectation after this one also shows
    // that the function resets it on success.
    EXPECT_TRUE(move::BuildExternalProjectCollection(context, context.sourceProjectFile, canceled));
    EXPECT_FALSE(canceled);
    EXPECT_EQ(window->logonDialogsShown, 2);
    ASSERT_EQ(context.externalProjects.size(), 1u);
    EXPECT_FALSE(context.moveFailed) << context.reports.join(u'\n').toStdString();
}

// The partner in the moved project's own source database: its repointing runs on the move's
// connection to the source, and the source keeps the partner whole when the project leaves.
class VlDataTransportWizMoveSameDatabase : public ::testing::TestWithParam<Route> {
protected:
    static void SetUpTestSuite() { registerComponents(); }
};

TEST_P(VlDataTransportWizMoveSameDatabase, ThePartnerBesideTheProjectIsRepointedOnTheMovesConnection) {
    repository::testing::TestDatabases databases;
    const std::shared_ptr<Database> shared = databases.newDatabase(GetParam().from);
    const std::shared_ptr<Database> destination = databases.newDatabase(GetParam().to);
    QTemporaryDir folder;
    repository::sample::SampleOptions options;
    options.folder = folder.path();
    // The same database is passed for both roles, so the main project and the partner share all
    // tables and differ only by their keys. MoveFixture cannot be used here, as its sample keeps
    // the two in separate databases.
    const repository::sample::SampleSet set = repository::sample::buildSampleDatabases(*shared, *shared, options);
    const QString mainPath = QDir(folder.path()).filePath(QStringLiteral("Sample.vls"));
    const QString partnerPath = QDir(folder.path()).filePath(QStringLiteral("Partner.vls"));
    // The builder fills the database, and the project files are written here. Each must carry the
    // key and GUID of its own project, since both link to the same database and nothing else tells
    // the projects apart.
    for (const auto& [path, project] : {std::pair{mainPath, &set.main}, std::pair{partnerPath, &set.partner}}) {
        repository::ProjectFileInfo info;
        info.path = path;
        info.name = project->name;
        info.key = project->project.projectKey;
        info.guid = project->project.guid;
        info.prefix = project->prefix;
        info.ownerKey = project->project.creatorUserKey;
        info.database = shared->settings();
        repository::writeProjectFiles(info);
    }
    // Adds the tools' account to the administrator's group. With two projects in the table there
    // can be more than one row named admin; MIN(ID) picks a single one, because a SELECT giving
    // two rows would insert ID 9000 twice.
    shared->run(QStringLiteral("INSERT INTO VLUSERS (ID, LOGINNAME, GROUPID) SELECT 9000, 'dtcw', GROUPID FROM VLUSERS WHERE LOGINNAME = 'admin' "
                               "AND ID = (SELECT MIN(ID) FROM VLUSERS WHERE LOGINNAME = 'admin')"));
    repository::ProjectFileInfo target;
    target.path = QDir(folder.path()).filePath(QStringLiteral("Target.vls"));
    target.name = QStringLiteral("Target");
    target.database = destination->settings();
    repository::writeProjectFiles(target);
    MoveContext context;
    context.sourceProjectFile = move::GetVLS(mainPath);
    context.destProjectFile = move::GetVLS(mainPath);
    context.sourceLinkFile = move::GetVLL(mainPath);
    context.destLinkFile = repository::ProjectFile::open(target.linkFilePath);
    context.keyLogFolder = folder.path();
    const auto window = std::make_shared<PlainWizardWindow>();
    window->UserID = window->VeltraUID = QStringLiteral("admin");
    window->sourceLocationText = mainPath;
    context.window = window;
    bool canceled = false;
    ASSERT_TRUE(move::BuildExternalProjectCollection(context, context.sourceProjectFile, canceled)) << context.reports.join(u'\n').toStdString();
    ASSERT_EQ(context.externalProjects.size(), 1u);
    // Taken before the move, as the partner's requirements lie in the same table from which the
    // main project's rows are deleted. The same number afterwards shows that the deletion kept to
    // its own project key.
    const int32_t partnerKey = set.partner.project.projectKey;
    const int partnerRequirements =
        count(*shared, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTREQUIREMENTS WHERE PROJECTID = ?"), {partnerKey});
    move::RunMoveSequence(context);
    ASSERT_FALSE(context.moveFailed) << context.reports.join(u'\n').toStdString();
    const clsExternalProject& item = context.externalProjects.front();
    EXPECT_EQ(count(*shared, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTS WHERE ID = ?"), {set.main.project.projectKey}), 0);
    EXPECT_EQ(count(*shared, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTREQUIREMENTS WHERE PROJECTID = ?"), {partnerKey}), partnerRequirements);
    // Joins the partner's link row to the record it points at, so the count is 1 only if both
    // carry the new pointer key and the record has the moved project's GUID. The query after it
    // checks the opposite direction in the destination, under NewKey.
    EXPECT_EQ(count(*shared, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTEXTERNALPROJECTS L, VLEXTERNALPROJECTS E WHERE L.PROJECTID = ? AND "
                                            "L.EXTERNALPROJECTID = E.ID AND E.ID = ? AND E.VLGUID = ?"),
                    {partnerKey, item.NewPointerKey, set.main.project.guid}),
              1);
    EXPECT_EQ(count(*destination, QStringLiteral("SELECT COUNT(*) FROM VLEXTERNALPROJECTS WHERE ID = ? AND VLGUID = ?"),
                    {item.NewKey, set.partner.project.guid}),
              1);
    // This suite has no TearDown, so the test closes the projects it opened before its local
    // databases and folder go out of scope.
    for (clsExternalProject& p : context.externalProjects)
        p.oProject.call("CloseProject");
}

INSTANTIATE_TEST_SUITE_P(Routes, VlDataTransportWizMoveSameDatabase,
                         ::testing::ValuesIn(testing::kRoutes), [](const auto& info) { return testing::routeName(info.param); });

// Where a move is made to fail: the n-th store into a table, the project file service once
// the move has copied everything (the rewrite), a query engine that is not installed, or the
// partner's database refusing its repointing half-way.
struct Fault {
    // The rows of kFaults are filled by position, so a new field belongs at the end with a default
    // value, as partnerRefusesLinks has, to keep the existing rows valid. The name becomes part of
    // the test's name and must be unique and made of letters, digits or underscores.
    const char* name;
    const char* table;      // a store into it fails
    bool rewrite = false;   // the project file service fails after the copy
    bool noQueryEngine = false;
    const char* reported;   // what the error text names
    bool partnerRefusesLinks = false;  // the partner's database refuses new link rows (its repointing fails)
};

// In a row with a table, the first store into that table fails and the error text must name the
// table. The rows without one fail by other means, and there the error text must name the routine
// that stopped, spelled exactly as the move reports it.
const Fault kFaults[] = {
    {"Groups", "VLUSERGROUPS", false, false, "VLUSERGROUPS"},
    {"Project", "VLPROJECTS", false, false, "VLPROJECTS"},
    {"Attributes", "VLUSERDEFINEDFIELDS", false, false, "VLUSERDEFINEDFIELDS"},
    {"TypeFields", "VLREQUIREMENTTYPEFIELDS", false, false, "VLREQUIREMENTTYPEFIELDS"},
    {"Documents", "VLDOCUMENTS", false, false, "VLDOCUMENTS"},
    {"Requirements", "VLREQUIREMENTS", false, false, "VLREQUIREMENTS"},
    {"ProjectRequirements", "VLPROJECTREQUIREMENTS", false, false, "VLPROJECTREQUIREMENTS"},
    {"Values", "VLUSERDEFINEDFIELDVALUES", false, false, "VLUSERDEFINEDFIELDVALUES"},
    {"History", "VLREQUIREMENTHISTORY", false, false, "VLREQUIREMENTHISTORY"},
    {"Discussions", "VLDISCUSSIONS", false, false, "VLDISCUSSIONS"},
    {"Relationships", "VLTORELATIONSHIPS", false, false, "VLTORELATIONSHIPS"},
    {"Queries", "VLQUERYDEFINITIONS", false, false, "VLQUERYDEFINITIONS"},
    {"Views", "VLVIEWS", false, false, "VLVIEWS"},
    {"Packages", "VLPACKAGES", false, false, "VLPACKAGES"},
    {"PackageElements", "VLPACKAGEELEMENTS", false, false, "VLPACKAGEELEMENTS"},
    {"PackageUsers", "VLPACKAGEUSERS", false, false, "VLPACKAGEUSERS"},
    {"NoQueryEngine", nullptr, false, true, "BuildQueryDefinations"},
    {"Rewrite", nullptr, true, false, "WriteVLSModifications"},
    {"PartnerRepointing", nullptr, false, false, "PerformExternalProjectModifications", true},
};

class VlDataTransportWizMoveFault : public MoveFixture, public ::testing::TestWithParam<std::tuple<Route, Fault>> {
protected:
    static void SetUpTestSuite() { registerComponents(); }
    void SetUp() override { prepare(std::get<0>(GetParam())); }
    void TearDown() override { finish(); }
};


// Takes a full dump of the three databases and the text of two files before the fault is set up,
// and compares them all after the failed run. Each row of kFaults stops the move at a different
// depth, so together they check the undoing of every stage listed there.
TEST_P(VlDataTransportWizMoveFault, LeavesEveryDatabaseAndFileAsItWas) {
    const Fault& fault = std::get<1>(GetParam());
    const QStringList destinationBefore = dumpOf(*destination);
    const QStringList sourceBefore = dumpOf(sample->mainDatabase());
    const QStringList partnerBefore = dumpOf(sample->partnerDatabase());
    const QString projectFileBefore = fileText(sample->mainPath());
    const QString linkFileBefore = fileText(destinationLink);
    if (fault.table)
        repository::DataServiceFaults::current().failUpdate(QString::fromLatin1(fault.table), 1);
    if (fault.noQueryEngine) {
        // The registration lies outside the test process's fixture state, so it is restored
        // further down, right after the report checks and before the databases are compared. The
        // tests that follow need the engine.
        ASSERT_EQ(testing_env::regsvr({QStringLiteral("-u"), QStringLiteral(VL_LIB_QUERYENGINE)}), 0);
    }
    if (fault.partnerRefusesLinks) {
        Database& partner = sample->partnerDatabase();
        if (std::get<0>(GetParam()).from == Engine::SQLite) {
            // The trigger is added after the partner's dump was taken, so the comparison at the
            // end relies on dumps that do not list triggers. It refuses the insert of the new link
            // row, which lets the repointing begin and then fail.
            partner.run(QStringLiteral("CREATE TRIGGER REFUSE_LINKS BEFORE INSERT ON VLPROJECTEXTERNALPROJECTS BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        } else {
            partner.run(QStringLiteral("CREATE FUNCTION REFUSE_LINKS() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$"));
            partner.run(QStringLiteral("CREATE TRIGGER REFUSE_LINKS BEFORE INSERT ON VLPROJECTEXTERNALPROJECTS FOR EACH ROW EXECUTE FUNCTION REFUSE_LINKS()"));
        }
    }
    QString report;
    // The project file fault is switched on in the first callback, just before the rewrite,
    // because the move also uses project files earlier and would otherwise stop before it had
    // copied anything. The plan is cleared after the run so the fault does not reach the checks.
    move::RunMoveSequence(
        context,
        [&] {
            if (fault.rewrite)
                repository::FaultPlan::current().setProjectFileFails(true);
        },
        [&] { report = move::PreparePostReport(context); });
    repository::FaultPlan::current().clear();
    // The closing report, built after the rewrite, tells the failure and no counts.
    EXPECT_TRUE(report.contains(QStringLiteral("\r\n\r\nThe move stopped with this error:\r\n") + context.errorText)) << report.toStdString();
    EXPECT_FALSE(report.contains(QStringLiteral("Objects moved:"))) << report.toStdString();
    if (fault.noQueryEngine) {
        ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_LIB_QUERYENGINE)}), 0);
    }
    EXPECT_TRUE(context.moveFailed);
    // moveFailed alone could come from any error; the name in the text shows that the move stopped
    // at the place this row meant.
    EXPECT_TRUE(context.errorText.contains(QString::fromLatin1(fault.reported))) << context.errorText.toStdString();
    EXPECT_EQ(dumpOf(*destination), destinationBefore);
    EXPECT_EQ(dumpOf(sample->mainDatabase()), sourceBefore);
    EXPECT_EQ(dumpOf(sample->partnerDatabase()), partnerBefore);
    EXPECT_EQ(fileText(sample->mainPath()), projectFileBefore);
    EXPECT_EQ(fileText(destinationLink), linkFileBefore);
}

// The destination server lost mid-move, reached through a relay that can be cut without
// stopping the shared server: connections cut inside a row's transaction (a server restart) stop
// the move, which reports it and leaves everything as it was; a server that is gone leaves the
// clean-up unable to reach the destination, and the report names what stays there (the
// destination, the key and the GUID). A destination that refuses the clean-up is named the same way.
// Either way the move's journal stays, and the next run removes what stayed.
enum class Loss { ConnectionsCut, ServerGone, CleanUpRefused };

// The route is fixed from SQLite to PostgreSQL, because the relay stands between the move and a
// server reached by host and port. The parameter is the kind of loss instead of a route.
class VlDataTransportWizLostDestination : public MoveFixture, public ::testing::TestWithParam<Loss> {
protected:
    // Runs `action` once, when the move shows the status text of `status`.
    class ActingWindow final : public PlainWizardWindow {
    public:
        // The base class records the text first, so the list of statuses is complete even when the
        // action breaks the connection. Setting the action to null afterwards makes it run a
        // single time, should the same status be shown again.
        void setStatus(const QString& text) override {
            PlainWizardWindow::setStatus(text);
            if (action && text == move::ResourceText(status)) {
                action();
                action = nullptr;
            }
        }
        int32_t status = 0;
        std::function<void()> action;
    };

    static void SetUpTestSuite() { registerComponents(); }
    void SetUp() override {
        prepare(Route{Engine::SQLite, Engine::PostgreSQL});
        const repository::ConnectionSettings direct = destination->settings();
        relay = std::make_unique<repository::testing::TcpRelay>(direct.host, direct.port);
        // The server's password for any port, so that the relay's port finds it too.
        QFile serverPassFile(direct.passFile);
        ASSERT_TRUE(serverPassFile.open(QIODevice::ReadOnly));
        // A PostgreSQL password file line has the form host:port:database:user:password, so the
        // password is field 4 counted from 0, once the line end is trimmed off. The new line puts
        // a star in the first four fields, which matches any host and any port, including the
        // relay's.
        const QByteArray password = serverPassFile.readLine().trimmed().split(':').value(4);
        const QString passFile = QDir(destinationFolder.path()).filePath(QStringLiteral("relay.pgpass"));
        QFile relayPassFile(passFile);
        ASSERT_TRUE(relayPassFile.open(QIODevice::WriteOnly));
        relayPassFile.write("*:*:*:*:" + password + "\n");
        relayPassFile.close();
        // On Unix, libpq ignores a password file that others may read, so access is cut down to
        // the owner before the file is used.
        relayPassFile.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        repository::ConnectionSettings relayed = direct;
        relayed.port = relay->port();
        relayed.passFile = passFile;
        // Keeps the wait short when the relay is frozen and a new connection gets no answer.
        relayed.timeoutSeconds = 1;
        win::ProfileFile link = win::ProfileFile::load(destinationLink);
        // Only the link file is pointed at the relay. `destination` keeps its direct connection,
        // so the test can still look into the database while the move is cut off. The link file is
        // opened again below because the context still holds the settings read in prepare.
        repository::setLinkFileValues(link, relayed);
        ASSERT_EQ(link.save(), win::ERROR_SUCCESS);
        context.destLinkFile = repository::ProjectFile::open(destinationLink);
        acting = std::make_shared<ActingWindow>();
        acting->UserID = acting->VeltraUID = window->UserID;
        acting->sourceLocationText = window->sourceLocationText;
        acting->captionText = window->captionText;
        acting->preReportText = window->preReportText;
        context.window = window = acting;
    }
    void TearDown() override {
        // The relay may still be frozen if the test ended early, and closing the projects in
        // finish could then wait on a connection that does not answer.
        relay->thaw();
        finish();
    }

    std::unique_ptr<repository::testing::TcpRelay> relay;
    std::shared_ptr<ActingWindow> acting;
};

TEST_P(VlDataTransportWizLostDestination, TheMoveReportsItAndLeavesEverythingAsItWasOrNamesWhatStays) {
    const Loss loss = GetParam();
    const QString sourceLink = context.sourceLinkFile->location();
    const QString guid = context.sourceProjectFile->keyValue(QStringLiteral("Project"), QStringLiteral("GUID"));
    const QStringList destinationBefore = dumpOf(*destination);
    const QStringList sourceBefore = dumpOf(sample->mainDatabase());
    const QStringList partnerBefore = dumpOf(sample->partnerDatabase());
    const QString projectFileBefore = fileText(sample->mainPath());
    const QString sourceLinkBefore = fileText(sourceLink);
    const QString destinationLinkBefore = fileText(destinationLink);
    const int projectsBefore = count(*destination, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTS"));
    constexpr int32_t kDiscussionsStatus = 5032;
    acting->status = kDiscussionsStatus;
    bool cut = false;
    if (loss == Loss::ConnectionsCut) {
        // Inside a discussion's transaction: just before its row goes to the destination.
        Database::setProcessStatementObserver([&](const QString& sql) {
            // The observer sees statements of the whole process, so it picks the insert into
            // VLDISCUSSIONS by its text. `cut` limits the drop to the first match; cutting later
            // ones too would also break the clean-up, which has to succeed in this case.
            if (!cut && sql.contains(QStringLiteral("INSERT"), Qt::CaseInsensitive) && sql.contains(QStringLiteral("VLDISCUSSIONS"))) {
                cut = true;
                relay->dropConnections();
            }
        });
    } else if (loss == Loss::ServerGone) {
        // Frozen first and dropped second: in the other order a reconnect could slip through
        // between the two calls and the move would go on.
        acting->action = [&] {
            relay->freeze();
            relay->dropConnections();
        };
    } else {
        // Two things are needed here. The data service fault stops the move at its first
        // discussion, and the trigger then refuses the deletion that would remove the copied
        // project.
        destination->run(QStringLiteral(
            "CREATE FUNCTION KEEP_PROJECTS() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'kept'; END $$"));
        destination->run(QStringLiteral("CREATE TRIGGER KEEP_PROJECTS BEFORE DELETE ON VLPROJECTS FOR EACH ROW EXECUTE FUNCTION KEEP_PROJECTS()"));
        repository::DataServiceFaults::current().failUpdate(QStringLiteral("VLDISCUSSIONS"), 1);
    }
    move::RunMoveSequence(context);
    // The observer holds references to locals of this test, so it is removed before they go out of
    // scope, and before the statements of the checks below. Thawing the relay lets the journal be
    // settled through the same link file later.
    Database::setProcessStatementObserver({});
    relay->thaw();
    if (loss == Loss::ConnectionsCut) {
        ASSERT_TRUE(cut);
    }
    repository::DataServiceFaults::current().clear();
    EXPECT_TRUE(context.moveFailed);
    EXPECT_FALSE(context.moveCompleted);
    EXPECT_FALSE(context.errorText.isEmpty());
    EXPECT_EQ(dumpOf(sample->mainDatabase()), sourceBefore);
    EXPECT_EQ(dumpOf(sample->partnerDatabase()), partnerBefore);
    EXPECT_EQ(fileText(sample->mainPath()), projectFileBefore);
    EXPECT_EQ(fileText(sourceLink), sourceLinkBefore);
    EXPECT_EQ(fileText(destinationLink), destinationLinkBefore);
    // With just the connections cut, the clean-up can connect again and the destination must match
    // its dump exactly. The other two losses leave a copy behind, so the rest of the test is for
    // them.
    if (loss == Loss::ConnectionsCut) {
        EXPECT_EQ(dumpOf(*destination), destinationBefore) << context.errorText.toStdString();
        return;
    }
    // What could not be undone is named: where, under which key and GUID; and it is there.
    const QString stays = context.errorText;
    EXPECT_TRUE(stays.contains(QStringLiteral("left in"))) << stays.toStdString();
    // The move knows the destination through the link file alone, so the text must name the
    // relay's port and not the server's own.
    EXPECT_TRUE(stays.contains(QStringLiteral("PORT=%1").arg(relay->port()))) << stays.toStdString();
    EXPECT_TRUE(stays.contains(QStringLiteral("SCHEMA=") + destination->settings().schema)) << stays.toStdString();
    EXPECT_TRUE(stays.contains(guid)) << stays.toStdString();
    EXPECT_FALSE(stays.contains(QStringLiteral("PWD=")));
    // Looked up by GUID over the direct connection, without trusting the report. The blank after
    // the key in the search text below matters: "key 4 " is not found in "key 41 ".
    const QVariant key = destination->scalar(QStringLiteral("SELECT ID FROM VLPROJECTS WHERE VLGUID = ?"), {guid});
    ASSERT_TRUE(key.isValid()) << "the copy the report names is there";
    EXPECT_TRUE(stays.contains(QStringLiteral("key %1 ").arg(key.toInt()))) << stays.toStdString();
    EXPECT_EQ(count(*destination, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTS")), projectsBefore + 1);

    // The journal stays, and the next run settles it once the destination takes the clean-up.
    const QString journal = MoveJournal::pathFor(sample->mainPath());
    ASSERT_TRUE(QFile::exists(journal));
    // Without dropping the trigger the next run would be refused in the same way and the journal
    // would have to stay.
    if (loss == Loss::CleanUpRefused)
        destination->run(QStringLiteral("DROP TRIGGER KEEP_PROJECTS ON VLPROJECTS"));
    // A fresh context with nothing but the project path: settling must work from the journal
    // alone, as it would in a new process that knows nothing of the failed move.
    MoveContext next;
    EXPECT_TRUE(move::SettleMoveJournal(next, sample->mainPath())) << next.reports.join(u'\n').toStdString();
    EXPECT_FALSE(QFile::exists(journal));
    EXPECT_EQ(count(*destination, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTS")), projectsBefore);
    // The destination began empty of requirements, so 0 over the whole table shows that the
    // project's dependent rows went along with its project row.
    EXPECT_EQ(count(*destination, QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS")), 0);
    EXPECT_EQ(dumpOf(sample->mainDatabase()), sourceBefore);
}

INSTANTIATE_TEST_SUITE_P(Losses, VlDataTransportWizLostDestination,
                         ::testing::Values(Loss::ConnectionsCut, Loss::ServerGone, Loss::CleanUpRefused), [](const auto& info) {
                             switch (info.param) {
                             case Loss::ConnectionsCut: return std::string("ConnectionsCut");
                             case Loss::ServerGone: return std::string("ServerGone");
                             default: return std::string("CleanUpRefused");
                             }
                         });

// A destination link file naming its database by a relative path, as the sample tool writes it,
// with a database of that name beside the source project: the query strings are converted
// against the destination, in its link file's folder, and none is left empty.
class VlDataTransportWizRelativeDestination : public MoveFixture, public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerComponents(); }
    void SetUp() override { prepare({Engine::SQLite, Engine::SQLite}); }
    void TearDown() override { finish(); }
};

// Two databases of the same name lie in different folders and the link file gives just that name.
// If the name were resolved against the source's folder, the conversion would open the wrong
// database, which does not hold the moved project.
TEST_F(VlDataTransportWizRelativeDestination, QueryStringsAreConvertedInTheDestinationsFolder) {
    const QString name = QStringLiteral("Sample.vldb");
    // The other database of that name, beside the source project.
    repository::ConnectionSettings beside = databases.newSettings(Engine::SQLite);
    beside.databasePath = QDir(sample->folder()).filePath(name);
    // A file already there is left as it is; otherwise an empty database with the schema is made,
    // so that opening the wrong one would work and show up in the result rather than as a missing
    // file.
    if (!QFile::exists(beside.databasePath))
        repository::schema::ensure(*Database::open(beside, Database::OpenMode::Create));
    repository::ConnectionSettings settings = databases.newSettings(Engine::SQLite);
    settings.databasePath = QDir(destinationFolder.path()).filePath(name);
    // Replaces the database prepare made, so the counts below read the one the relative name has
    // to lead to.
    destination = Database::open(settings, Database::OpenMode::Create);
    repository::schema::ensure(*destination);
    QFile link(destinationLink);
    // Truncating drops what prepare wrote into the link file, including the path to its database.
    // The context has to open the file again after this, or it would go on with the earlier
    // settings.
    ASSERT_TRUE(link.open(QIODevice::WriteOnly | QIODevice::Truncate));
    link.write("[ODBC]\r\nDriver=QSQLITE\r\nDatabase=" + name.toLatin1() + "\r\n");
    link.close();
    context.destLinkFile = repository::ProjectFile::open(destinationLink);

    move::RunMoveSequence(context);
    ASSERT_FALSE(context.moveFailed) << context.reports.join(u'\n').toStdString();
    const auto newKey = repository::readProjectFile(sample->mainPath()).key;
    // Has to come before the check for empty strings, which would also pass on a table with no
    // rows.
    EXPECT_GT(count(*destination, QStringLiteral("SELECT COUNT(*) FROM VLQUERYDEFINITIONS")), 0);
    EXPECT_EQ(count(*destination, QStringLiteral("SELECT COUNT(*) FROM VLQUERYDEFINITIONS WHERE QUERYSTRING IS NULL OR QUERYSTRING = ''")), 0);
    EXPECT_EQ(count(*destination, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTS WHERE ID = ?"), {newKey}), 1);
    // Names beginning with a dot are hidden on Unix, so QDir::Hidden is needed for the listing to
    // find them; without it the list would be empty even if copies were left.
    EXPECT_EQ(QDir(destinationFolder.path()).entryList({QStringLiteral(".move-*")}, QDir::Hidden | QDir::Files), QStringList())
        << "the conversion's copies are gone";
}

INSTANTIATE_TEST_SUITE_P(Routes, VlDataTransportWizMove,
                         ::testing::ValuesIn(testing::kRoutes), [](const auto& info) { return testing::routeName(info.param); });

}  // namespace
}  // namespace datatransport

namespace datatransport {
namespace {

// Combine pairs each route with each fault and hands the test a tuple, the route first. The name
// joins both parts, so a failing case tells its direction as well as its fault.
INSTANTIATE_TEST_SUITE_P(Faults, VlDataTransportWizMoveFault,
                         ::testing::Combine(::testing::ValuesIn(testing::kRoutes), ::testing::ValuesIn(kFaults)),
                         [](const auto& info) { return testing::routeName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name; });

}  // namespace
}  // namespace datatransport
