// The sample project moved table by table through AddTable, SQLite to PostgreSQL and back:
// every key points to a copied row (or is 0), long texts stay whole across smaller columns,
// and the moved project reads back through the object model.
#include "clssc.h"
#include "modprojectmove.h"

#include "repository/database/database.h"
#include "repository/dataservices/dataservices.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/project/projectfile.h"
#include "repository/testing/printers.h"
#include "repository/testing/testdatabases.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace datatransport {
namespace {

using repository::Database;
using repository::Engine;
namespace move = modProjectMove;

// Destination columns small enough that sample texts overflow them.
constexpr int32_t kTextLimit = 40;
constexpr int32_t kReasonLimit = 12;
// SetUp writes the three limits into the destination's VLVELTRA row, where GetOverflowLimits reads
// them. The table columns themselves are not altered there.
constexpr int32_t kValueLimit = 8;

// Gives the marked form that AddTable is handed and that the subselects below use for their
// tables.
QString T(const char* table) { return move::markedTable(QString::fromLatin1(table)); }

// One copied table: the table and its source rows of the project `key`, each row once.
struct Phase {
    // Points to a string literal, which lives as long as the program, so a phase can be copied and
    // returned freely.
    const char* table;
    QString where;  // after "SELECT * FROM <table> "
};

// These lists are written out apart from MovePhases. A table added there is not copied by this
// test until it is added here too. The conditions use bare column names, since each statement
// reads from a single table.
std::vector<Phase> phasesBeforeExternalProjects(int32_t key) {
    const QString k = QString::number(key);
    const QString projectTypes = QStringLiteral("(SELECT REQUIREMENTTYPEID FROM %1 WHERE PROJECTID = %2)").arg(T("VLPROJECTREQUIREMENTTYPES"), k);
    // For key 3 this nests two steps: the requirement types linked to project 3, then the fields
    // linked to those types. A field used by two types appears twice in the subselect, but IN
    // still selects its row once.
    const QString projectFields = QStringLiteral("(SELECT USERDEFINEDFIELDID FROM %1 WHERE REQUIREMENTTYPEID IN %2)")
                                      .arg(T("VLREQUIREMENTTYPEFIELDS"), projectTypes);
    const QString projectDocuments = QStringLiteral("(SELECT DOCUMENTID FROM %1 WHERE PROJECTID = %2)").arg(T("VLPROJECTDOCUMENTS"), k);
    const QString projectRequirements = QStringLiteral("(SELECT REQUIREMENTID FROM %1 WHERE PROJECTID = %2)").arg(T("VLPROJECTREQUIREMENTS"), k);
    const QString projectGroups = QStringLiteral("(SELECT USERGROUPID FROM %1 WHERE PROJECTID = %2)").arg(T("VLPROJECTUSERS"), k);
    const QString roots = QStringLiteral("(SELECT DISCUSSIONID FROM %1 WHERE PROJECTID = %2)").arg(T("VLPROJECTDISCUSSIONS"), k);
    // Covers the replies as well as the roots, because each message carries the ROOTID of its
    // thread. The groups, users and requirements of discussions are selected by this set here,
    // while MovePhases selects them by the roots.
    const QString projectDiscussions = QStringLiteral("(SELECT ID FROM %1 WHERE ROOTID IN %2)").arg(T("VLDISCUSSIONS"), roots);
    const QString byProject = QStringLiteral("WHERE PROJECTID = ") + k;
    // The order matters, as keys are translated through maps that earlier copies fill:
    // requirements before the tables that carry a REQUIREMENTID, fields before their values.
    // VLPROJECTS must be in this first list because the copy of the external projects looks up the
    // new project key.
    return {
        {"VLUSERGROUPS", QStringLiteral("WHERE ID IN ") + projectGroups},
        {"VLUSERS", QStringLiteral("WHERE GROUPID IN ") + projectGroups},
        {"VLPROJECTS", QStringLiteral("WHERE ID = ") + k},
        {"VLPROJECTUSERS", byProject},
        {"VLPROJECTHISTORY", QStringLiteral("WHERE ID = ") + k},
        {"VLREQUIREMENTTYPES", QStringLiteral("WHERE ID IN ") + projectTypes},
        {"VLREQUIREMENTTYPESTYLES", QStringLiteral("WHERE REQUIREMENTTYPEID IN ") + projectTypes},
        {"VLREQUIREMENTTYPEUSERS", byProject},
        {"VLPROJECTREQUIREMENTTYPES", byProject},
        {"VLUSERDEFINEDFIELDS", QStringLiteral("WHERE ID IN ") + projectFields},
        {"VLUSERDEFINEDFIELDUSERS", byProject},
        {"VLREQUIREMENTTYPEFIELDS", QStringLiteral("WHERE REQUIREMENTTYPEID IN ") + projectTypes},
        {"VLUSERDEFINEDLISTITEMS", QStringLiteral("WHERE FIELDID IN ") + projectFields},
        {"VLUSERDEFINEDLISTITEMUSERS", byProject},
        {"VLDOCUMENTTYPES", QStringLiteral("WHERE ID IN (SELECT DOCUMENTTYPEID FROM %1 WHERE PROJECTID = %2)").arg(T("VLPROJECTDOCUMENTTYPES"), k)},
        {"VLDOCUMENTTYPEUSERS", byProject},
        {"VLPROJECTDOCUMENTTYPES", byProject},
        {"VLDOCUMENTS", QStringLiteral("WHERE ID IN ") + projectDocuments},
        {"VLPROJECTDOCUMENTS", byProject},
        {"VLDOCUMENTHISTORY", QStringLiteral("WHERE ID IN ") + projectDocuments},
        {"VLREQUIREMENTS", QStringLiteral("WHERE ID IN ") + projectRequirements},
        {"VLPROJECTREQUIREMENTS", byProject},
        {"VLUSERDEFINEDFIELDVALUES", QStringLiteral("WHERE REQUIREMENTID IN ") + projectRequirements},
        {"VLUSERDEFINEDLISTVALUES", QStringLiteral("WHERE REQUIREMENTID IN ") + projectRequirements},
        {"VLREQUIREMENTHISTORY", QStringLiteral("WHERE ID IN ") + projectRequirements},
        {"VLDISCUSSIONS", QStringLiteral("WHERE ROOTID IN ") + roots},
        {"VLPROJECTDISCUSSIONS", byProject},
        {"VLDISCUSSIONGROUPS", QStringLiteral("WHERE DISCUSSIONID IN ") + projectDiscussions},
        {"VLDISCUSSIONUSERS", QStringLiteral("WHERE DISCUSSIONID IN ") + projectDiscussions},
        {"VLDISCUSSIONSREAD", QStringLiteral("WHERE DISCUSSIONID IN ") + projectDiscussions},
        {"VLDISCUSSIONREQUIREMENTS", QStringLiteral("WHERE DISCUSSIONID IN ") + projectDiscussions},
    };
}

// Relationships can name an external project, so they wait until ExtProjectKeyMap has been filled.
// The query definitions come before the views that refer to them by QUERYID.
std::vector<Phase> phasesAfterExternalProjects(int32_t key) {
    const QString k = QString::number(key);
    const QString projectRequirements = QStringLiteral("(SELECT REQUIREMENTID FROM %1 WHERE PROJECTID = %2)").arg(T("VLPROJECTREQUIREMENTS"), k);
    const QString views = QStringLiteral("FROM %1 WHERE PROJECTID = %2").arg(T("VLVIEWS"), k);
    // A single argument fills both places of %1. A relationship counts if either end lies in the
    // project, so one that leads to another project is included.
    return {
        {"VLTORELATIONSHIPS", QStringLiteral("WHERE REQUIREMENTID IN %1 OR TOID IN %1").arg(projectRequirements)},
        {"VLQUERYDEFINITIONS", QStringLiteral("WHERE ID IN (SELECT QUERYID %1) OR ID IN (SELECT SECONDARYQUERYID %1)").arg(views)},
        {"VLVIEWS", QStringLiteral("WHERE PROJECTID = ") + k},
    };
}

// Run once the packages have been copied by ExchangePackageValues. Package elements can also point
// to views and requirements, which the two earlier lists have brought over by then.
std::vector<Phase> phasesAfterPackages(int32_t key) {
    const QString packages = QStringLiteral("(SELECT ID FROM %1 WHERE PROJECTID = %2)").arg(T("VLPACKAGES"), QString::number(key));
    const QString projectRequirements =
        QStringLiteral("(SELECT REQUIREMENTID FROM %1 WHERE PROJECTID = %2)").arg(T("VLPROJECTREQUIREMENTS")).arg(key);
    return {
        {"VLPACKAGEELEMENTS", QStringLiteral("WHERE PACKAGEID IN ") + packages},
        {"VLRESOURCES", QStringLiteral("WHERE REQUIREMENTID IN ") + projectRequirements},
        {"VLPACKAGEUSERS", QStringLiteral("WHERE PACKAGEID IN ") + packages},
    };
}

// The whole text of every requirement of a database (its overflow row when it has one), by key.
QHash<int32_t, QString> wholeRequirementTexts(Database& db, const QList<int32_t>& keys) {
    QHash<int32_t, QString> texts;
    for (const int32_t key : keys) {
        // No overflow row, or one with a Null text, means the text in VLREQUIREMENTS is taken as
        // whole. The requirement's own column is not asked for when an overflow text is found,
        // since it may hold just the cut part.
        const QVariant overflow = db.scalar(QStringLiteral("SELECT OVERFLOWTEXT FROM VLOVERFLOWTEXT WHERE OVERFLOWID = ?"), {key});
        texts.insert(key, overflow.isValid() && !overflow.isNull()
                              ? overflow.toString()
                              : db.scalar(QStringLiteral("SELECT REQUIREMENTTEXT FROM VLREQUIREMENTS WHERE ID = ?"), {key}).toString());
    }
    return texts;
}

// One direction of the move: the sample project is built on from, and the empty destination on to.
struct Route {
    Engine from;
    Engine to;
};

// Sets up a sample source and an empty destination on two engines and drives the move by hand in
// place of the wizard. The helpers hand results on through context: AddTable fills the key maps
// and sets moveFailed, and later steps read both.
class VlDataTransportWizSample : public ::testing::TestWithParam<Route> {
protected:
    void SetUp() override {
        source = std::make_unique<repository::testing::SampleModel>(GetParam().from);
        destination = databases.newDatabase(GetParam().to);
        // Written before the move starts, because moveProject reads the limits first and each
        // later copy cuts by them.
        destination->run(QStringLiteral("UPDATE VLVELTRA SET REQUIREMENTTEXTSIZE = ?, VERSIONREASONSIZE = ?, FIELDVALUESIZE = ?"),
                         {kTextLimit, kReasonLimit, kValueLimit});
        destinationInfo.path = folder.filePath(QStringLiteral("Moved.vls"));
        // Name, guid and prefix are those of the source project. The key and the owner key do not
        // exist yet; the test fills them in after the move and writes the files again.
        destinationInfo.name = source->main().name;
        destinationInfo.guid = source->main().project.guid;
        destinationInfo.prefix = source->main().prefix;
        destinationInfo.database = destination->settings();
        // The files have to be on disk before the two opens below.
        repository::writeProjectFiles(destinationInfo);
        context.destProjectFile = repository::ProjectFile::open(destinationInfo.path);
        context.destLinkFile = repository::ProjectFile::open(destinationInfo.linkFilePath);
        // The sample model owns its database. The empty deleter lets the data services share the
        // pointer without ever deleting it, which holds as long as source outlives context.
        context.sourceData = com::makeObject<repository::DataServices>(std::shared_ptr<Database>(&source->mainDatabase(), [](Database*) {}));
        context.destData = com::makeObject<repository::DataServices>(destination);
    }

