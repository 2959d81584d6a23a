/*
 * Checks project creation and opening end to end, with real files in a temporary folder and real
 * databases. The parameterized tests run once on SQLite and once on PostgreSQL, and take their
 * database settings from the fixture. They cover the round trip from creation to opening, the
 * reasons given for refusals, the cleanup after a failed creation and the sample projects. The
 * plain tests at the end deal with the link file's timeout and with a SQLite file that is not a
 * project database.
 */
#include "repository/project/projectstore.h"

#include "repository/database/errors.h"
#include "repository/sample/sampleproject.h"
#include "repository/testing/printers.h"
#include "repository/testing/testdatabases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace repository {
namespace {

// The parameter is the engine under test. The folder member is created anew for each test and
// deleted with it, so the fixed names such as "Plan.vls" cannot clash between tests.
class ProjectStoreTest : public ::testing::TestWithParam<Engine> {
protected:
    // Meant to be passed straight to createProject: nullopt selects its default, a SQLite file
    // next to the project file, so that path is tested as well.
    std::optional<ConnectionSettings> database() {
        if (GetParam() == Engine::SQLite)
            return std::nullopt;  // beside the project file
        return databases.newSettings(Engine::PostgreSQL);
    }
    QString file(const QString& name) const { return folder.filePath(name); }
    void write(const QString& name, const QByteArray& content) {
        // A failed ASSERT leaves only this helper, not the calling test, which goes on and then
        // fails at its own expectation.
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // Returns the description of the expected DbError so that the caller can look for a fragment
    // of it. Opening without an error is recorded as a failure and yields an empty string, which
    // matches no fragment; an exception of another type passes through and fails the test.
    QString openError(const QString& path) {
        try {
            openProject(path);
        } catch (const DbError& e) {
            EXPECT_EQ(e.number(), kProjectCannotBeOpened) << e.what();
            return e.description();
        }
        ADD_FAILURE() << "opened " << path.toStdString();
        return QString();
    }

    testing::TestDatabases databases;
    QTemporaryDir folder;
};

TEST_P(ProjectStoreTest, CreatesAnEmptyProjectAndOpensItFromItsFile) {
    const OpenedProject created = createProject(file(QStringLiteral("Plan.vls")), {.name = QStringLiteral("Plan"), .prefix = QStringLiteral("PLN")}, database());
    const OpenedProject opened = openProject(file(QStringLiteral("Plan.vls")));
    EXPECT_EQ(opened.file.key, created.file.key);
    EXPECT_EQ(opened.file.name, QStringLiteral("Plan"));
    // A GUID in its braces: 32 hex digits, 4 dashes and 2 braces make 38 characters.
    EXPECT_EQ(opened.file.guid.size(), 38);
    EXPECT_EQ(opened.database->scalar(QStringLiteral("SELECT VLGUID FROM VLPROJECTS WHERE ID = ?"), {opened.file.key}).toString(),
              opened.file.guid);
    // The package without a parent is the root of the project's tree, and it carries the project's
    // name.
    EXPECT_EQ(opened.database->scalar(QStringLiteral("SELECT NAME FROM VLPACKAGES WHERE PARENTID IS NULL")), QVariant(QStringLiteral("Plan")));
    EXPECT_EQ(opened.database->scalar(QStringLiteral("SELECT G.NAME FROM VLUSERS U, VLUSERGROUPS G WHERE U.GROUPID = G.ID AND U.LOGINNAME = 'admin'")),
              QVariant(QStringLiteral("Administrators")));
    // The link file names the database but holds no password.
    QFile link(opened.file.linkFilePath);
    ASSERT_TRUE(link.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(link.readAll());
    EXPECT_THAT(text.toStdString(), ::testing::HasSubstr(GetParam() == Engine::SQLite ? "Driver=QSQLITE" : "Driver=QPSQL"));
    // PWD is the password key of a connection text; its absence is checked for both engines.
    EXPECT_THAT(text.toStdString(), ::testing::Not(::testing::HasSubstr("PWD")));
    EXPECT_TRUE(isProjectFile(file(QStringLiteral("Plan.vls"))));
}

TEST_P(ProjectStoreTest, BadProjectFilesAndDatabasesSayWhy) {
    // The cases go from the outside in: no project file, unreadable content, no usable key, no
    // link file, then a link whose database or driver cannot be used. Each case is complete up to
    // the point it tests, so the expected fragment tells which stage refused it.
    EXPECT_THAT(openError(file(QStringLiteral("Missing.vls"))).toStdString(), ::testing::HasSubstr("does not exist"));
    write(QStringLiteral("Garbage.vls"), QByteArray("\x00\x01\xff\xfe garbage \x7f", 16));
    EXPECT_THAT(openError(file(QStringLiteral("Garbage.vls"))).toStdString(), ::testing::HasSubstr("not a project file"));
    EXPECT_FALSE(isProjectFile(file(QStringLiteral("Garbage.vls"))));
    write(QStringLiteral("NoKey.vls"), "[Project]\r\nName=x\r\nKey=abc\r\n");
    EXPECT_THAT(openError(file(QStringLiteral("NoKey.vls"))).toStdString(), ::testing::HasSubstr("project key"));
    write(QStringLiteral("NoLink.vls"), "[Project]\r\nName=x\r\nKey=1\r\n");
    EXPECT_THAT(openError(file(QStringLiteral("NoLink.vls"))).toStdString(), ::testing::HasSubstr("database link file does not exist"));
    write(QStringLiteral("Access.vls"), "[Project]\r\nKey=1\r\n");
    write(QStringLiteral("Access.vll"), "[ODBC]\r\nDriver=Microsoft Access Driver (*.mdb)\r\nDatabase=x.mdb\r\n");
    EXPECT_THAT(openError(file(QStringLiteral("Access.vls"))).toStdString(), ::testing::HasSubstr("does not exist"));
    write(QStringLiteral("Other.vls"), "[Project]\r\nKey=1\r\n");
    write(QStringLiteral("Other.vll"), "[ODBC]\r\nDriver=SQL Server\r\nDatabase=x\r\n");
    EXPECT_THAT(openError(file(QStringLiteral("Other.vls"))).toStdString(), ::testing::HasSubstr("not available"));

    // A database that cannot be reached, then one that holds no such project.
    OpenedProject created = createProject(file(QStringLiteral("Plan.vls")), {.name = QStringLiteral("Plan"), .prefix = QStringLiteral("PLN")}, database());
    // The connection is given up first; from here on only the file data of the created project is
    // used, as a template for the two variants.
    created.database->close();
    ProjectFileInfo moved = created.file;
    moved.path = file(QStringLiteral("Moved.vls"));
    // The copy still holds the path of Plan's link file. Left empty, it is filled in by
    // writeProjectFiles, so the variant gets a link of its own and Plan's stays as it is.
    moved.linkFilePath.clear();
    if (GetParam() == Engine::SQLite)
        moved.database.databasePath = file(QStringLiteral("gone.vldb"));
    else
        moved.database.port = 1;
    writeProjectFiles(moved);
    EXPECT_THAT(openError(moved.path).toStdString(), ::testing::HasSubstr("cannot be opened"));
    ProjectFileInfo otherKey = created.file;
    otherKey.path = file(QStringLiteral("OtherKey.vls"));
    otherKey.linkFilePath.clear();
    // The database is the one that was created and can be reached; only the key is wrong, so the
    // refusal comes from the lookup in VLPROJECTS.
    otherKey.key = 4711;
    writeProjectFiles(otherKey);
    EXPECT_THAT(openError(otherKey.path).toStdString(), ::testing::HasSubstr("no project with the key 4711"));
}

TEST_P(ProjectStoreTest, AFailedCreationLeavesNothingBehind) {
    // The empty name makes the creation fail. On SQLite the database would have been "Empty.vldb"
    // by default, hence the second file check; on PostgreSQL that check holds in any case.
    EXPECT_THROW(createProject(file(QStringLiteral("Empty.vls")), {.name = QString(), .prefix = QStringLiteral("X")}, database()), DbError);
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("Empty.vls"))));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("Empty.vldb"))));
    createProject(file(QStringLiteral("Plan.vls")), {.name = QStringLiteral("Plan"), .prefix = QStringLiteral("PLN")}, database());
    // An existing project file is refused before createProject enters its try block, so the
    // cleanup does not run. The next line proves it: the first project still opens under its old
    // name.
    EXPECT_THROW(createProject(file(QStringLiteral("Plan.vls")), {.name = QStringLiteral("Again"), .prefix = QStringLiteral("X")}, database()), DbError);
    EXPECT_EQ(openProject(file(QStringLiteral("Plan.vls"))).file.name, QStringLiteral("Plan"));
}

