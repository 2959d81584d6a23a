// The database dialogs on Qt's offscreen platform, filled in as a user would: the set-up dialog
// creating a new SQLite file, choosing a PostgreSQL schema through a pgpass file and through a
// service entry, refusing what it cannot use, Cancel and the scripted failure; the configuration
// dialog feeding a new project on both engines. Pictures go to VL_SCREENSHOT_DIR when it is set
// (docs/screenshots), else to the test's folder.
#include "repository/productdialogs/databaseconfigdialog.h"
#include "repository/productdialogs/databasedrivers.h"
#include "repository/productdialogs/databasesetupdialog.h"

#include "repository/database/database.h"
#include "repository/database/schemamanager.h"
#include "repository/generalservices/projectfile.h"
#include "repository/project/newprojectsettings.h"
#include "repository/project/projectfile.h"
#include "repository/project/projectstore.h"
#include "repository/testing/testdatabases.h"
#include "testing/testenvironment.h"
#include "ui/form.h"
#include "ui/testing/harness.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace repository {
namespace {

// The button value the refusal test hands to the harness as its answer to the message box it
// expects.
constexpr int kOk = 1;

// The assertion here ends this helper alone: after a failed screenshot the failure is recorded,
// yet the calling step goes on to press OK and the dialog still closes. The picture is read back
// from disk, so a file that does not load gives a null image of width 0 and fails the width check.
void picture(QWidget& window, const QString& name) {
    const QByteArray configured = qgetenv("VL_SCREENSHOT_DIR");
    const QString folder = configured.isEmpty() ? testing_env::processFolder() : QString::fromLocal8Bit(configured);
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name);
    ASSERT_TRUE(ui::testing::Harness::screenshot(window, path)) << path.toStdString();
    EXPECT_GT(QImage(path).width(), 200) << path.toStdString();
}

// A file that cannot be opened gives the same empty bytes as an empty one, so a comparison tells a
// lost file apart just where the expected bytes are not empty.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test starts from a project file and its link file in a temporary folder of its own. Tests
// register a step with whenShown and then call choose(), because the dialog is worked while
// ChooseDatabase is still running; a step registered afterwards would come too late.
class VlProductDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folderOwner.isValid());
        ProjectFileInfo info;
        info.path = folder.filePath(QStringLiteral("Source.vls"));
        info.name = QStringLiteral("Source");
        info.key = 1;
        info.database.databasePath = folder.filePath(QStringLiteral("source.db"));
        writeProjectFiles(info);
        projectFile = info.path;
        // Read after writeProjectFiles, since nothing here sets linkFilePath before that call. The
        // bytes kept on the next line are the reference by which later tests show that the dialog
        // left the link file alone.
        linkFile = info.linkFilePath;
        linkBytes = bytesOf(linkFile);
    }

    // The PostgreSQL page filled in: the test server, `schema`, and the password's source.
    void fillPostgres(ui::Form& dialog, const ConnectionSettings& server, const QString& schema, bool service) {
        harness.choose(dialog, QStringLiteral("cboEngine"), QStringLiteral("PostgreSQL"));
        // With a service, the server, port, database and user boxes are emptied, so those values
        // can come from nowhere but the service entry; the schema is typed in both cases. A port
        // of 0 means none was given and leaves the box empty instead of showing "0".
        harness.type(dialog, QStringLiteral("txtServer"), service ? QString() : server.host);
        harness.type(dialog, QStringLiteral("txtPort"), service || server.port == 0 ? QString() : QString::number(server.port));
        harness.type(dialog, QStringLiteral("txtDatabase"), service ? QString() : server.database);
        harness.type(dialog, QStringLiteral("txtSchema"), schema);
        harness.type(dialog, QStringLiteral("txtUser"), service ? QString() : server.user);
        if (service) {
            harness.click(dialog, QStringLiteral("optService"));
            // This name has to match the [vltest] section that the PostgreSQL test writes into its
            // service file.
            harness.type(dialog, QStringLiteral("txtService"), QStringLiteral("vltest"));
        } else {
            harness.click(dialog, QStringLiteral("optPassFile"));
            harness.type(dialog, QStringLiteral("txtPassFile"), server.passFile);
        }
    }

    com::Ptr<ProjectFile> choose(int32_t& kind) { return DatabaseSetupDialog().ChooseDatabase(0, projectFile, kind, 0); }
    // The answer of a dialog where the user made a choice, which sets kind 7.
    com::Ptr<ProjectFile> chosenWithKind7() {
        // Starts at 0 so that a 7 afterwards must have come from the call. The check below is an
        // EXPECT because a fatal assertion cannot be used in a function that returns a value.
        int32_t kind = 0;
        com::Ptr<ProjectFile> chosen = choose(kind);
        EXPECT_EQ(kind, 7);
        return chosen;
    }

    ui::testing::Harness harness;
    testing::TestDatabases databases;
    // Declared before `folder`, which is initialised from its path; members are built in
    // declaration order, so swapping the two would read a directory object that does not exist
    // yet. The folder is deleted when this member is destroyed.
    QTemporaryDir folderOwner;
    QDir folder{folderOwner.path()};
    QString projectFile;
    QString linkFile;
    QByteArray linkBytes;
};

