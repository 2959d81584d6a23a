// Project and destination selection: the same-database rule, the write test, the product folder.
#include "modprojectmove.h"

#include "repository/generalservices/projectfile.h"
#include "win/registry.h"
#include "repository/project/databaseupgrade.h"
#include "repository/project/projectstore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace datatransport {
namespace {

namespace move = modProjectMove;

// Builds the link from text in memory, for tests that need no file on disk.
com::Ptr<repository::ProjectFile> linkFile(const QString& text) {
    return com::makeObject<repository::ProjectFile>(win::ProfileFile::fromText(text));
}

// Each case differs from a matching pair in one respect, so a failure points to the rule that
// broke. The expected answers also show that letter case never separates two values.
TEST(VlDataTransportWizSelection, IsSameDatabaseByDriverAliasServerSchemaAndDatabase) {
    struct Case {
        const char* what;
        const char* source;
        const char* destination;
        bool same;
    };
    // Keys left out of both texts count as equal: the first SQLite pair names neither server nor
    // schema and still matches. The Access pair is alike in every value and must be refused
    // because of its driver.
    const Case cases[] = {
        {"one SQLite file, case apart", "[ODBC]\nDriver=QSQLITE\nDatabase=/p/Plan.db\n", "[ODBC]\nDriver=qsqlite\nDatabase=/P/plan.DB\n", true},
        {"two SQLite files", "[ODBC]\nDriver=QSQLITE\nDatabase=/p/Plan.db\n", "[ODBC]\nDriver=QSQLITE\nDatabase=/p/Other.db\n", false},
        {"two drivers", "[ODBC]\nDriver=QSQLITE\nDatabase=x\n", "[ODBC]\nDriver=QPSQL\nDatabase=x\n", false},
        {"two Access files alike", "[ODBC]\nDriver=Microsoft Access Driver (*.mdb)\nDatabase=a.mdb\n",
         "[ODBC]\nDriver=Microsoft Access Driver (*.mdb)\nDatabase=a.mdb\n", false},
        {"server, schema and database equal",
         "[ODBC]\nDriver=QPSQL\nServer=db:5432\nDatabase=vl\n[Database Account]\nSchema=plan\n",
         "[ODBC]\nDriver=QPSQL\nServer=DB:5432\nDatabase=VL\n[Database Account]\nSchema=PLAN\n", true},
        {"same server and schema, other database",
         "[ODBC]\nDriver=QPSQL\nServer=db\nDatabase=vl\n[Database Account]\nSchema=plan\n",
         "[ODBC]\nDriver=QPSQL\nServer=db\nDatabase=vl2\n[Database Account]\nSchema=plan\n", false},
        {"other server", "[ODBC]\nDriver=QPSQL\nServer=db\nDatabase=vl\n", "[ODBC]\nDriver=QPSQL\nServer=db2\nDatabase=vl\n", false},
        {"other schema", "[ODBC]\nDriver=QPSQL\nServer=db\n[Database Account]\nSchema=a\n",
         "[ODBC]\nDriver=QPSQL\nServer=db\n[Database Account]\nSchema=b\n", false},
        {"an alias: only alias and schema count",
         "[ODBC]\nDriver=QPSQL\nDBALIAS=prod\nServer=a\nDatabase=x\n[Database Account]\nSchema=s\n",
         "[ODBC]\nDriver=QPSQL\nDBALIAS=PROD\nServer=b\nDatabase=y\n[Database Account]\nSchema=s\n", true},
        {"an alias the destination lacks", "[ODBC]\nDriver=QPSQL\nDBALIAS=prod\n", "[ODBC]\nDriver=QPSQL\n", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(move::IsSameDatabase(*linkFile(QString::fromLatin1(c.source)), *linkFile(QString::fromLatin1(c.destination))),
                  c.same)
            << c.what;
}

// A SQLite file named relative to its link file's folder is the file an absolute path names.
TEST(VlDataTransportWizSelection, IsSameDatabaseResolvesARelativeFileAgainstItsLinkFile) {
    // No database file is created here: the rule compares paths as text, so the link files are
    // enough.
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("other")));
    // Writes a link file and opens it from disk, since a relative database path counts from the
    // folder the link file lies in.
    const auto written = [&](const QString& name, const QString& database) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[ODBC]\nDriver=QSQLITE\nDatabase=%1\n").arg(database).toUtf8());
        // Closing flushes the text, so that the open below reads the whole file.
        file.close();
        const com::Ptr<repository::ProjectFile> link = repository::ProjectFile::open(folder.filePath(name));
        EXPECT_TRUE(link);
        return link;
    };
    // Plan.vll, Copy.vll and other/Plan.vll lead to Plan.vldb in the temporary folder by a
    // relative, an absolute and an upward path. The last link, other/Other.vll, has the same
    // relative text as the first but leads to other/Plan.vldb.
    const auto relative = written(QStringLiteral("Plan.vll"), QStringLiteral("Plan.vldb"));
    const auto absolute = written(QStringLiteral("Copy.vll"), folder.filePath(QStringLiteral("Plan.vldb")));
    const auto upward = written(QStringLiteral("other/Plan.vll"), QStringLiteral("../Plan.vldb"));
    const auto elsewhere = written(QStringLiteral("other/Other.vll"), QStringLiteral("Plan.vldb"));
    EXPECT_TRUE(move::IsSameDatabase(*relative, *absolute));
    EXPECT_TRUE(move::IsSameDatabase(*upward, *relative));
    // Both links say "Plan.vldb", so comparing the raw values would wrongly call them the same.
    EXPECT_FALSE(move::IsSameDatabase(*elsewhere, *relative));
}

