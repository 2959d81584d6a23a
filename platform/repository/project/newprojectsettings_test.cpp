/*
 * Runs project creation against SQLite and PostgreSQL, from the settings a wizard fills in to a
 * project opened through the model. The fixture builds settings that pass Prepare. The first test
 * lets Create run and then reads the result back from the project file, the database and the
 * application object. The second spoils one valid set of settings per case and expects Create to
 * throw a DbError with a telling description.
 */
#include "repository/project/newprojectsettings.h"

#include "repository/database/database.h"
#include "repository/database/errors.h"
#include "repository/generalservices/projectfile.h"
#include "repository/model/application.h"
#include "repository/model/passwordform.h"
#include "repository/model/project.h"
#include "repository/project/projectfile.h"
#include "repository/testing/printers.h"
#include "repository/testing/testdatabases.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <functional>

namespace repository {
namespace {

const QString kLogin = QStringLiteral("creator");
const QString kSecret = QStringLiteral("once-only 7f3a");

// Looks the driver up by type name in the drivers file, so the tests use the same names as an
// installation. The answer is an empty string when that file cannot be opened.
QString driverOf(const QString& type) {
    const com::Ptr<ProjectFile> drivers = ProjectFile::open(QStringLiteral(VL_DRIVERS_FILE));
    return drivers ? drivers->keyValue(QStringLiteral("Enterprise Drivers"), type) : QString();
}

class NewProjectSettingsTest : public ::testing::TestWithParam<Engine> {
public:
    // Settings as the create-project wizard hands them over, in its order.
    std::shared_ptr<NewProjectSettings> settingsFor(const QString& folderName) {
        // The settings live in a shared_ptr, so a test can go on changing them after this method
        // has run Prepare on them.
        const auto settings = NewProjectServices().NewProjectSettings();
        settings->Name = QStringLiteral("Plan");
        settings->Description = QStringLiteral("A plan");
        // The folder is only named here, not made. Create has to bring it into being, and the
        // refusal case that needs a file there makes the folder itself.
        settings->Folder = folder.filePath(folderName);
        const bool postgres = GetParam() == Engine::PostgreSQL;
        settings->DatabaseType = postgres ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
        settings->databaseSettings().DriverName = driverOf(settings->DatabaseType);
        // With SQLite the server part stays at its defaults, so no database path is named and the
        // database file goes beside the project file.
        if (postgres)
            settings->databaseSettings().server = databases.newSettings(Engine::PostgreSQL);
        settings->setCreationLogin(kLogin, kSecret);
        // Running Prepare here proves the starting point valid. A later refusal therefore comes
        // from what the test changed, not from the fixture.
        settings->Prepare();
        return settings;
    }

    testing::TestDatabases databases;
    QTemporaryDir folder;
};

TEST_P(NewProjectSettingsTest, CreatesAProjectTheModelOpensWithTheCreationLogin) {
    const auto settings = settingsFor(QStringLiteral("Plans 2027"));
    settings->Create();
    const QString path = settings->ProjectFilePath();
    // The file takes its name from the last folder, not from the project: Name is "Plan", yet the
    // folder "Plans 2027" gives "Plans 2027/Plans 2027.VLS".
    EXPECT_EQ(path, folder.filePath(QStringLiteral("Plans 2027/Plans 2027.VLS")));

    const ProjectFileInfo file = readProjectFile(path);
    EXPECT_EQ(file.database.engine, GetParam());
    EXPECT_TRUE(file.database.password.isEmpty());
    // The connection comes from the files just written rather than from the settings, so this also
    // shows that the link file leads to the new database.
    const auto db = Database::open(file.database);
    const QString stored = db->scalar(QStringLiteral("SELECT PASSWORD FROM VLUSERS WHERE LOGINNAME = ?"), {kLogin}).toString();
    // The two checks belong together: the stored text must differ from the secret, and it must
    // still verify against it.
    EXPECT_NE(stored, kSecret);
    EXPECT_TRUE(verifyStoredPassword(stored, kSecret));
    // A package without a parent is a root package, and a new project must have exactly one.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM VLPACKAGES WHERE PROJECTID = ? AND PARENTID IS NULL"), {file.key}).toInt(), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT DESCRIPTION FROM VLPROJECTS WHERE ID = ?"), {file.key}).toString(),
              QStringLiteral("A plan"));