TEST_F(VlProductDialogs, DriverListComesFromTheFileAndFallsBackToBothEngines) {
    const QList<DatabaseDriver> shipped = readDatabaseDrivers(QStringLiteral(VL_DRIVERS_FILE));
    ASSERT_EQ(shipped.size(), 2);
    EXPECT_EQ(shipped[0].name, QStringLiteral("SQLite"));
    EXPECT_EQ(shipped[1].driver, QStringLiteral("QPSQL"));

    const QString own = folder.filePath(QStringLiteral("DB Drivers.dat"));
    QFile file(own);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The name left of the equals sign is free text and the driver on the right decides the
    // engine: "Postgres Server=QPSQL" is kept under its own name, while the Oracle line matches
    // neither engine, so one entry of the two remains.
    file.write("[Enterprise Drivers]\r\nPostgres Server=QPSQL\r\nOracle=Oracle in OraHome\r\n");
    file.close();
    const QList<DatabaseDriver> named = readDatabaseDrivers(own);
    ASSERT_EQ(named.size(), 1) << "a driver of no engine here is left out";
    EXPECT_EQ(named[0].name, QStringLiteral("Postgres Server"));

    // A file that is not there is no error: the list falls back to two entries, one for each
    // engine.
    EXPECT_EQ(readDatabaseDrivers(folder.filePath(QStringLiteral("missing.dat"))).size(), 2);
}

TEST_F(VlProductDialogs, SetUpCreatesANewSqliteFileAndAnswersTheProjectsLinkFileUnsaved) {
    const QString database = folder.filePath(QStringLiteral("new project.db"));
    harness.whenShown(QStringLiteral("frmDatabaseSetup"), [&](ui::Form& dialog) {
        // The answer for the file picker is set before the click on the browse button, since that
        // click is what asks for it.
        harness.services().fileOpen().answer(database);
        harness.click(dialog, QStringLiteral("cmdBrowseFile"));
        picture(dialog, QStringLiteral("productdialogs-setup-sqlite.png"));
        harness.click(dialog, QStringLiteral("cmdOK"));
    });
    const com::Ptr<ProjectFile> chosen = chosenWithKind7();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(QFileInfo(chosen->location()).absoluteFilePath(), QFileInfo(linkFile).absoluteFilePath());
    EXPECT_EQ(bytesOf(linkFile), linkBytes) << "the link file is saved by the caller";
    EXPECT_EQ(chosen->keyValue(QStringLiteral("ODBC"), QStringLiteral("Driver")), QStringLiteral("QSQLITE"));
    EXPECT_EQ(QFileInfo(chosen->keyValue(QStringLiteral("ODBC"), QStringLiteral("Database"))).absoluteFilePath(), QFileInfo(database).absoluteFilePath());

    // The new file is opened again from its path alone, apart from what the dialog answered, to
    // show that it is complete on disk: the schema is at the current version, VLVELTRA holds
    // exactly one row and VLKEYS has been filled.
    ConnectionSettings settings;
    settings.databasePath = database;
    const std::shared_ptr<Database> created = Database::open(settings);
    EXPECT_EQ(schema::state(*created), schema::DatabaseState::Ready);
    EXPECT_EQ(created->scalar(QStringLiteral("SELECT COUNT(*) FROM VLVELTRA")).toInt(), 1);
    EXPECT_GT(created->scalar(QStringLiteral("SELECT COUNT(*) FROM VLKEYS")).toInt(), 0);
}