// A passing write test must leave no trace in the file, and a missing file or one in a folder
// closed to writing must answer false.
TEST(VlDataTransportWizSelection, WriteTestKeepsTheNameAndRefusesWhatCannotBeWritten) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Plan.vls"));
    // The line ends and a key beside Name are part of the comparison below, which is byte for
    // byte: the two saves must keep both.
    const QByteArray content = "[Project]\r\nName=Plan\r\nDatabase Link=Plan.vll\r\n";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    EXPECT_TRUE(move::CanWriteProjectFile(path));
    // Read back from disk after the test, so the probe's name would show if it had stayed.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), content);
    file.close();

    // Nothing exists at this path, so there is no project file to open.
    EXPECT_FALSE(move::CanWriteProjectFile(folder.filePath(QStringLiteral("None.vls"))));
    if (geteuid() != 0) {  // the owner of every file writes anywhere
        // The folder loses its write permission while the file keeps its own, so the file can
        // still be read but nothing can be created beside it or replaced.
        ASSERT_TRUE(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        EXPECT_FALSE(move::CanWriteProjectFile(path));
        // Write permission comes back so that QTemporaryDir can delete the folder's contents at
        // the end.
        QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

TEST(VlDataTransportWizSelection, ProductFolderIsThePathAboveItsBinFolder) {
    // Must equal the key GetVeltraPath reads, or the values stored below would never reach it.
    const QString key = QStringLiteral("Software\\Sefton Software\\Veltra\\4.0\\Application");
    // The ending counts in any letter case. A path without it gives an empty folder, and so does
    // one with "\bin" only in its middle.
    const struct {
        QString stored;
        QString folder;
    } cases[] = {
        {QStringLiteral("C:\\Program Files\\Veltra\\bin"), QStringLiteral("C:\\Program Files\\Veltra")},
        {QStringLiteral("/opt/veltra\\BIN"), QStringLiteral("/opt/veltra")},
        {QStringLiteral("C:\\Program Files\\Veltra"), QString()},
        {QStringLiteral("C:\\bin\\tools"), QString()},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(win::writeString(win::HKEY_CURRENT_USER, key, QStringLiteral("path"), c.stored), win::ERROR_SUCCESS);
        EXPECT_EQ(move::GetVeltraPath(), c.folder) << c.stored.toStdString();
    }
    // Removes what the loop stored, so that the checks below meet a missing value and later runs
    // find nothing left over.
    win::regDeleteTree(win::HKEY_CURRENT_USER, QStringLiteral("Software\\Sefton Software\\Veltra\\4.0\\Application"));
    EXPECT_EQ(move::GetVeltraPath(), QString()) << "no value";
    // Starts with text in it, so the check for empty proves that the failed query cleared it.
    QString text = QStringLiteral("kept?");
    EXPECT_FALSE(move::QueryRegistryValue(win::HKEY_CURRENT_USER, key, QStringLiteral("path"), text));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(move::TrimAtNull(QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("cd")), QStringLiteral("ab"));
}

// Browse: each schema state reaches its message, a missing link file, a read-only project file,
// and every browse discarding the destination chosen before.
TEST(VlDataTransportWizSelection, BrowseChecksTheChosenProjectAndDiscardsTheDestination) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Plan.vls"));
    // A real project on disk, whose link file path is used at the end to remove that file.
    const repository::OpenedProject project =
        repository::createProject(path, {.name = QStringLiteral("Plan"), .prefix = QStringLiteral("PLN")});
    MoveContext context;
    move::ProjectSelection selection;
    // Sets by hand what an earlier choice would have left. Without it the checks for a discarded
    // destination would pass on fields that were empty from the start.
    const auto chooseDestination = [&] {
        context.destLinkFile = linkFile(QStringLiteral("[ODBC]\nDriver=QPSQL\n"));
        selection.nextEnabled = true;
        selection.destinationTypeText = QStringLiteral("PostgreSQL");
    };

    chooseDestination();
    ASSERT_TRUE(move::Browse(context, selection, path)) << context.reports.join(u'\n').toStdString();
    EXPECT_EQ(selection.sourceLocation, path);
    EXPECT_TRUE(selection.chooseEnabled);
    ASSERT_TRUE(context.sourceProjectFile && context.destProjectFile && context.sourceLinkFile);
    // Both come from one path but must be two objects, so that a change to the destination's
    // values does not show in the source's.
    EXPECT_NE(context.sourceProjectFile.get(), context.destProjectFile.get());
    EXPECT_EQ(context.destProjectFile->keyValue(QStringLiteral("Project"), QStringLiteral("Directory")), path);
    EXPECT_FALSE(context.destLinkFile);
    EXPECT_FALSE(selection.nextEnabled);
    EXPECT_TRUE(selection.destinationTypeText.isEmpty());
    EXPECT_EQ(context.destKind, 0);

    // The state is scripted, so each message can be reached without a database that is really in
    // that state. Only the last of the three messages names the file.
    const struct {
        int32_t state;
        QString message;
    } states[] = {
        {4, move::ResourceText(5041)},
        {99, move::ResourceText(5042)},
        {7, move::ResourceText(5057, {QStringLiteral("Plan.vls")})},
    };
    for (const auto& s : states) {
        // Made anew in each pass, so one pass's script does not carry over to the next.
        repository::ScopedScriptedResults scripted(repository::DatabaseUpgrade::scriptedStates());
        scripted->script(s.state);
        // Reports gather in the context, and the comparison below expects exactly one.
        context.reports.clear();
        chooseDestination();
        EXPECT_FALSE(move::Browse(context, selection, path)) << s.state;
        EXPECT_EQ(context.reports, QStringList{s.message}) << s.state;
        EXPECT_FALSE(selection.chooseEnabled);
        EXPECT_FALSE(context.destProjectFile);
        EXPECT_EQ(selection.sourceLocation, path) << "the box keeps the last path that passed";
        EXPECT_FALSE(context.destLinkFile);
    }

    // Cancelled: nothing checked, the destination discarded all the same.
    context.reports.clear();
    // Chosen again because the loop's last Browse discarded the destination.
    chooseDestination();
    EXPECT_FALSE(move::Browse(context, selection, QString()));
    EXPECT_TRUE(context.reports.isEmpty());
    EXPECT_FALSE(context.destLinkFile);
    EXPECT_FALSE(selection.nextEnabled);

    // Root can write to a read-only file, so the refusal can be seen only as another user.
    if (geteuid() != 0) {
        ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
        context.reports.clear();
        EXPECT_FALSE(move::Browse(context, selection, path));
        // The list holds one report, made of two texts joined, not two reports.
        EXPECT_EQ(context.reports, QStringList{move::ResourceText(5054, {path}) + move::ResourceText(5056)});
        EXPECT_FALSE(selection.chooseEnabled);
        // Made writable again so that the last check meets the missing link file and not the
        // read-only project file.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // A missing link file that nothing can write.
    QFile::remove(project.file.linkFilePath);
    repository::ScopedScriptedResults scripted(repository::DatabaseUpgrade::scriptedStates());
    // Scripted so that the schema check gives a known answer and the missing link file decides the
    // report.
    scripted->script(0);
    context.reports.clear();
    EXPECT_FALSE(move::Browse(context, selection, path));
    EXPECT_EQ(context.reports, QStringList{move::ResourceText(5038, {path})});
}

// The steps build on each other through one context and one selection: an accepted choice, a
// cancelled one, the source's own database, and a dialog that throws.
TEST(VlDataTransportWizSelection, ChooseRefusesTheSourceDatabaseAndNamesTheDatabaseOfKindSeven) {
    QTemporaryDir folder;
    const QString linkPath = folder.filePath(QStringLiteral("Target.vll"));
    QFile link(linkPath);
    ASSERT_TRUE(link.open(QIODevice::WriteOnly));
    link.write("[ODBC]\r\nDriver=QPSQL\r\nServer=db\r\nDatabase=vl\r\n[Database Account]\r\nSchema=target\r\n");
    link.close();
    MoveContext context;
    // SQLite here against PostgreSQL in the target, so the driver alone tells them apart and the
    // first choice is accepted.
    context.sourceLinkFile = linkFile(QStringLiteral("[ODBC]\nDriver=QSQLITE\nDatabase=/p/Plan.db\n"));
    move::ProjectSelection selection;
    const auto dialog = [&](int32_t kindGiven, bool cancel) {
        return [=](const QString&, int32_t& kind) -> com::Ptr<repository::ProjectFile> {
            kind = kindGiven;
            return cancel ? nullptr : repository::ProjectFile::open(linkPath);
        };
    };

    ASSERT_TRUE(move::Choose(context, selection, dialog(7, false)));
    EXPECT_EQ(selection.destinationTypeText, QStringLiteral("PostgreSQL database \"vl\" on db, schema \"target\""));
    EXPECT_TRUE(selection.nextEnabled);
    EXPECT_EQ(context.destKind, 7);

    // The first choice is still recorded at this point, so these checks show that cancelling drops
    // it and turns Next off.
    EXPECT_FALSE(move::Choose(context, selection, dialog(0, true)));
    EXPECT_FALSE(context.destLinkFile);
    EXPECT_FALSE(selection.nextEnabled);

    // The source now comes from the very file the dialog returns, so driver, server, schema and
    // database all agree and the choice is refused.
    context.sourceLinkFile = repository::ProjectFile::open(linkPath);
    EXPECT_FALSE(move::Choose(context, selection, dialog(7, false)));
    EXPECT_EQ(context.reports, QStringList{move::ResourceText(5037)});
    EXPECT_TRUE(context.destLinkFile) << "the choice stays recorded";
    EXPECT_FALSE(selection.nextEnabled);

    context.reports.clear();
    // The refusal above left this false. It is set to true so that the last check can tell "kept"
    // from "turned off".
    selection.nextEnabled = true;
    // An error thrown in the dialog must end as one report and a false answer, not leave Choose.
    EXPECT_FALSE(move::Choose(context, selection, [](const QString&, int32_t&) -> com::Ptr<repository::ProjectFile> {
        throw com::Error(int32_t(0x8004426A));
    }));
    EXPECT_EQ(context.reports, QStringList{move::ResourceText(5043)});
    EXPECT_FALSE(context.destLinkFile);
    EXPECT_TRUE(selection.nextEnabled) << "Next keeps its state";
}

}  // namespace
}  // namespace datatransport
