// The creation run on the sample project's baseline: the new project through the new-project
// settings, every import step, the results file, the GUID maps, the project opening through the
// model with the baseline's users; and runs that fail at several steps, which leave no project
// file, link file, rows or external changes behind and say so in the results file. Both engines.
#include "adminlogin.h"
#include "blprojinfo.h"
#include "creationrun.h"
#include "plainimportcontext.h"
#include "testing/importfixture.h"

#include "repository/database/database.h"
#include "repository/generalservices/projectfile.h"
#include "repository/project/projectfile.h"
#include "repository/model/rowvalues.h"
#include "repository/project/projectstore.h"
#include "repository/project/newprojectsettings.h"
#include "repository/testing/testdatabases.h"
#include "win/codepage.h"
#include "xml/document.h"
#include "xml/nodelist.h"

#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace createprojfrombl {
namespace {

using repository::Engine;

// Answers the wizard's dialogs without a user: questions get yes, and message texts are kept in
// order, so a test can require an empty list after a good run or one exact message after a repair.
// A test that looks at a later step clears the list first.
struct Prompts final : WizardPrompts {
    void showMessage(const QString& text) override { messages << text; }
    bool askYesNo(const QString&) override { return true; }
    QStringList messages;
};

// Lists bare file names from the folder and its subfolders, so a file left deep in the tree still
// shows. The iterator promises no order, hence the sort: two listings can be compared with ==. A
// folder that does not exist gives an empty list.
QStringList filesIn(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QFileInfo(it.next()).fileName();
    files.sort();
    return files;
}

// Reads the results file back as lines, decoding it from the ANSI code page. A file that cannot be
// opened gives an empty list, so callers check for an expected line or a minimum size before
// trusting that another line is absent.
QStringList resultsLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = win::fromAnsi(file.readAll()).split(QStringLiteral("\r\n"));
    // Text ending in CRLF splits into one piece too many: "a\r\nb\r\n" gives "a", "b" and "".
    // Dropping the empty piece makes last() the last line written.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Prepares everything a run needs for one engine, up to the checked administrator login, and
// leaves the run itself to each test through run(). The tests then change info or the baseline
// files to steer a run towards another folder or into a failure.
class VlCreateProjFromBLRun : public ::testing::TestWithParam<Engine> {
protected:
    // The steps build on each other: the baseline is written and edited before it is validated,
    // the target folder and the options are set before the project settings are validated, and the
    // login check comes last. A failed ASSERT here leaves SetUp, and googletest then skips the
    // test body.
    void SetUp() override {
        testing::registerExportEngine();
        fixture.writeBaseline();
        fixture.writeDocumentCopies();
        // The baselined project's directory-service setting.
        QFile project(QDir(fixture.baselineFolder()).filePath(QStringLiteral("Project.XML")));
        // Owner write permission is added to the present permissions, since the file is opened for
        // writing below and a read-only baseline file would refuse that.
        QFile::setPermissions(project.fileName(), QFile::permissions(project.fileName()) | QFileDevice::WriteOwner);
        ASSERT_TRUE(project.open(QIODevice::ReadOnly));
        QByteArray bytes = project.readAll();
        project.close();
        // The search text is 9 characters long with its space, so at + 9 is where the first
        // attribute starts. The inserted text ends in a space of its own: <Project Name=...
        // becomes <Project IniFile0="..." Name=... and stays well-formed. A missing element gives
        // -1, which the assertion stops before the insert.
        const qsizetype at = bytes.indexOf("<Project ");
        ASSERT_GE(at, 0);
        bytes.insert(at + 9, "IniFile0=\"VLL::LDAP::ConfigFilePath::/etc/vl/ldap.conf\" ");
        ASSERT_TRUE(project.open(QIODevice::WriteOnly | QIODevice::Truncate));
        project.write(bytes);
        project.close();
        ASSERT_TRUE(info.ValidateBLProj(fixture.baselineFolder())) << prompts.messages.join(u'\n').toStdString();
        info.VLSFolder = QDir(target.path()).filePath(QStringLiteral("Made"));
        info.setCreateTraces(true);
        info.setCreateHist(true);
        info.setCreateDisc(true);
        // PostgreSQL needs a server to connect to, so it gets new settings from the test databases
        // before validation; for SQLite the default settings stay.
        if (GetParam() == Engine::PostgreSQL)
            newProject.databaseSettings().server = databases.newSettings(Engine::PostgreSQL);
        ASSERT_TRUE(info.ValidateVLSSettings(newProject, GetParam() == Engine::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL"),
                                             GetParam() == Engine::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL")))
            << prompts.messages.join(u'\n').toStdString();
        // The callback takes the place of the login dialog and gives the same login each time it
        // is asked. What the check settles on is copied into login, which every run() of the test
        // then reuses.
        AdminLoginCheck check(info, [] { return std::optional<TypedLogin>(TypedLogin{QStringLiteral("admin"), QStringLiteral("admin-pw")}); });
        ASSERT_TRUE(check.CheckAdminLogin());
        login = {check.secured(), check.adminUser(), check.adminPassword()};
    }

    // Makes one run from the fixture's present state and can be called repeatedly in a test. The
    // run object ends with this method, so the results path and the creation login are copied out
    // first, after a failure too, because tests read the results file of failed runs.
    bool run() {
        CreationRun creation(info, newProject, fixture.sample().application());
        const bool ok = creation.execute(login);
        results = creation.resultsPath();
        creationLogin = creation.creationLogin();
        return ok;
    }

    // The order of these members matters: they are constructed from top to bottom and destroyed in
    // reverse. prompts has to exist before info, which is constructed with it, and the target
    // folder outlives both info and newProject.
    testing::ImportFixture fixture{GetParam()};
    repository::testing::TestDatabases databases;
    QTemporaryDir target;
    Prompts prompts;
    BLProjInfo info{prompts};
    repository::NewProjectSettings newProject;
    RunLogin login;
    QString results;
    QString creationLogin;
};

// Follows one good run through its outputs: the messages, the results file, the two GUID maps, the
// project as the model opens it, the link file and finally the database rows.
TEST_P(VlCreateProjFromBLRun, TheSampleBaselineBecomesAProject) {
    ASSERT_TRUE(run()) << prompts.messages.join(u'\n').toStdString();
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(u'\n').toStdString();

    const QStringList lines = resultsLines(results);
    // The size is asserted first because the checks below take the first three lines and the last
    // one.
    ASSERT_GT(lines.size(), 4);
    EXPECT_EQ(lines.mid(0, 3), (QStringList{info.resourceText(6002), results, info.resourceText(6003)}));
    EXPECT_EQ(lines.last(), info.resourceText(5013));
    // indexOf gives -1 for a missing line, so the two comparisons also prove presence: record > 2
    // puts the line after the three heading lines, and a missing 20077 line would make the second
    // comparison fail.
    const qsizetype record = lines.indexOf(info.resourceText(20070));
    EXPECT_GT(record, 2);
    EXPECT_LT(record, lines.indexOf(info.resourceText(20077)));

    // Both maps, their entries in the order they were made.
    const QString folder = info.VLSFolder;
    // The same checks serve both maps: the file has to name the baseline's GUID at its root and
    // hold as many entries as the map in memory.
    for (const auto& [name, map] : {std::pair{QStringLiteral("ReqGUIDMap.xml"), &info.reqGuidMap},
                                    std::pair{QStringLiteral("PSGUIDMap.xml"), &info.guidMap}}) {
        SCOPED_TRACE(name.toStdString());
        auto file = com::makeObject<xml::Document>();
        ASSERT_TRUE(file->load(com::Variant(QDir(folder).filePath(name))));
        const com::Ptr<xml::Node> root = file->documentElement();
        EXPECT_EQ(root->getAttribute(QStringLiteral("GUID")).toString(), info.BLXMLGUID());
        const com::Ptr<xml::NodeList> entries = root->selectNodes(QStringLiteral("GUID"));
        ASSERT_EQ(entries->length(), map->size());
        // An empty map would match an empty file, and the checks below read the first entry and
        // the first key, so at least one entry is required.
        ASSERT_GT(entries->length(), 0);
        EXPECT_EQ(entries->item(0)->getAttribute(QStringLiteral("OLDGUID")).toString(), map->keys().first());
        EXPECT_EQ(entries->item(0)->getAttribute(QStringLiteral("NEWGUID")).toString(), map->find(map->keys().first()));
    }

    // The baseline's users log on with their passwords; the creation login is left inactive in the
    // secured project.
    const QString path = QDir(folder).filePath(QStringLiteral("Made.VLS"));
    // Opening through the model shows more than the file's existence: the administrator's name and
    // password from the baseline have to be accepted by the new project.
    const com::Ptr<repository::Project> made =
        fixture.sample().application()->openProject(com::Variant(path), 1, QStringLiteral("admin"), QStringLiteral("admin-pw"), 0, 2);
    ASSERT_TRUE(made);
    // The logged-on session is ended before the link file and the database are read directly.
    made->closeProject();
    // The directory-service setting is in the link file.
    const com::Ptr<repository::ProjectFile> link = repository::ProjectFile::open(repository::readProjectFile(path).linkFilePath);
    ASSERT_TRUE(link);
    // This is the value SetUp put into the IniFile0 attribute of Project.XML, so it has travelled
    // from the baseline through the run to the LDAP section of the link file.
    EXPECT_EQ(link->keyValue(QStringLiteral("LDAP"), QStringLiteral("IniFile0")), QStringLiteral("VLL::LDAP::ConfigFilePath::/etc/vl/ldap.conf"));
    // Opens the project beneath the model, without a logon, to look at the rows themselves. The
    // creation login's name is taken from the run that made it.
    const repository::OpenedProject opened = repository::openProject(path);
    EXPECT_EQ(repository::toInt32(opened.database->scalar(QStringLiteral("SELECT ACTIVE FROM VLUSERS WHERE LOGINNAME = ?"), {creationLogin})), 0);
    EXPECT_GT(repository::toInt32(opened.database->scalar(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS"))), 0);
}

// A run killed at a point of its imports leaves no project that opens: the model refuses the
// marked project file, and the next run removes the half project and makes the whole one.
TEST_P(VlCreateProjFromBLRun, ARunKilledPartWayLeavesNoWholeProjectAndTheNextRunRemovesIt) {
    // Counted in the sample before any run: the final project has to hold exactly this many
    // requirements. Rows marked deleted in the sample are left out of the count.
    const int expected = repository::toInt32(
        fixture.sample().mainDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS WHERE DELETED = 0")));
    const QString databaseType = GetParam() == Engine::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
    const QString driver = GetParam() == Engine::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
    // These are names the run passes to partStarted as it begins a part, so a kill at "traces"
    // comes before any work of that part. Each point gets its own folder; with the space removed,
    // "query definitions" gives Killedquerydefinitions.
    for (const char* point : {"packages", "query definitions", "traces", "maps"}) {
        SCOPED_TRACE(point);
        const QString name = QStringLiteral("Killed") + QString::fromLatin1(point).remove(u' ');
        info.VLSFolder = QDir(target.path()).filePath(name);
        // New server settings for each round keep the row counts below free of what earlier rounds
        // left in their databases.
        if (GetParam() == Engine::PostgreSQL)
            newProject.databaseSettings().server = databases.newSettings(Engine::PostgreSQL);
        ASSERT_TRUE(info.ValidateVLSSettings(newProject, databaseType, driver)) << prompts.messages.join(u'\n').toStdString();
        // Read after validation, which fills newProject from the folder just set; before it, the
        // path would still be that of the previous round.
        const QString projectFile = newProject.ProjectFilePath();

        // The run is killed in a child process because SIGKILL cannot be caught: no destructor and
        // no rollback gets a chance, and what is on disk or on the server stays as it was at that
        // moment. The test itself goes on in the parent.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child works with an Application of its own, apart from the sample's one, which
            // the parent goes on using.
            CreationRun creation(info, newProject, com::makeObject<repository::Application>());
            // The names are compared by content, since they are plain C strings and equal text
            // need not share an address.
            creation.partStarted = [point](const char* part) {
                if (std::strcmp(part, point) == 0)
                    ::raise(SIGKILL);
            };
            creation.execute(login);
            // Reached only when the run ended before or without the named part. The messages go to
            // stderr because an assertion in the child would not reach the parent's test result,
            // and _exit then leaves without destroying the copied fixture, whose temporary folder
            // the parent still needs.
            std::fprintf(stderr, "the run was not killed: %s\n", qPrintable(prompts.messages.join(u'\n')));
            ::_exit(0);
        }
        int status = 0;
        // Waiting for the child also makes sure that it writes nothing more while the parent looks
        // at the half project.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // WTERMSIG has a meaning only when WIFSIGNALED is true, so the order of the two counts.
        // Requiring SIGKILL tells the planned kill from a crash and from a normal exit.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        // Without a project file the refusal below could come from the missing file and would say
        // nothing about the mark.
        ASSERT_TRUE(QFileInfo::exists(projectFile));

        // The refusal arrives as a com::Error. ADD_FAILURE notes an open that succeeds but lets
        // the test go on to the clean-up checks.
        try {
            fixture.sample().application()->openProject(com::Variant(projectFile), 1, QStringLiteral("admin"), QStringLiteral("admin-pw"), 0, 2);
            ADD_FAILURE() << "the half project opened";
        } catch (const com::Error& error) {
            // The full path goes in for %1 and the bare project name for %2, so the round for
            // "traces" expects the mark Killedtraces.VLS.creating. The whole text is compared, as
            // it tells the user what to do next.
            EXPECT_EQ(error.description(), QStringLiteral("The project %1 cannot be opened: it was not completely created (the mark %2.VLS.creating "
                                                          "is beside it); a new creation run removes it, or remove its files.")
                                               .arg(projectFile, name));
        }

        prompts.messages.clear();
        // The parent's info and newProject are as they were before the fork, since the child
        // changed just its own copies. Validating them again is what removes the half project: the
        // checks below come before any new run.
        ASSERT_TRUE(info.ValidateVLSSettings(newProject, databaseType, driver)) << prompts.messages.join(u'\n').toStdString();
        EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("A creation run of %1 ended before the project was whole: the half-made "
                                                               "project was removed.").arg(projectFile)});
        EXPECT_FALSE(QFileInfo::exists(projectFile));
        EXPECT_FALSE(QFileInfo::exists(projectFile + QStringLiteral(".creating")));
        EXPECT_FALSE(QFileInfo::exists(projectFile + QStringLiteral(".creating.d")));
        // On PostgreSQL the project's rows live on the server, where removing files does not reach
        // them, so the project table is checked as well.
        if (GetParam() == Engine::PostgreSQL) {
            const std::shared_ptr<repository::Database> schema = repository::Database::open(newProject.databaseSettings().server);
            EXPECT_EQ(repository::toInt32(schema->scalar(QStringLiteral("SELECT COUNT(*) FROM VLPROJECTS"))), 0);
        }
    }
    // The run after the last one killed makes the whole project there.
    prompts.messages.clear();
    // info still names the folder of the last round, Killedmaps, and that round ended with a
    // successful validation, so this run starts in the very place where a run was killed.
    ASSERT_TRUE(run()) << prompts.messages.join(u'\n').toStdString();
    const QString projectFile = newProject.ProjectFilePath();
    const com::Ptr<repository::Project> made =
        fixture.sample().application()->openProject(com::Variant(projectFile), 1, QStringLiteral("admin"), QStringLiteral("admin-pw"), 0, 2);
    ASSERT_TRUE(made);
    made->closeProject();
    const repository::OpenedProject opened = repository::openProject(projectFile);
    // Exactly one project row and the sample's number of requirements: rows left over from the
    // killed run would raise either count.
    EXPECT_EQ(repository::toInt32(opened.database->scalar(QStringLiteral("SELECT COUNT(*) FROM VLPROJECTS"))), 1);
    EXPECT_EQ(repository::toInt32(opened.database->scalar(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS"))), expected);
    EXPECT_FALSE(QFileInfo::exists(projectFile + QStringLiteral(".creating")));
}

// A run failing at a step takes back all it made: the folder holds the results file alone, the
// external project has its rows and parking files as before.
TEST_P(VlCreateProjFromBLRun, AFailedRunLeavesNoProject) {
    const QString baseline = fixture.baselineFolder();
    // Damages a baseline file by replacing each occurrence of a text. The text has to be there,
    // otherwise the file would stay whole and the run would fail for no planned reason. The damage
    // is not undone afterwards, which decides the order of the rounds below. An ASSERT in here
    // leaves just the lambda.
    const auto replaceInFile = [&](const QString& name, const QByteArray& from, const QByteArray& to) {
        QFile file(QDir(baseline).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        ASSERT_TRUE(bytes.contains(from)) << name.toStdString();
        bytes.replace(from, to);
        QFile::setPermissions(file.fileName(), QFile::permissions(file.fileName()) | QFileDevice::WriteOwner);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    // Pairs the step that is to fail with the damage that makes it fail. The name labels the
    // round's messages and picks out the traces round, whose results differ.
    struct Failure {
        const char* step;
        std::function<void()> breakIt;
    };
    // The external project waits for this baseline and holds parked traces that cannot be read.
    testing::ExternalProject other(GetParam(), *fixture.sample().application());
    const QString partner = fixture.sample().partner().project.guid;
    QFile waiting(QDir(other.folder()).filePath(QStringLiteral("UnResExtProjs.xml")));
    ASSERT_TRUE(waiting.open(QIODevice::WriteOnly));
    // Names the baselined project, by its GUID, as one the external project waits for. This gives
    // a run something to work on in the external project before it fails there.
    waiting.write(QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\"?><PROJECT GUID=\"%1\"><ExternalProject GUID=\"%2\" Name=\"Main\"/></PROJECT>")
                      .arg(partner, info.BaselinedProjectGUID()).toUtf8());
    waiting.close();
    // The project is closed before the rounds, as the runs open it themselves by its path.
    other.project->closeProject();
    const Failure failures[] = {
        {"users", [&] { replaceInFile(QStringLiteral("ProjectUserGroups.XML"), " Active=", " Inactive="); }},
        {"structure", [&] { replaceInFile(QStringLiteral("ProjectStructure.XML"), "RequirementTypes", "RequirementKinds"); }},
        {"packages", [&] { replaceInFile(QStringLiteral("PackageList.XML"), "<PROJECT", "<NOTPROJECT"); }},
        {"traces", [&] {
             // This damage goes into the external project's folder and not into the baseline, so
             // the baseline is still whole in this round and the run gets as far as the traces.
             QFile unreadable(QDir(other.folder()).filePath(QStringLiteral("UnResExtTraces.xml")));
             ASSERT_TRUE(unreadable.open(QIODevice::WriteOnly));
             // An element without its end tag is not well-formed XML, so the parked traces cannot
             // be loaded. The text is flushed to disk when the QFile is destroyed at the end of
             // the lambda.
             unreadable.write("<PROJECT><unclosed>");
         }},
    };
    // Goes backwards because damage stays: traces (index 3) is broken first, then packages,
    // structure and users, so the newest damage belongs to the earliest broken step and is the one
    // the run meets. Going forwards, the broken users would stop every round. The index is signed
    // so that i >= 0 can become false.
    for (qsizetype i = std::size(failures) - 1; i >= 0; --i) {
        const Failure& f = failures[i];
        SCOPED_TRACE(f.step);
        f.breakIt();
        // Taken after breakIt, since the traces round adds a file to this folder itself.
        const QStringList externalBefore = filesIn(other.folder());
        const QByteArray waitingBefore = [&] {
            QFile file(waiting.fileName());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        info.colExtProjs.front().Loc = other.path;
        // The results file of the round before would otherwise still be in the folder and spoil
        // the check for a single file.
        QDir(info.VLSFolder).removeRecursively();
        prompts.messages.clear();
        EXPECT_FALSE(run());
        EXPECT_FALSE(prompts.messages.isEmpty());
        // filesIn looks into subfolders too, so this one name means that no project, link, map or
        // document file is left at any depth.
        EXPECT_EQ(filesIn(info.VLSFolder), QStringList{QFileInfo(results).fileName()});
        const QStringList lines = resultsLines(results);
        // A failed run has to carry the 20114 line and must lack 5013, the line that ends the
        // results of a good run.
        EXPECT_TRUE(lines.contains(info.resourceText(20114))) << lines.join(u'\n').toStdString();
        EXPECT_FALSE(lines.contains(info.resourceText(5013)));
        // The external project had been connected before the traces failed: its rows went again.
        EXPECT_EQ(lines.contains(info.resourceText(20118, {QDir::toNativeSeparators(other.path)})), std::string(f.step) == "traces");
        EXPECT_EQ(filesIn(other.folder()), externalBefore);
        // Equal file names do not show equal contents, so the waiting list is also compared byte
        // by byte: the run may have rewritten it before failing.
        QFile after(waiting.fileName());
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), waitingBefore);
        EXPECT_EQ(repository::toInt32(other.database->scalar(QStringLiteral("SELECT COUNT(*) FROM VLEXTERNALPROJECTS"))), 0);
        // Both counts have to be zero on the server, where rows would outlast the removed project
        // folder.
        if (GetParam() == Engine::PostgreSQL) {
            const std::shared_ptr<repository::Database> db = repository::Database::open(newProject.databaseSettings().server);
            EXPECT_EQ(repository::toInt32(db->scalar(QStringLiteral("SELECT COUNT(*) FROM VLPROJECTS"))), 0);
            EXPECT_EQ(repository::toInt32(db->scalar(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS"))), 0);
        }
    }
}

// Two projects tracing into each other: the second run opens the first, writes the definitions
// and views the first had parked for it and records itself there, then fails in the middle of
// the first's parked traces; the first project has its rows and files as before, and the next
// run writes every parked trace once and each of its own traces into the first.
TEST(VlCreateProjFromBLSecondRun, AFailedRunTakesBackWhatItWroteIntoTheFirstProject) {
    using Fixture = testing::ImportFixture;
    testing::registerExportEngine();
    // One sample model feeds both fixtures, the main project to p and its partner to q, so that
    // the traces between the two baselines match. The engine is fixed to SQLite, whose trigger
    // syntax is used below.
    const auto sample = std::make_shared<repository::testing::SampleModel>(Engine::SQLite);
    Fixture p(sample, Fixture::Source::Main, QStringLiteral("AlphaSource"), std::nullopt);
    Fixture q(sample, Fixture::Source::Partner, QStringLiteral("BetaSource"), std::nullopt);
    p.writeBaseline();
    q.writeBaseline();
    QTemporaryDir target;
    Prompts prompts;
    QStringList secondResults;
    // Makes one project from a baseline with fresh info and settings, and returns whether the run
    // succeeded. located becomes the path of each external project; an empty one leaves them
    // without a location, as for the first project, whose partner does not exist yet. EXPECT is
    // used because ASSERT cannot leave a lambda that returns a value. secondResults holds the
    // lines of the latest call.
    const auto create = [&](Fixture& from, const QString& name, const QString& located,
                            std::function<void(const char*)> atPart) {
        BLProjInfo info(prompts);
        EXPECT_TRUE(info.ValidateBLProj(from.baselineFolder()));
        info.VLSFolder = QDir(target.path()).filePath(name);
        info.setCreateTraces(true);
        // These fixtures write the baseline without the document copies, so the documents are left
        // out.
        info.skipDocuments = true;
        for (clsExtProjInfo& record : info.colExtProjs)
            record.Loc = located;
        repository::NewProjectSettings settings;
        EXPECT_TRUE(info.ValidateVLSSettings(settings, QStringLiteral("SQLite"), QStringLiteral("QSQLITE")));
        CreationRun run(info, settings, sample->application());
        // An empty function is allowed here: the run tests partStarted before calling it.
        run.partStarted = std::move(atPart);
        const bool made = run.execute({});
        secondResults = resultsLines(run.resultsPath());
        return made;
    };
    ASSERT_TRUE(create(p, QStringLiteral("Alpha"), {}, {})) << prompts.messages.join(u'\n').toStdString();
    const QString first = QDir(target.path()).filePath(QStringLiteral("Alpha/Alpha.VLS"));
    const QDir firstFolder = QFileInfo(first).dir();
    // The first run has to have parked definitions for its missing partner, otherwise the second
    // run would have nothing to write into the first project and nothing to take back.
    ASSERT_TRUE(QFileInfo::exists(firstFolder.filePath(QStringLiteral("UnResQueryDefs.xml"))));
    // Takes a picture of the first project that can be compared with ==: each file's name with a
    // hash of its bytes, then each table's name with its row count. File names are sorted, so
    // equal states give equal lists.
    const auto state = [&] {
        QStringList seen;
        // The database file changes with every open: its rows are compared instead.
        for (const QString& name : firstFolder.entryList(QDir::Files, QDir::Name)) {
            if (name.contains(QStringLiteral(".vldb")))
                continue;
            QFile file(firstFolder.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            seen << name + u' ' + QString::number(qHash(file.readAll()));
        }
        const repository::OpenedProject opened = repository::openProject(first);
        for (const char* table : {"VLQUERYDEFINITIONS", "VLVIEWS", "VLPACKAGEELEMENTS", "VLTORELATIONSHIPS", "VLEXTERNALPROJECTS",
                                  "VLPROJECTEXTERNALPROJECTS"})
            seen << QString::fromLatin1(table) + u' ' +
                        opened.database->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).toString();
        return seen;
    };
    // Taken before the trigger is created. The trigger does not disturb the later comparison,
    // since the picture holds row counts and leaves the database file out.
    const QStringList before = state();

    // The first project's database refuses one of the traces parked for the second, in the middle
    // of their resolution.
    auto parked = com::makeObject<xml::Document>();
    ASSERT_TRUE(parked->load(com::Variant(firstFolder.filePath(QStringLiteral("UnResExtTraces.xml")))));
    const com::Ptr<xml::NodeList> owners = parked->getElementsByTagName(QStringLiteral("REQURCPT"));
    // With more than two owners the middle one has others on both sides: of 3 it is item 1, of 5
    // item 2. The refusal thus comes after some traces were handled and before the rest.
    ASSERT_GT(owners->length(), 2);
    const QString refused = owners->item(owners->length() / 2)->getAttribute(QStringLiteral("NEWREQID")).toString();
    // Opens the first project's database anew for each use, so a single statement leaves no
    // connection open while a run works on the project.
    const auto database = [&] { return repository::openProject(first).database; };
    // RAISE(ABORT) makes SQLite fail the insert with the given text. The condition covers one
    // requirement, and of its traces just those into an external project, so its traces inside the
    // first project are not refused.
    database()->run(QStringLiteral("CREATE TRIGGER refuse_one BEFORE INSERT ON VLTORELATIONSHIPS WHEN NEW.REQUIREMENTID = %1 "
                                   "AND NEW.EXTERNALPROJECTTOID <> 0 BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(refused));

    prompts.messages.clear();
    EXPECT_FALSE(create(q, QStringLiteral("Beta"), first, {}));
    // The error box names the source, the error's number and its description.
    EXPECT_TRUE(prompts.messages.contains(
        QStringLiteral("An error occurred in processUnResExtTracesOfExtProjects (number -2147217873): refused refused")))
        << prompts.messages.join(u'\n').toStdString();
    EXPECT_TRUE(secondResults.contains(PlainImportContext::programText(20118, {QDir::toNativeSeparators(first)})))
        << secondResults.join(u'\n').toStdString();
    // The central check: the definitions, views and traces written before the refusal are gone
    // again, and the parking files have their old bytes.
    EXPECT_EQ(state(), before);

    // The next run writes every parked trace once; the first project waits for nothing more.
    database()->run(QStringLiteral("DROP TRIGGER refuse_one"));
    // A new name gives this run a folder of its own, apart from what the failed run left in Beta.
    // The first project is the same one, now without the trigger.
    ASSERT_TRUE(create(q, QStringLiteral("Beta2"), first, {})) << prompts.messages.join(u'\n').toStdString();
    for (const char* name : {"UnResExtTraces.xml", "UnResExtProjs.xml"})
        EXPECT_FALSE(QFileInfo::exists(firstFolder.filePath(QString::fromLatin1(name)))) << name;
    const std::shared_ptr<repository::Database> db = database();
    // As many external traces as the sample's main project has: none of the parked ones was lost.
    EXPECT_EQ(repository::toInt32(db->scalar(QStringLiteral("SELECT COUNT(*) FROM VLTORELATIONSHIPS WHERE EXTERNALPROJECTTOID <> 0"))),
              repository::toInt32(sample->mainDatabase().scalar(
                  QStringLiteral("SELECT COUNT(*) FROM VLTORELATIONSHIPS WHERE TYPE = 0 AND EXTERNALPROJECTTOID <> 0"))));
    // Counts the traces that occur more than once. The total above is not enough for this, as one
    // doubled trace and one missing trace would cancel out.
    EXPECT_EQ(repository::toInt32(db->scalar(QStringLiteral(
                  "SELECT COUNT(*) FROM (SELECT REQUIREMENTID, TOID, EXTERNALPROJECTTOID FROM VLTORELATIONSHIPS "
                  "GROUP BY REQUIREMENTID, TOID, EXTERNALPROJECTTOID HAVING COUNT(*) > 1) D"))), 0);
    // The second holds each of its traces into the first, found through the map the first run saved.
    const QString acrossProjects = QStringLiteral("SELECT COUNT(*) FROM VLTORELATIONSHIPS WHERE TYPE = 0 AND "
                                                  "(EXTERNALPROJECTID <> 0 OR EXTERNALPROJECTTOID <> 0)");
    // The same query runs on the new project and on the sample's partner, and covers traces in
    // both directions between the projects.
    EXPECT_EQ(repository::toInt32(
                  repository::openProject(QDir(target.path()).filePath(QStringLiteral("Beta2/Beta2.VLS"))).database->scalar(acrossProjects)),
              repository::toInt32(sample->partnerDatabase().scalar(acrossProjects)));
}

// The second of two projects killed after it wrote the definitions and views the first had parked
// for it: the half project's settling takes them out of the first project again (its rows and
// files as before the run), and the next run writes each of them once.
class VlCreateProjFromBLKilledSecondRun : public ::testing::TestWithParam<Engine> {};

// Here the second run gets no chance to roll back, so taking its rows out of the first project
// falls to the validation before the next run.
TEST_P(VlCreateProjFromBLKilledSecondRun, ItsRowsInTheFirstProjectAreTakenBackByTheNextRun) {
    using Fixture = testing::ImportFixture;
    testing::registerExportEngine();
    const Engine engine = GetParam();
    const auto sample = std::make_shared<repository::testing::SampleModel>(engine);
    repository::testing::TestDatabases databases;
    const QString databaseType = engine == Engine::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
    const QString driver = engine == Engine::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
    Fixture p(sample, Fixture::Source::Main, QStringLiteral("AlphaSource"), std::nullopt);
    Fixture q(sample, Fixture::Source::Partner, QStringLiteral("BetaSource"), std::nullopt);
    p.writeBaseline();
    q.writeBaseline();
    QTemporaryDir target;
    Prompts prompts;
    // Prepares a run without starting it. The caller owns info and project, because they have to
    // serve the killed run, the validation after it and the next run. Returns the result of the
    // settings' validation.
    const auto settings = [&](BLProjInfo& info, Fixture& from, const QString& name, const QString& located,
                              repository::NewProjectSettings& project) {
        EXPECT_TRUE(info.ValidateBLProj(from.baselineFolder()));
        info.VLSFolder = QDir(target.path()).filePath(name);
        info.setCreateTraces(true);
        info.skipDocuments = true;
        for (clsExtProjInfo& record : info.colExtProjs)
            record.Loc = located;
        // Each call takes new server settings, so on PostgreSQL the two projects do not share
        // them.
        if (engine == Engine::PostgreSQL)
            project.databaseSettings().server = databases.newSettings(engine);
        return info.ValidateVLSSettings(project, databaseType, driver);
    };
    {
        // The block ends the first run's objects before the first project is inspected and the
        // second run is prepared; the run itself is a temporary that goes at the end of its
        // statement.
        BLProjInfo info(prompts);
        repository::NewProjectSettings project;
        ASSERT_TRUE(settings(info, p, QStringLiteral("Alpha"), {}, project));
        ASSERT_TRUE(CreationRun(info, project, sample->application()).execute({})) << prompts.messages.join(u'\n').toStdString();
    }
    const QString first = QDir(target.path()).filePath(QStringLiteral("Alpha/Alpha.VLS"));
    const QDir firstFolder = QFileInfo(first).dir();
    // The order of the tables matters to the checks below: first() is the count of the query
    // definitions, and the first three entries are the tables compared between the killed run and
    // the next one.
    const auto rows = [&] {
        QStringList seen;
        const repository::OpenedProject opened = repository::openProject(first);
        for (const char* table : {"VLQUERYDEFINITIONS", "VLVIEWS", "VLPACKAGEELEMENTS", "VLTORELATIONSHIPS", "VLEXTERNALPROJECTS"})
            seen << QString::fromLatin1(table) + u' ' +
                        opened.database->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).toString();
        return seen;
    };
    const auto files = [&] {
        QStringList seen;
        for (const QString& name : firstFolder.entryList(QDir::Files, QDir::Name)) {
            // The database changes with every open; a session file names its login's process.
            if (name.contains(QStringLiteral(".vldb")) || name.endsWith(QStringLiteral(".usr")))
                continue;
            QFile file(firstFolder.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            seen << name + u' ' + QString::number(qHash(file.readAll()));
        }
        return seen;
    };
    const QStringList rowsBefore = rows();
    const QStringList filesBefore = files();
    // Entries are a name and a hash, so the filter finds the file by part of its entry. The parked
    // definitions have to exist, as they are what the killed run writes.
    ASSERT_TRUE(filesBefore.filter(QStringLiteral("UnResQueryDefs.xml")).size() == 1) << filesBefore.join(u'\n').toStdString();

    BLProjInfo info(prompts);
    repository::NewProjectSettings project;
    // Done before the fork, so that child and parent hold the same validated settings.
    ASSERT_TRUE(settings(info, q, QStringLiteral("Beta"), first, project));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CreationRun creation(info, project, com::makeObject<repository::Application>());
        // The kill comes as the traces begin, when the parked definitions and views have been
        // written into the first project but its parked traces have not been touched by that part.
        creation.partStarted = [](const char* part) {
            if (std::strcmp(part, "traces") == 0)
                ::raise(SIGKILL);
        };
        creation.execute({});
        std::fprintf(stderr, "the run was not killed\n");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    const QStringList rowsKilled = rows();
    // Proves that the killed run had really changed the first project; otherwise finding the old
    // rows again below would show nothing.
    ASSERT_NE(rowsKilled.first(), rowsBefore.first()) << "no definition was written before the kill";

    prompts.messages.clear();
    // No run comes between the kill and the checks below: this validation alone has to remove the
    // half project and restore the first one.
    ASSERT_TRUE(info.ValidateVLSSettings(project, databaseType, driver));
    EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("A creation run of %1 ended before the project was whole: the half-made "
                                                           "project was removed.").arg(project.ProjectFilePath())});
    EXPECT_EQ(rows(), rowsBefore);
    EXPECT_EQ(files(), filesBefore);

    // The next run writes the parked definitions and views once: as many as the killed run had.
    prompts.messages.clear();
    // Uses the info and settings validated just above, now that the half project is gone.
    ASSERT_TRUE(CreationRun(info, project, sample->application()).execute({})) << prompts.messages.join(u'\n').toStdString();
    const QStringList rowsAfter = rows();
    // Just the first three tables are compared: the killed run never did its traces, so the later
    // counts may rightly differ. Definitions written twice would make the counts higher than those
    // of the killed run.
    EXPECT_EQ(rowsAfter.mid(0, 3), rowsKilled.mid(0, 3));
    EXPECT_FALSE(QFileInfo::exists(firstFolder.filePath(QStringLiteral("UnResQueryDefs.xml"))));
}

// Runs each test of the fixture once per engine. The name function ends the test names in SQLite
// or PostgreSQL instead of an index, so a failure shows its engine.
INSTANTIATE_TEST_SUITE_P(Engines, VlCreateProjFromBLRun, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return std::string(info.param == Engine::SQLite ? "SQLite" : "PostgreSQL"); });
// The second fixture is a suite of its own and needs its own instantiation, without which its test
// would not run.
INSTANTIATE_TEST_SUITE_P(Engines, VlCreateProjFromBLKilledSecondRun, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return std::string(info.param == Engine::SQLite ? "SQLite" : "PostgreSQL"); });

}  // namespace
}  // namespace createprojfrombl
