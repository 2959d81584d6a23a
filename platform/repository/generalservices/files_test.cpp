// Project files of the sample project, their link files and connection texts, the project-file
// test, and the UNC form of paths on mounted shares.
#include "repository/generalservices/files.h"

#include "com/error.h"
#include "repository/dataservices/dataservices.h"
#include "repository/generalservices/mounttable.h"
#include "repository/sample/sampleproject.h"
#include "repository/generalservices/testing/testfiles.h"
#include "win/path.h"
#include "testing/logcapture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace repository {
namespace {

// The sample project is built once and shared by the suite, while `files` is made anew for each
// test. Tests that write into the shared folder must use file names of their own, as damaged.vls,
// pw.vll and "DB Drivers.dat" do, or they would disturb one another.
class FilesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new QTemporaryDir;
        sample = new sample::SampleFiles(sample::buildSampleProject(folder->path()));
    }
    // The folder goes last, because deleting the QTemporaryDir removes the directory that the
    // sample files lie in.
    static void TearDownTestSuite() {
        delete sample;
        delete folder;
    }
    static QTemporaryDir* folder;
    static sample::SampleFiles* sample;
    const com::Ptr<Files> files = com::makeObject<Files>();
};
QTemporaryDir* FilesTest::folder = nullptr;
sample::SampleFiles* FilesTest::sample = nullptr;

// Follows the whole chain: project file, the link file it names, connection text, opened database.
TEST_F(FilesTest, ProjectAndLinkFilesOpenTheSampleDatabase) {
    const com::Ptr<ProjectFile> project = files->retrieveVlsFile(sample->mainProjectFile);
    ASSERT_TRUE(project);
    EXPECT_FALSE(project->keyValue(QStringLiteral("Project"), QStringLiteral("GUID")).isEmpty());
    const com::Ptr<ProjectFile> link = files->projectFileFromText(sample->mainProjectFile);
    ASSERT_TRUE(link);
    EXPECT_TRUE(link->fileName().endsWith(QStringLiteral(".vll"), Qt::CaseInsensitive));

    // The three texts come from a link file object, the path of that link file, and the project
    // file's path. The first call passes a marker and numbers and the second passes empty values,
    // which shows that they do not affect the result.
    for (const QString& text : {files->getConnectString(com::Variant(com::Ptr<com::Dispatchable>(link)), QStringLiteral("\x05\x01\x06"), 0, 0, 0, 0),
                                files->getConnectString(com::Variant(link->location()), {}, {}, {}, {}, {}),
                                files->buildConnectionString(com::Variant(sample->mainProjectFile), {})}) {
        // A fresh object for each text keeps an earlier successful open from hiding a later
        // failure.
        const auto data = com::makeObject<DataServices>();
        EXPECT_TRUE(data->openDatabase(text)) << text.toStdString();
    }
    // A missing link file raises here, whereas buildConnectionString turns the same kind of
    // failure into "", as the next test shows.
    EXPECT_THROW(files->getConnectString(com::Variant(folder->path() + QStringLiteral("/none.vll")), {}, {}, {}, {}, {}),
                 com::Error);
}