// A creation killed part-way left its half-written copy beside the file, never a half file under
// the file's name: the next OK creates the database whole and the copy goes.
TEST_F(VlProductDialogs, SetUpAfterAKilledCreationMakesTheFileWholeAndDropsTheCopy) {
    const QString database = folder.filePath(QStringLiteral("moved.db"));
    // This yields a process number that belonged to a real process which has ended. The child
    // leaves through _exit, so it runs none of the test program's exit handlers or destructors,
    // and waitpid reaps it; until then the number would still belong to a zombie and could pass
    // for a living creator.
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    // The copy's name carries its creator's process number: for process 4321 it is
    // "moved.db.creating-4321", with a "-wal" companion. The set-up has to recognise this exact
    // form to clear the copy away.
    const QString copy = database + QStringLiteral(".creating-") + QString::number(gone);
    for (const QString& path : {copy, copy + QStringLiteral("-wal")}) {
        QFile half(path);
        ASSERT_TRUE(half.open(QIODevice::WriteOnly));
        // The length 16 keeps the zero byte that ends SQLite's header string, and 4080 more zeros
        // bring the file to 4096 bytes. It begins like a database but holds no usable content.
        half.write(QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\0'));
    }
    harness.whenShown(QStringLiteral("frmDatabaseSetup"), [&](ui::Form& dialog) {
        harness.type(dialog, QStringLiteral("txtDatabaseFile"), database);
        harness.click(dialog, QStringLiteral("cmdOK"));
    });
    ASSERT_TRUE(chosenWithKind7());
    // The pattern matches the copy, its "-wal" companion and any side file of the new database, so
    // the one-name list proves that nothing but the finished file is left.
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("moved.db*")}, QDir::Files), QStringList{QStringLiteral("moved.db")});
    ConnectionSettings settings;
    settings.databasePath = database;
    EXPECT_EQ(schema::state(*Database::open(settings)), schema::DatabaseState::Ready);
}