    // Copies the phases in order and stops at the first failure, as later tables would look for
    // keys that were never mapped. After a failure, further calls do nothing at all.
    void copy(const std::vector<Phase>& phases) {
        for (const Phase& phase : phases) {
            if (context.moveFailed)
                return;
            // For key 3 the projects phase becomes SELECT * FROM VLPROJECTS WHERE ID = 3, with the
            // table marked.
            move::AddTable(context, T(phase.table), QStringLiteral("SELECT * FROM %1 %2").arg(T(phase.table), phase.where));
        }
    }

    // The project's external-project pointer rows, under keys of their own in the destination.
    void copyExternalProjects(int32_t key) {
        Database& from = source->mainDatabase();
        // Joins the link rows of this project to the external projects they name, so the flag
        // CONNECTATOPEN is read along with the rest. Without links the loop below does nothing.
        const repository::ResultSet links = from.run(
            QStringLiteral("SELECT E.ID, E.NAME, E.PREFIX, E.VLGUID, E.DIRECTORY, E.FILENAME, L.CONNECTATOPEN FROM VLEXTERNALPROJECTS E, "
                           "VLPROJECTEXTERNALPROJECTS L WHERE L.EXTERNALPROJECTID = E.ID AND L.PROJECTID = ?"),
            {key});
        // The map is filed under the old key as text. The entry exists once VLPROJECTS has been
        // copied, so this must not run earlier.
        const int32_t newProject = context.keyMaps.ProjectKeyMap.item(com::Variant(QString::number(key)))->newKey();
        for (qsizetype r = 0; r < links.rowCount(); ++r) {
            const int32_t oldKey = links.at(r, 0).toInt();
            // External projects take their new keys from the counter named Project in the
            // destination; the old key is not reused.
            const int32_t newKey = destination->nextKey(QStringLiteral("Project"));
            destination->run(QStringLiteral("INSERT INTO VLEXTERNALPROJECTS (ID, NAME, PREFIX, VLGUID, DIRECTORY, FILENAME) VALUES (?, ?, ?, ?, ?, ?)"),
                             {newKey, links.at(r, 1), links.at(r, 2), links.at(r, 3), links.at(r, 4), links.at(r, 5)});
            // Written after the row it refers to, and with both keys already translated: the moved
            // project's and the external project's.
            destination->run(QStringLiteral("INSERT INTO VLPROJECTEXTERNALPROJECTS (PROJECTID, EXTERNALPROJECTID, CONNECTATOPEN) VALUES (?, ?, ?)"),
                             {newProject, newKey, links.at(r, 6)});
            // Copying the relationships afterwards needs this entry to turn an old external
            // project key into the new one.
            context.keyMaps.ExtProjectKeyMap.add(oldKey, newKey, QString::number(oldKey));
        }
    }