TEST_P(ProjectStoreTest, TheSampleProjectsOpenFromTheirFiles) {
    // Kept in one variable because the builds below must all aim at the same target; only then
    // does the second one meet the projects of the first.
    std::optional<ConnectionSettings> server;
    if (GetParam() == Engine::PostgreSQL)
        server = databases.newSettings(Engine::PostgreSQL);
    const sample::SampleFiles files = sample::buildSampleProject(folder.filePath(QStringLiteral("sample")), {}, server);
    const OpenedProject main = openProject(files.mainProjectFile);
    const OpenedProject partner = openProject(files.partnerProjectFile);
    EXPECT_EQ(main.file.key, files.set.main.project.projectKey);
    EXPECT_EQ(partner.file.guid, files.set.partner.project.guid);
    // The main project's record of the partner names the partner's project file, relative to the
    // main project's folder.
    const ResultSet ext = main.database->run(QStringLiteral("SELECT DIRECTORY, FILENAME FROM VLEXTERNALPROJECTS WHERE ID = ?"),
                                             {files.set.main.externalProjectKey});
    // Stops the test here when the row is missing, since the lines below read row 0.
    ASSERT_EQ(ext.rowCount(), 1);
    EXPECT_EQ(ext.at(0, 0).toString(), QStringLiteral("."));
    // DIRECTORY "." resolves to the main project's folder, and FILENAME is stored without its
    // suffix, so ".vls" is added before the comparison with the partner's full path.
    EXPECT_EQ(QDir(resolvedPath(ext.at(0, 0).toString(), QFileInfo(files.mainProjectFile).absolutePath()))
                  .filePath(ext.at(0, 1).toString() + QStringLiteral(".vls")),
              files.partnerProjectFile);
    // Without the replace argument, a second build over the existing sample has to fail.
    EXPECT_THROW(sample::buildSampleProject(folder.filePath(QStringLiteral("sample")), {}, server), DbError);
    // A replacement is built aside and takes the earlier one's place (files, or schemas).
    const sample::SampleFiles again = sample::buildSampleProject(folder.filePath(QStringLiteral("sample")), {}, server, true);
    // The count is compared with the keys of the first build: the replacement must hold the same
    // number of requirements, neither none nor twice as many.
    EXPECT_EQ(openProject(again.mainProjectFile).database->scalar(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS")).toInt(),
              int(files.set.main.requirementKeys.size()));
    // The sample takes two schemas on the server, the given one and one with the suffix
    // "_partner"; both are dropped here through a separate connection.
    if (server)
        for (const QString& schema : {server->schema, server->schema + QStringLiteral("_partner")})
            Database::open(testing::TestDatabases::postgresServer())->runTranslated(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
}

TEST(LinkFileTest, KeepsThePostgresTimeout) {
    QTemporaryDir folder;
    const QString link = folder.filePath(QStringLiteral("Plan.vll"));
    // Opening with WriteOnly truncates the file, so each call starts from a link that differs only
    // in its timeout line.
    auto read = [&](const QByteArray& timeoutLine) {
        QFile f(link);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[ODBC]\r\nDriver=QPSQL\r\nDatabase=plans\r\n" + timeoutLine);
        // QFile buffers its writes; without the close, readLinkFile could find the file still
        // empty.
        f.close();
        return readLinkFile(link);
    };
    EXPECT_EQ(read("").timeoutSeconds, ConnectionSettings::kDefaultTimeoutSeconds);
    // The default, a given value and the refused 0 are told apart here; an ignored Timeout line
    // would show up as the default instead of 5.
    EXPECT_EQ(read("Timeout=5\r\n").timeoutSeconds, 5);
    try {
        read("Timeout=0\r\n");
        ADD_FAILURE() << "a timeout of 0 was taken";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), kProjectCannotBeOpened);
        EXPECT_THAT(e.description().toStdString(), ::testing::HasSubstr("the timeout \"0\""));
    }

    ProjectFileInfo info;
    info.path = folder.filePath(QStringLiteral("Plan.vls"));
    info.key = 1;
    info.database = ConnectionSettings::fromConnectionText(QStringLiteral("DRIVER=QPSQL;DATABASE=plans;TIMEOUT=7"));
    // Also sets info.linkFilePath, which was left empty above and is read in the next line. The 7
    // thus travels from the connection text through the written link and back.
    writeProjectFiles(info);
    EXPECT_EQ(readLinkFile(info.linkFilePath).timeoutSeconds, 7);
}