TEST_F(VlProductDialogs, SetUpTakesAPostgresSchemaThroughAPassFileOrAServiceAndNeverAPassword) {
    const ConnectionSettings server = testing::TestDatabases::postgresServer();
    // newDatabase is used here rather than newSettings because the set-up dialog accepts a
    // PostgreSQL schema only if it already holds the project tables; it does not create them as it
    // does for a new SQLite file.
    const std::shared_ptr<Database> destination = databases.newDatabase(Engine::PostgreSQL);
    const QString schemaName = destination->settings().schema;

    // A service entry with everything but the schema; the password stays in the pgpass file.
    const QString serviceFile = folder.filePath(QStringLiteral("pg_service.conf"));
    QFile service(serviceFile);
    ASSERT_TRUE(service.open(QIODevice::WriteOnly));
    // The last arg call fills %3, %4 and %5 in one pass, so a percent sign inside one of those
    // values is not taken for a place marker.
    service.write(QStringLiteral("[vltest]\nhost=%1\nport=%2\ndbname=%3\nuser=%4\npassfile=%5\n")
                      .arg(server.host)
                      .arg(server.port)
                      .arg(server.database, server.user, server.passFile)
                      .toUtf8());
    service.close();
    // libpq looks up service entries in the file this variable names. It stays set through the
    // whole loop, because the service pass needs it twice: when the dialog connects and when the
    // saved link file is opened again.
    qputenv("PGSERVICEFILE", serviceFile.toLocal8Bit());

    for (const bool useService : {false, true}) {
        SCOPED_TRACE(useService ? "service" : "pgpass file");
        harness.whenShown(QStringLiteral("frmDatabaseSetup"), [&](ui::Form& dialog) {
            fillPostgres(dialog, server, schemaName, useService);
            if (!useService)
                picture(dialog, QStringLiteral("productdialogs-setup-postgresql.png"));
            harness.click(dialog, QStringLiteral("cmdOK"));
        });
        const com::Ptr<ProjectFile> chosen = chosenWithKind7();
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->keyValue(QStringLiteral("ODBC"), QStringLiteral("Driver")), QStringLiteral("QPSQL"));
        EXPECT_EQ(chosen->keyValue(QStringLiteral("Database Account"), QStringLiteral("Schema")), schemaName);
        EXPECT_EQ(chosen->keyValue(QStringLiteral("Database Account"), QStringLiteral("Service")), useService ? QStringLiteral("vltest") : QString());
        // The whole text is searched, not one key, so a password entry in any section and in any
        // letter case would be found.
        EXPECT_FALSE(chosen->profile().toText().contains(QStringLiteral("PWD"), Qt::CaseInsensitive));
        // What it answers opens the schema once saved.
        const QString saved = folder.filePath(QStringLiteral("chosen.vll"));
        // The answer is saved under another name, so the project's own link file stays as it was
        // and can be compared at the end. Reading the copy back shows that the settings survive
        // being written: the schema opens from the file alone.
        chosen->save(saved);
        const std::shared_ptr<Database> opened = Database::open(readLinkFile(saved));
        EXPECT_EQ(schema::state(*opened), schema::DatabaseState::Ready);
    }
    // The variable belongs to the process, so it is removed before other tests connect.
    qunsetenv("PGSERVICEFILE");
    EXPECT_EQ(bytesOf(linkFile), linkBytes);
}