// A project file that cannot be read gives no connection text, as callers expect; the log says why.
TEST_F(FilesTest, NoConnectionTextLogsWhy) {
    // This file has a [Project] section but no "Database Link" key. The reason expected below
    // names damaged.vll, so the link file looked for in that case has the project's own base name
    // and folder.
    const QString damaged = folder->path() + QStringLiteral("/damaged.vls");
    ASSERT_TRUE(testing::writeFile(damaged, "[Project]\r\nKey=1\r\n"));
    const struct {
        const char* what;
        QString path;
        QString reason;
    } cases[] = {
        {"missing", folder->path() + QStringLiteral("/none.vls"), folder->path() + QStringLiteral("/none.vls")},
        {"without a database", damaged,
         QStringLiteral("The project \"%1/damaged.vll\" cannot be opened: the database link file does not exist.").arg(folder->path())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The capture lives for one pass of the loop, so each case counts only its own log lines.
        const testing_env::LogCapture log;
        EXPECT_EQ(files->buildConnectionString(com::Variant(c.path), {}), QString());
        // ASSERT rather than EXPECT, since the checks below call front(), which needs at least one
        // line.
        ASSERT_EQ(log.lines().size(), 1) << log.lines().join(u'\n').toStdString();
        EXPECT_TRUE(log.lines().front().startsWith(
            QStringLiteral("vl.generalservices: VlGeneralServices.Files.BuildConnectionString gives no connection text: ")))
            << log.lines().front().toStdString();
        EXPECT_TRUE(log.lines().front().contains(c.reason)) << log.lines().front().toStdString();
    }
}

// The file holds a complete [ODBC] section, so a text can be built from it, and the test then
// looks for the password's value anywhere in that text.
TEST_F(FilesTest, APasswordInALinkFileIsNotUsed) {
    const QString link = folder->path() + QStringLiteral("/pw.vll");
    ASSERT_TRUE(testing::writeFile(
        link, "[ODBC]\r\nDriver=QPSQL\r\nDatabase=db\r\nServer=localhost\r\n[Database Account]\r\nUID=u\r\nPWD=secret\r\n"));
    EXPECT_FALSE(files->getConnectString(com::Variant(link), {}, {}, {}, {}, {}).contains(QStringLiteral("secret")));
}

TEST_F(FilesTest, OnlyProjectFilesAreProjectFiles) {
    const QString other = folder->path() + QStringLiteral("/DB Drivers.dat");
    ASSERT_TRUE(testing::writeFile(other, "[Drivers]\r\nSQLite=QSQLITE\r\n"));
    struct Case {
        QString path;
        bool projectFile;
    };
    // Two of the failing cases exist on disk: a settings file without [Project], and a folder.
    // Both functions are run on each case because they must agree on what a project file is.
    for (const Case& c : {Case{sample->mainProjectFile, true}, Case{other, false}, Case{folder->path(), false},
                          Case{folder->path() + QStringLiteral("/missing.vls"), false}}) {
        EXPECT_EQ(files->isProjectFile(c.path), c.projectFile) << c.path.toStdString();
        EXPECT_EQ(bool(files->retrieveVlsFile(c.path)), c.projectFile) << c.path.toStdString();
    }
    // The file refused above as a project file still opens as a plain settings file. Its section
    // and key are asked for in lower case, although the file writes "Drivers" and "SQLite", so
    // lookups must ignore case.
    const com::Ptr<ProjectFile> drivers = files->openProjectFile(other);
    ASSERT_TRUE(drivers);
    EXPECT_EQ(drivers->keyValue(QStringLiteral("drivers"), QStringLiteral("sqlite")), QStringLiteral("QSQLITE"));
    EXPECT_FALSE(files->openProjectFile(folder->path() + QStringLiteral("/missing.dat")));

    // The plan is set up only after the loop, which needs retrieveVlsFile to work. The same path
    // that opened there must now give Nothing.
    ScopedFaultPlan plan;
    plan->setRetrieveVlsFileFails(true);
    EXPECT_FALSE(files->retrieveVlsFile(sample->mainProjectFile));
}

TEST_F(FilesTest, PathsOnMountedSharesTakeTheirUncForm) {
    // The mounts overlap on purpose: "/mnt/specs/archive" lies below "/mnt/specs" but shows
    // another server, so the longer prefix has to win. The archive share also ends in a backslash,
    // which must not be doubled in the result.
    MountTable::add(QStringLiteral("/mnt/specs"), QStringLiteral("\\\\fileserver\\specs"));
    MountTable::add(QStringLiteral("/mnt/specs/archive"), QStringLiteral("\\\\archive\\old\\"));
    MountTable::add(QStringLiteral("S:"), QStringLiteral("\\\\fileserver\\share"));
    struct Case {
        const char* path;
        const char* unc;
    };
    // "/mnt/specsheet" begins with the letters of "/mnt/specs" but is another folder, so it stays
    // unchanged. "s:" finds the mount "S:", as drive letters ignore case.
    for (const Case& c : {Case{"/mnt/specs/fuel/pump.doc", "\\\\fileserver\\specs\\fuel\\pump.doc"},
                          Case{"/mnt/specs", "\\\\fileserver\\specs"},
                          Case{"/mnt/specs/archive/1999.doc", "\\\\archive\\old\\1999.doc"},
                          Case{"/mnt/specsheet/a.doc", "/mnt/specsheet/a.doc"},
                          Case{"s:\\docs\\a.doc", "\\\\fileserver\\share\\docs\\a.doc"},
                          Case{"/home/user/a.doc", "/home/user/a.doc"},
                          Case{"\\\\already\\unc\\a.doc", "\\\\already\\unc\\a.doc"}}) {
        EXPECT_EQ(files->translatePathToUnc(QString::fromUtf8(c.path)), QString::fromUtf8(c.unc)) << c.path;
    }
    // Back again through the same mounts; a share no mount shows has no local form.
    const MountTable mounts = MountTable::load();
    struct Back {
        const char* unc;
        std::optional<QString> local;
    };
    // Forward slashes and other letter case in server and share names still find the mount. The
    // last two cases differ from a mounted share by a longer share name and by another server, and
    // so give nullopt.
    for (const Back& c : {Back{"\\\\fileserver\\specs\\fuel\\pump.doc", QStringLiteral("/mnt/specs/fuel/pump.doc")},
                          Back{"//FileServer/Specs/fuel/pump.doc", QStringLiteral("/mnt/specs/fuel/pump.doc")},
                          Back{"\\\\fileserver\\specs", QStringLiteral("/mnt/specs")},
                          Back{"\\\\archive\\old\\1999.doc", QStringLiteral("/mnt/specs/archive/1999.doc")},
                          Back{"\\\\fileserver\\share\\docs\\a.doc", QStringLiteral("S:/docs/a.doc")},
                          Back{"\\\\fileserver\\specsheet\\a.doc", std::nullopt},
                          Back{"\\\\elsewhere\\specs\\a.doc", std::nullopt}}) {
        EXPECT_EQ(mounts.toLocal(QString::fromUtf8(c.unc)), c.local) << c.unc;
        if (c.local) {
            // The way back cannot match letter for letter: toUnc writes backslashes and the
            // mount's own spelling of "fileserver", not "FileServer". Both sides are therefore
            // normalised and lowered before they are compared.
            EXPECT_EQ(win::Path::normalize(mounts.toUnc(*c.local)).toLower(), win::Path::normalize(QString::fromUtf8(c.unc)).toLower())
                << c.unc;
        }
    }
    ScopedFaultPlan plan;
    plan->setTranslatePathRaises(true);
    // The error comes before the mount table is consulted, so even a path on a known mount raises.
    EXPECT_THROW(files->translatePathToUnc(QStringLiteral("/mnt/specs/a")), com::Error);
}

}  // namespace
}  // namespace repository