    const com::Ptr<Application> application = com::makeObject<Application>();
    const com::Ptr<Project> project = application->openProject(path, 1, kLogin, kSecret, 0, 2);
    ASSERT_TRUE(project);
    EXPECT_EQ(project->guid(), file.guid);

    const com::Ptr<ProjectFile> projectFile = ProjectFile::open(path);
    settings->ApplyProjectFileSettings(*projectFile, {QStringLiteral("ldap.ini"), QString()});
    // The file is opened afresh by path, so the value must have reached the disk and not just the
    // object in hand. The list {"ldap.ini", ""} gives IniFile0 a value, while IniFile1 reads as
    // empty.
    EXPECT_EQ(ProjectFile::open(path)->keyValue(QStringLiteral("LDAP"), QStringLiteral("IniFile0")), QStringLiteral("ldap.ini"));
    EXPECT_TRUE(ProjectFile::open(path)->keyValue(QStringLiteral("LDAP"), QStringLiteral("IniFile1")).isEmpty());
}

// Each refusal says what is wrong, and nothing is created.
TEST_P(NewProjectSettingsTest, PrepareRefusesWhatCannotMakeAProject) {
    struct Case {
        const char* change;
        std::function<void(NewProjectSettings&)> apply;
        const char* says;
    };
    const Case cases[] = {
        {"no name", [](NewProjectSettings& s) { s.Name = QStringLiteral(" "); }, "needs a name"},
        {"no folder", [](NewProjectSettings& s) { s.Folder.clear(); }, "needs a folder"},
        {"MS Access",
         [](NewProjectSettings& s) {
             // Type and driver change together, as they would for a real choice of this type. The
             // expected text names the type, so that is the refusal that must win over the one for
             // an unknown driver.
             s.DatabaseType = QStringLiteral("MS Access");
             s.databaseSettings().DriverName = QStringLiteral("Microsoft Access Driver (*.mdb)");
         },
         "\"MS Access\" is not available on this platform"},
        {"an unknown driver", [](NewProjectSettings& s) { s.databaseSettings().DriverName = QStringLiteral("QODBC"); },
         "has no known driver"},
        {"no creation login", [](NewProjectSettings& s) { s.setCreationLogin(QString(), kSecret); }, "creation login"},
        {"a project file there",
         [](NewProjectSettings& s) {
             // The folder must exist before the file can be created in it, since the settings have
             // merely named it.
             QDir().mkpath(s.Folder);
             QFile file(s.ProjectFilePath());
             file.open(QIODevice::WriteOnly);
         },
         "already at"},
    };
    int number = 0;
    for (const Case& c : cases) {
        // The counter gives the cases the folders p1 to p6, so a file made in one case cannot
        // cause the refusal in another.
        const auto settings = settingsFor(QStringLiteral("p%1").arg(++number));
        c.apply(*settings);
        try {
            // Create is called without a further Prepare, which shows that it repeats the checks
            // itself on settings changed since the first one.
            settings->Create();
            ADD_FAILURE() << "created with " << c.change;
        } catch (const DbError& e) {
            EXPECT_THAT(e.description().toStdString(), ::testing::HasSubstr(c.says)) << c.change;
        }
        // In this case the arrangement itself put the file there, so its presence says nothing
        // about Create.
        if (std::string(c.change) != "a project file there") {
            EXPECT_FALSE(QFile::exists(settings->ProjectFilePath())) << c.change;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, NewProjectSettingsTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