// A link to a SQLite file that holds other tables: refused, and the file is left as it was (its
// journal mode is part of the file).
TEST(ProjectStoreSqliteTest, ADatabaseWithoutTheProjectSchemaIsRefusedUnchanged) {
    QTemporaryDir folder;
    ConnectionSettings other;
    other.engine = Engine::SQLite;
    other.databasePath = folder.filePath(QStringLiteral("notes.db"));
    {
        // The handle lives only in this block, so the connection is gone before the file's bytes
        // are read for the comparison.
        const auto db = Database::open(other, Database::OpenMode::Create);
        // SQLite records WAL mode in the file's header. Starting from DELETE makes a switch to WAL
        // during the opening visible as changed bytes.
        db->runTranslated(QStringLiteral("PRAGMA journal_mode=DELETE"));
        db->runTranslated(QStringLiteral("CREATE TABLE NOTES (ID INT, BODY TEXT)"));
        db->runTranslated(QStringLiteral("INSERT INTO NOTES VALUES (1, 'kept')"));
    }
    const auto bytes = [&] {
        QFile f(other.databasePath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    // bytes() returns an empty array when the file cannot be read; without this check, two failed
    // reads would compare as equal.
    ASSERT_FALSE(before.isEmpty());

    ProjectFileInfo info;
    info.path = folder.filePath(QStringLiteral("Notes.vls"));
    info.name = QStringLiteral("Notes");
    info.key = 1;
    info.database = other;
    writeProjectFiles(info);
    try {
        openProject(info.path);
        ADD_FAILURE() << "a database without the project schema opened";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), kProjectCannotBeOpened);
        EXPECT_THAT(e.description().toStdString(), ::testing::HasSubstr("no project tables"));
    }
    EXPECT_EQ(bytes(), before);
    // A "-wal" file beside the database would show that the refused opening had switched the
    // journal mode after all.
    EXPECT_FALSE(QFile::exists(other.databasePath + QStringLiteral("-wal")));
}

// Runs each of the four TEST_P tests once per engine, with the engine's label in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, ProjectStoreTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