TEST_F(VlProductDialogs, SetUpRefusesWhatItCannotUseAndKeepsTheDialog) {
    const ConnectionSettings server = testing::TestDatabases::postgresServer();
    const QString notADatabase = folder.filePath(QStringLiteral("notes.txt"));
    QFile notes(notADatabase);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a database\n");
    notes.close();
    // Builds a valid SQLite database whose one table is foreign to a project. It differs from
    // notes.txt in that it opens without trouble and must be refused for its contents. It is
    // closed before the dialog looks at it.
    const std::shared_ptr<Database> otherTables = Database::open(
        [&] {
            ConnectionSettings s;
            s.databasePath = folder.filePath(QStringLiteral("other.db"));
            return s;
        }(),
        Database::OpenMode::Create);
    otherTables->runTranslated(QStringLiteral("CREATE TABLE NOTES (ID INT)"));
    otherTables->close();
    // Settings without a database made from them: the schema has no project tables, which is what
    // the case of that name relies on.
    const QString emptySchema = databases.newSettings(Engine::PostgreSQL).schema;

    // One refusal: `fill` puts the dialog into the bad state, and `message` is a telling piece of
    // the text the message box has to show.
    struct Case {
        const char* name;
        std::function<void(ui::Form&)> fill;
        QString message;
    };
    // The functions returned by these helpers run later, in the loop below, so they copy the
    // arguments of the call; a reference to a parameter would dangle by then. The fixture and
    // `server` outlive the loop and are taken by reference.
    const auto sqliteFile = [&](const QString& path) {
        return [&, path](ui::Form& dialog) { harness.type(dialog, QStringLiteral("txtDatabaseFile"), path); };
    };
    // The page is first filled in correctly and `change` then spoils a single thing, so the
    // refusal can be put down to that one entry.
    const auto postgres = [&](const QString& schema, const std::function<void(ui::Form&)>& change) {
        return [&, schema, change](ui::Form& dialog) {
            fillPostgres(dialog, server, schema, false);
            if (change)
                change(dialog);
        };
    };
    const auto typed = [&](const QString& box, const QString& text) {
        return [&, box, text](ui::Form& dialog) { harness.type(dialog, box, text); };
    };
    // Most PostgreSQL cases use the schema without tables, which would be refused in any event.
    // The expected message therefore also shows the order of the checks: a port of 70000, above
    // the limit of 65535, is reported as a port problem before the schema is judged.
    const std::vector<Case> cases = {
        {"no file", sqliteFile(QString()), QStringLiteral("Enter the SQLite database file")},
        {"missing folder", sqliteFile(folder.filePath(QStringLiteral("nowhere/new.db"))), QStringLiteral("does not exist")},
        {"a folder", sqliteFile(folder.path()), QStringLiteral("is a folder")},
        {"not a database", sqliteFile(notADatabase), QStringLiteral("notes.txt")},
        {"other tables", sqliteFile(folder.filePath(QStringLiteral("other.db"))), QStringLiteral("does not hold the tables")},
        {"schema without project tables", postgres(emptySchema, {}), emptySchema},
        {"no schema", postgres(QString(), {}), QStringLiteral("Enter the schema")},
        {"bad port", postgres(emptySchema, typed(QStringLiteral("txtPort"), QStringLiteral("70000"))), QStringLiteral("port")},
        {"missing pgpass file", postgres(emptySchema, typed(QStringLiteral("txtPassFile"), folder.filePath(QStringLiteral("none")))),
         QStringLiteral("password file")},
        {"no server", postgres(emptySchema, typed(QStringLiteral("txtServer"), QString())), QStringLiteral("Enter the PostgreSQL server")},
        {"no service name",
         postgres(emptySchema, [&](ui::Form& dialog) { harness.click(dialog, QStringLiteral("optService")); }),
         QStringLiteral("service entry")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness.whenShown(QStringLiteral("frmDatabaseSetup"), [&](ui::Form& dialog) {
            c.fill(dialog);
            // The answer is registered before OK is clicked, as the message box opens during that
            // click. The dialog must still be visible afterwards, and Cancel then closes it;
            // without that ChooseDatabase would not return.
            harness.answerNextMessageBox(kOk, c.message);
            harness.click(dialog, QStringLiteral("cmdOK"));
            EXPECT_TRUE(dialog.isVisible());
            harness.click(dialog, QStringLiteral("cmdCancel"));
        });
        // 3 is neither the 7 of a successful choice nor a plain 0, so a dialog that reset the kind
        // on Cancel would be noticed.
        int32_t kind = 3;
        EXPECT_FALSE(choose(kind));
        EXPECT_EQ(kind, 3) << "Cancel leaves the kind";
    }
    // A refusal must leave the disk as it was: the text file is not overwritten with a database,
    // and the missing folder is not made on the way to checking it.
    EXPECT_EQ(bytesOf(notADatabase), QByteArray("not a database\n"));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("nowhere"))));
    EXPECT_EQ(bytesOf(linkFile), linkBytes);
}

TEST_F(VlProductDialogs, SetUpCancelWritesNothingAndAScriptedFailureRaisesItsNumber) {
    const QString database = folder.filePath(QStringLiteral("cancelled.db"));
    harness.whenShown(QStringLiteral("frmDatabaseSetup"), [&](ui::Form& dialog) {
        harness.type(dialog, QStringLiteral("txtDatabaseFile"), database);
        // Escape has to work like the Cancel button, even with a usable file name already typed
        // in.
        harness.pressKey(dialog, Qt::Key_Escape);
    });
    int32_t kind = 0;
    EXPECT_FALSE(choose(kind));
    EXPECT_FALSE(QFileInfo::exists(database));

    const ScopedScriptedResults scripted(DatabaseSetupDialog::scriptedResults());
    // No step is registered for the next call, because the scripted failure is raised in place of
    // showing the dialog. Its number has to reach the caller unchanged.
    DatabaseSetupDialog::scriptedResults().script(DatabaseSetupDialog::kSetupFailed);
    try {
        choose(kind);
        FAIL() << "no failure";
    } catch (const com::Error& e) {
        EXPECT_EQ(e.number(), DatabaseSetupDialog::kSetupFailed);
    }
    EXPECT_THROW(DatabaseSetupDialog().ChooseDatabase(0, folder.filePath(QStringLiteral("none.vls")), kind, 0), com::Error)
        << "a project file that cannot be read";
}