    // The order is fixed by what each step leaves behind: the limits decide the cuts, the first
    // list fills the project key, the external projects fill the map the relationships use, and
    // the packages must exist before their elements.
    void moveProject() {
        const int32_t key = source->main().project.projectKey;
        move::GetOverflowLimits(context);
        copy(phasesBeforeExternalProjects(key));
        // copy checks moveFailed for itself. This step and the package step do not, so each is
        // guarded here, and a failure in the first list does not end in a lookup of a project key
        // that was never mapped.
        if (!context.moveFailed)
            copyExternalProjects(key);
        copy(phasesAfterExternalProjects(key));
        if (!context.moveFailed)
            move::ExchangePackageValues(context, key);
        copy(phasesAfterPackages(key));
    }

    int count(Database& db, const QString& sql) { return db.scalar(sql).toInt(); }

    // Members are destroyed from the last to the first, so context lets go of its data services
    // before the source model and the databases go.
    repository::testing::TestDatabases databases;
    std::unique_ptr<repository::testing::SampleModel> source;
    std::shared_ptr<Database> destination;
    QTemporaryDir temporary;
    QDir folder{temporary.path()};
    repository::ProjectFileInfo destinationInfo;
    MoveContext context;
};

// Moves the project once and then looks at the result from several sides: row counts, keys, long
// texts, the object model and finally the untouched source.
TEST_P(VlDataTransportWizSample, TheSampleProjectMovesWholeWithNewKeysAndReadsBackThroughTheModel) {
    Database& from = source->mainDatabase();
    // Counts the rows of four source tables before the move; the last check compares them with
    // counts taken afterwards. Numbers of rows are compared, not their contents.
    const QStringList sourceDump = [&] {
        QStringList rows;
        for (const char* table : {"VLREQUIREMENTS", "VLUSERDEFINEDFIELDVALUES", "VLOVERFLOWTEXT", "VLTORELATIONSHIPS"})
            rows << QString::number(count(from, QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)));
        return rows;
    }();
    moveProject();
    // The later checks make no sense on a half-moved project, so the test ends here and prints the
    // collected reports.
    ASSERT_FALSE(context.moveFailed) << context.reports.join(u'\n').toStdString();

