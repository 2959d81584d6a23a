// The schema state and the datastore, created by ProgID from their registered component libraries.
#include "repository/project/databaseupgrade.h"
#include "repository/project/datastoreservices.h"

#include "repository/database/database.h"
#include "repository/generalservices/projectfile.h"
#include "repository/project/projectstore.h"
#include "repository/testing/printers.h"
#include "repository/testing/testdatabases.h"
#include "testing/regsvr.h"

#include "com/activation.h"
#include "com/dispatch.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace repository {
namespace {

// Runs each test against a freshly created project on the engine given as parameter. The project's
// libraries are registered first, because the tests reach their objects by ProgID alone.
class DatastoreServicesTest : public ::testing::TestWithParam<Engine> {
public:
    void SetUp() override {
        // Registration has to precede the first createObject. A failed ASSERT here is fatal, so
        // the test body does not run against unregistered libraries.
        for (const char* library : {VL_UPGRADE_LIBRARY, VL_DATASTORE_LIBRARY})
            ASSERT_EQ(testing_env::regsvr({QString::fromLocal8Bit(library)}), 0) << library;
        std::optional<ConnectionSettings> database;
        // For SQLite the settings stay empty and createProject chooses the database itself;
        // PostgreSQL needs settings of its own for the test.
        if (GetParam() == Engine::PostgreSQL)
            database = databases.newSettings(Engine::PostgreSQL);
        path = folder.filePath(QStringLiteral("Plan.vls"));
        project = createProject(path, {.name = QStringLiteral("Plan"), .prefix = QStringLiteral("PLN")}, database);
    }
    // Creates a new object on each call, so one call's result cannot come from state held in an
    // earlier object.
    int32_t state() const {
        const com::Ptr<com::Dispatchable> upgrade = com::createObject(u"VlDbUpgradeWiz.Upgrade");
        return com::callMethod(*upgrade, "GetDatabaseState", path).toLong();
    }

    // Members are destroyed in reverse order: the project lets go of its database before the
    // folder and the test databases are removed.
    testing::TestDatabases databases;
    QTemporaryDir folder;
    QString path;
    OpenedProject project;
};

TEST_P(DatastoreServicesTest, DatabaseStateFollowsTheSchemaAndScriptedStatesComeFirst) {
    EXPECT_EQ(state(), DatabaseUpgrade::kReady);
    {
        // The block bounds the script's life: 5 is returned although the schema is ready, and the
        // states read after the block come from the database again.
        ScopedScriptedResults states(DatabaseUpgrade::scriptedStates());
        states->script(5);
        EXPECT_EQ(state(), 5);
    }
    // Lowers the stored version directly. The state must change, and the version must still be 1
    // afterwards, which shows that asking for the state does not upgrade.
    project.database->run(QStringLiteral("UPDATE VLSCHEMA SET SCHEMAVERSION = 1"));
    EXPECT_EQ(state(), DatabaseUpgrade::kTablesMissing);
    EXPECT_EQ(project.database->scalar(QStringLiteral("SELECT SCHEMAVERSION FROM VLSCHEMA")).toInt(), 1) << "read, not upgraded";
    // Without its link file the project no longer leads to a database, so this step comes last.
    QFile::remove(project.file.linkFilePath);
    EXPECT_EQ(state(), DatabaseUpgrade::kCannotOpen);
}

TEST_P(DatastoreServicesTest, TheDatastoreWritesAMissingLinkFileFromTheOlderLayout) {
    const com::Ptr<com::Dispatchable> services = com::createObject(u"VlDatastoreServices.Application");
    ASSERT_TRUE(services);
    // A project file that does not exist gives a null object and no exception.
    EXPECT_FALSE(com::callMethod(*services, "OpenDatastore", folder.filePath(QStringLiteral("none.vls"))).toObject());
    const com::Ptr<com::Dispatchable> datastore = com::callMethod(*services, "OpenDatastore", path).toObject();
    ASSERT_TRUE(datastore);
    EXPECT_EQ(com::getProperty(*datastore, "Type").toLong(), Datastore::kDatastoreType);
    EXPECT_TRUE(com::callMethod(*datastore, "CreateDBLinkFile", true).toObject()) << "the existing link file";

    // The project file holding its connection itself, without a link file: the link file is
    // written from it, without a password, and the project opens from it.
    QFile linkFile(project.file.linkFilePath);
    // The link text is kept before the file is deleted, as it is pasted into the project file
    // below.
    ASSERT_TRUE(linkFile.open(QIODevice::ReadOnly));
    const QByteArray link = linkFile.readAll();
    linkFile.close();
    QFile::remove(project.file.linkFilePath);
    const com::Ptr<ProjectFile> projectFile = ProjectFile::open(path);
    // With this key left in, the project file would still point to the link file.
    projectFile->removeKey(QStringLiteral("Project"), QStringLiteral("Database Link"));
    projectFile->save(QString());
    QFile older(path);
    ASSERT_TRUE(older.open(QIODevice::Append));
    // Appended as raw text after the save, so that the save cannot rewrite it. The extra section
    // supplies a password that must not turn up in the written link file.
    older.write("\r\n" + link + "\r\n[Database Account]\r\nPWD=secret\r\n");
    older.close();

    EXPECT_FALSE(com::callMethod(*datastore, "CreateDBLinkFile", false).toObject()) << "nothing written";
    EXPECT_FALSE(QFile::exists(project.file.linkFilePath));
    const com::Ptr<com::Dispatchable> written = com::callMethod(*datastore, "CreateDBLinkFile", true).toObject();
    ASSERT_TRUE(written);
    EXPECT_TRUE(QFile::exists(project.file.linkFilePath));
    EXPECT_TRUE(ProjectFile::open(project.file.linkFilePath)->keyValue(QStringLiteral("Database Account"), QStringLiteral("PWD")).isEmpty());
    // Drops the fixture's connection first; the equal key then shows that the written link file
    // leads to the same project.
    project.database.reset();
    EXPECT_EQ(openProject(path).file.key, project.file.key);
}

INSTANTIATE_TEST_SUITE_P(Engines, DatastoreServicesTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