TEST_F(VlProductDialogs, ConfigurationFeedsANewProjectOnBothEngines) {
    const ConnectionSettings server = testing::TestDatabases::postgresServer();
    const QString schemaName = databases.newSettings(Engine::PostgreSQL).schema;
    const QString sqliteFile = folder.filePath(QStringLiteral("configured.db"));
    for (const Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
        SCOPED_TRACE(testing::engineLabel(engine));
        NewProjectServices services;
        const std::shared_ptr<NewProjectSettings> settings = services.NewProjectSettings();
        settings->Name = QStringLiteral("Configured");
        // The folder carries the engine's name, so the two passes make separate projects and the
        // second does not run into the files of the first.
        settings->Folder = folder.filePath(QStringLiteral("configured-%1").arg(engineName(engine)));
        settings->DatabaseType = engineName(engine);
        settings->databaseSettings().DriverName = driverOfEngine(engine);
        settings->setCreationLogin(QStringLiteral("admin"), QStringLiteral("first-secret"));
        harness.whenShown(QStringLiteral("frmDatabaseConfig"), [&](ui::Form& dialog) {
            if (engine == Engine::SQLite) {
                harness.type(dialog, QStringLiteral("txtDatabaseFile"), sqliteFile);
            } else {
                fillPostgres(dialog, server, schemaName, false);
                picture(dialog, QStringLiteral("productdialogs-config.png"));
            }
            harness.click(dialog, QStringLiteral("cmdOK"));
        });
        ASSERT_TRUE(DatabaseConfigDialog().Show(0, *settings));
        EXPECT_EQ(settings->DatabaseType, engineName(engine));
        EXPECT_EQ(settings->databaseSettings().DriverName, driverOfEngine(engine));
        if (engine == Engine::SQLite) {
            // This has to be checked before Create() below, which is the step that makes the
            // database file.
            EXPECT_FALSE(QFileInfo::exists(sqliteFile)) << "the dialog creates nothing";
        }
        settings->Create();
        // Opening through the project file tests the whole chain: what the dialog put into the
        // settings, what Create() wrote to the project and link files, and what is read back from
        // them.
        const OpenedProject project = openProject(settings->ProjectFilePath());
        EXPECT_EQ(project.file.name, QStringLiteral("Configured"));
        EXPECT_EQ(project.database->engine(), engine);
        if (engine == Engine::SQLite)
            EXPECT_EQ(QFileInfo(project.database->settings().databasePath).absoluteFilePath(), QFileInfo(sqliteFile).absoluteFilePath());
        else
            EXPECT_EQ(project.database->settings().schema, schemaName);
        EXPECT_FALSE(bytesOf(project.file.linkFilePath).contains("PWD"));
    }

    // Cancel keeps the settings as they were.
    NewProjectSettings untouched;
    untouched.DatabaseType = QStringLiteral("SQLite");
    untouched.databaseSettings().DriverName = QStringLiteral("QSQLITE");
    harness.whenShown(QStringLiteral("frmDatabaseConfig"), [&](ui::Form& dialog) {
        // The engine is switched before Cancel, so a dialog that wrote its choices straight into
        // the settings would leave a different driver name behind.
        harness.choose(dialog, QStringLiteral("cboEngine"), QStringLiteral("PostgreSQL"));
        harness.click(dialog, QStringLiteral("cmdCancel"));
    });
    EXPECT_FALSE(DatabaseConfigDialog().Show(0, untouched));
    EXPECT_EQ(untouched.databaseSettings().DriverName, QStringLiteral("QSQLITE"));
}

}  // namespace
}  // namespace repository