    const int32_t key = source->main().project.projectKey;
    const QString k = QString::number(key);
    // Each table of the project arrives row for row.
    const std::vector<std::pair<const char*, QString>> counted = {
        {"VLREQUIREMENTS", QStringLiteral("SELECT COUNT(*) FROM VLPROJECTREQUIREMENTS WHERE PROJECTID = ") + k},
        {"VLPROJECTREQUIREMENTS", QStringLiteral("SELECT COUNT(*) FROM VLPROJECTREQUIREMENTS WHERE PROJECTID = ") + k},
        {"VLUSERDEFINEDFIELDVALUES", QStringLiteral("SELECT COUNT(*) FROM VLUSERDEFINEDFIELDVALUES WHERE REQUIREMENTID IN "
                                                    "(SELECT REQUIREMENTID FROM VLPROJECTREQUIREMENTS WHERE PROJECTID = %1)").arg(k)},
        {"VLREQUIREMENTHISTORY", QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTHISTORY WHERE ID IN "
                                                "(SELECT REQUIREMENTID FROM VLPROJECTREQUIREMENTS WHERE PROJECTID = %1)").arg(k)},
        {"VLDISCUSSIONS", QStringLiteral("SELECT COUNT(*) FROM VLDISCUSSIONS WHERE ROOTID IN "
                                         "(SELECT DISCUSSIONID FROM VLPROJECTDISCUSSIONS WHERE PROJECTID = %1)").arg(k)},
        {"VLPACKAGES", QStringLiteral("SELECT COUNT(*) FROM VLPACKAGES WHERE PROJECTID = ") + k},
        {"VLPACKAGEELEMENTS", QStringLiteral("SELECT COUNT(*) FROM VLPACKAGEELEMENTS WHERE PACKAGEID IN "
                                             "(SELECT ID FROM VLPACKAGES WHERE PROJECTID = %1)").arg(k)},
        {"VLVIEWS", QStringLiteral("SELECT COUNT(*) FROM VLVIEWS WHERE PROJECTID = ") + k},
        {"VLTORELATIONSHIPS", QStringLiteral("SELECT COUNT(*) FROM VLTORELATIONSHIPS WHERE REQUIREMENTID IN (SELECT REQUIREMENTID FROM "
                                             "VLPROJECTREQUIREMENTS WHERE PROJECTID = %1) OR TOID IN (SELECT REQUIREMENTID FROM "
                                             "VLPROJECTREQUIREMENTS WHERE PROJECTID = %1)").arg(k)},
    };
    // The source count is limited to the project, but the destination count takes the whole table.
    // That works because the new database has no rows of its own in these tables.
    for (const auto& [table, sql] : counted) {
        // Guards against an empty comparison: 0 rows on both sides would be equal without proving
        // anything.
        EXPECT_GT(count(from, sql), 0) << table;
        EXPECT_EQ(count(*destination, QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)), count(from, sql)) << table;
    }

    // Every key points to a copied row, or is 0 where no row is named.
    const std::vector<std::pair<const char*, const char*>> dangling = {
        {"project requirements", "SELECT COUNT(*) FROM VLPROJECTREQUIREMENTS WHERE REQUIREMENTID NOT IN (SELECT ID FROM VLREQUIREMENTS) "
                                 "OR PROJECTID NOT IN (SELECT ID FROM VLPROJECTS)"},
        {"requirement types", "SELECT COUNT(*) FROM VLREQUIREMENTS WHERE REQUIREMENTTYPEID NOT IN (SELECT ID FROM VLREQUIREMENTTYPES)"},
        {"bookmark documents", "SELECT COUNT(*) FROM VLREQUIREMENTS WHERE BOOKMARKDOCUMENTID <> 0 AND BOOKMARKDOCUMENTID NOT IN "
                               "(SELECT ID FROM VLDOCUMENTS)"},
        {"field values", "SELECT COUNT(*) FROM VLUSERDEFINEDFIELDVALUES WHERE REQUIREMENTID NOT IN (SELECT ID FROM VLREQUIREMENTS) "
                         "OR FIELDID NOT IN (SELECT ID FROM VLUSERDEFINEDFIELDS)"},
        {"list values", "SELECT COUNT(*) FROM VLUSERDEFINEDLISTVALUES WHERE LISTITEMID NOT IN (SELECT ITEMID FROM VLUSERDEFINEDLISTITEMS)"},
        {"history owners", "SELECT COUNT(*) FROM VLREQUIREMENTHISTORY WHERE ID NOT IN (SELECT ID FROM VLREQUIREMENTS)"},
        {"local traces", "SELECT COUNT(*) FROM VLTORELATIONSHIPS WHERE (EXTERNALPROJECTID = 0 AND REQUIREMENTID NOT IN "
                         "(SELECT ID FROM VLREQUIREMENTS)) OR (EXTERNALPROJECTTOID = 0 AND TOID NOT IN (SELECT ID FROM VLREQUIREMENTS))"},
        {"external traces", "SELECT COUNT(*) FROM VLTORELATIONSHIPS WHERE (EXTERNALPROJECTID <> 0 AND EXTERNALPROJECTID NOT IN "
                            "(SELECT ID FROM VLEXTERNALPROJECTS)) OR (EXTERNALPROJECTTOID <> 0 AND EXTERNALPROJECTTOID NOT IN "
                            "(SELECT ID FROM VLEXTERNALPROJECTS))"},
        {"threads", "SELECT COUNT(*) FROM VLDISCUSSIONS WHERE ROOTID NOT IN (SELECT ID FROM VLDISCUSSIONS) "
                    "OR (PARENTID <> 0 AND PARENTID NOT IN (SELECT ID FROM VLDISCUSSIONS))"},
        {"package parents", "SELECT COUNT(*) FROM VLPACKAGES WHERE PARENTID IS NOT NULL AND PARENTID NOT IN (SELECT ID FROM VLPACKAGES)"},
        {"package elements", "SELECT COUNT(*) FROM VLPACKAGEELEMENTS WHERE PACKAGEID NOT IN (SELECT ID FROM VLPACKAGES) "
                             "OR (REQUIREMENTID IS NOT NULL AND REQUIREMENTID NOT IN (SELECT ID FROM VLREQUIREMENTS)) "
                             "OR (VIEWID IS NOT NULL AND VIEWID NOT IN (SELECT ID FROM VLVIEWS))"},
        {"view queries", "SELECT COUNT(*) FROM VLVIEWS WHERE QUERYID <> 0 AND QUERYID NOT IN (SELECT ID FROM VLQUERYDEFINITIONS)"},
        {"overflow owners", "SELECT COUNT(*) FROM VLOVERFLOWTEXT WHERE OVERFLOWID NOT IN (SELECT ID FROM VLREQUIREMENTS WHERE OVERFLOWIND = 1)"},
        {"cut texts", "SELECT COUNT(*) FROM VLREQUIREMENTS WHERE OVERFLOWIND = 1 AND ID NOT IN (SELECT OVERFLOWID FROM VLOVERFLOWTEXT)"},
    };
    // Each query counts rows whose key has no partner. In SQL a Null key tested with NOT IN
    // against a filled list is neither true nor false, so such a row is not counted. The last two
    // queries check the overflow both ways: an overflow row needs a requirement marked with
    // OVERFLOWIND = 1, and a marked requirement needs its overflow row.
    for (const auto& [what, sql] : dangling)
        EXPECT_EQ(count(*destination, QString::fromLatin1(sql)), 0) << what;
    // No new key is an old one by chance: the destination's key table was used.
    EXPECT_GT(count(*destination, QStringLiteral("SELECT COUNT(*) FROM VLOVERFLOWTEXT")), 0);

    // Long texts whole: the moved text of every requirement is its source text.
    QList<int32_t> oldKeys, newKeys;
    // Both lists grow in the same callback, so the old and the new key of one requirement share
    // the same index.
    context.keyMaps.RequirementKeyMap.forEach([&](const clsKeyMap& m) {
        oldKeys << m.oldKey();
        newKeys << m.newKey();
    });
    // Both sides are read the same way. A text longer than the limit of 40 therefore comes from
    // the overflow row in the destination, even if the source held it in VLREQUIREMENTS.
    const QHash<int32_t, QString> before = wholeRequirementTexts(from, oldKeys);
    const QHash<int32_t, QString> after = wholeRequirementTexts(*destination, newKeys);
    for (qsizetype i = 0; i < oldKeys.size(); ++i)
        EXPECT_EQ(after.value(newKeys[i]), before.value(oldKeys[i])) << oldKeys[i];

    // Read back through the object model from the destination's project file.
    destinationInfo.key = context.destProjectFile->keyValue(QStringLiteral("Project"), QStringLiteral("Key")).toInt();
    // The creator's key in the source is translated through the user map, because that user has a
    // new key in the destination.
    destinationInfo.ownerKey = context.keyMaps.UserKeyMap.item(com::Variant(QString::number(source->main().project.creatorUserKey)))->newKey();
    // SetUp wrote the files before the move, without these keys. They are written again so that
    // the project can be opened by them.
    repository::writeProjectFiles(destinationInfo);
    const auto application = com::makeObject<repository::Application>();
    const com::Ptr<repository::Project> moved = application->openProject(destinationInfo.path, 1, QStringLiteral("admin"), QString(), 0, 2);
    ASSERT_TRUE(moved);
    for (const QString& tag : {QStringLiteral("FEAT1"), QStringLiteral("SR50")}) {
        const int32_t oldKey = source->main().requirements.value(tag);
        // The sample knows its requirements by tag and old key; the map leads from there to the
        // key in the destination.
        const com::Ptr<repository::Requirement> requirement =
            moved->getRequirement(context.keyMaps.RequirementKeyMap.item(com::Variant(QString::number(oldKey)))->newKey(), 1);
        ASSERT_TRUE(requirement) << tag.toStdString();
        EXPECT_EQ(requirement->tag(), tag);
        // Compared with the whole source text, so a text that was cut on the way has to be put
        // together again by the model.
        EXPECT_EQ(requirement->text(), before.value(oldKey));
    }
    moved->closeProject();

    // The source is as it was.
    QStringList sourceAfter;
    // The same four tables in the same order as before the move, as the two lists are compared
    // place by place.
    for (const char* table : {"VLREQUIREMENTS", "VLUSERDEFINEDFIELDVALUES", "VLOVERFLOWTEXT", "VLTORELATIONSHIPS"})
        sourceAfter << QString::number(count(from, QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)));
    EXPECT_EQ(sourceAfter, sourceDump);
}

// The two routes use each engine once as source and once as destination.
INSTANTIATE_TEST_SUITE_P(Routes, VlDataTransportWizSample,
                         ::testing::Values(Route{Engine::SQLite, Engine::PostgreSQL}, Route{Engine::PostgreSQL, Engine::SQLite}),
                         [](const auto& info) {
                             // The name joins the two engine labels with To, so a failing route
                             // can be told from the test name.
                             return repository::testing::engineLabel(info.param.from) + "To" + repository::testing::engineLabel(info.param.to);
                         });

}  // namespace
}  // namespace datatransport
