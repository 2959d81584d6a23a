/*
 * Tests a program that converts a project's database, both by calling ModMain in the test's
 * process and by starting the built program. The fixture builds a sample project, renames its
 * database to .mdb and sets up the link file, registry and workgroup account; tests then spoil one
 * of these or interrupt the run. ModMain reports through scripted message boxes, and its hook
 * reached lets a test act at named points of the conversion. Success is exit code 0 with the new
 * database at .mdb and the old one at .tac, told apart by their inodes.
 */
#include "modmain.h"

#include "repository/database/errors.h"
#include "repository/model/passwordform.h"
#include "repository/project/projectstore.h"
#include "repository/sample/sampleproject.h"
#include "testing/runscript.h"
#include "testing/scopedenvironment.h"
#include "testing/testenvironment.h"
#include "ui/testing/scriptedmessageboxes.h"
#include "win/process.h"
#include "win/profilefile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <cstring>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using acc2kconv::ModMain;
using ::testing::HasSubstr;

namespace {

// The same text goes into the account, in stored form, and into the settings, as plain text, so
// the two match by default; a test breaks the match through setPassword().
constexpr const char16_t* kPassword = u"workgroup secret";

void writeText(const QString& path, const QByteArray& content, QFile::Permissions permissions = {}) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    if (permissions)
        file.setPermissions(permissions);
}

// A sample project whose link file names the desktop driver, a registry pointing at the
// converter and an installation folder with the workgroup file, and the workgroup account.
class Acc2KConvTest : public ::testing::Test {
public:
    // Tests with several cases call this again for each one. It sets the path members, registry
    // values, workgroup file and password anew, which undoes what a case spoiled; it leaves boxes
    // alone, so callers clear them.
    void SetUp() override {
        folder = testing_env::freshFolder(u"acc2kconv"_s);
        const auto sample = repository::sample::buildSampleProject(folder + u"/project"_s);
        projectFile = sample.mainProjectFile;
        win::ProfileFile project = win::ProfileFile::load(projectFile);
        linkFile = QFileInfo(projectFile).dir().filePath(project.value(u"Project"_s, u"Database Link"_s, QString()));
        win::ProfileFile link = win::ProfileFile::load(linkFile);
        const QString database = QFileInfo(linkFile).dir().filePath(link.value(u"ODBC"_s, u"Database"_s, QString()));
        // completeBaseName() cuts at the last dot, as the converter must: a link file a.b.vll goes
        // with a.b.mdb and a.b.tac.
        mdb = QFileInfo(linkFile).dir().filePath(QFileInfo(linkFile).completeBaseName() + u".mdb"_s);
        tac = QFileInfo(linkFile).dir().filePath(QFileInfo(linkFile).completeBaseName() + u".tac"_s);
        ASSERT_TRUE(QFile::rename(database, mdb));
        link.setValue(u"ODBC"_s, u"Driver"_s, u"Microsoft Access Driver (*.mdb)"_s);
        link.setValue(u"ODBC"_s, u"Database"_s, QString());
        link.setValue(u"ODBC"_s, u"DBQ"_s, QFileInfo(mdb).fileName());
        ASSERT_EQ(link.save(), win::ERROR_SUCCESS);

        win::writeString(win::HKEY_LOCAL_MACHINE, QString::fromUtf16(ModMain::kAccessKey), u"Path"_s, VL_ACCESS_CONVERTER_DIR "/"_L1);
        win::writeString(win::HKEY_LOCAL_MACHINE, QString::fromUtf16(ModMain::kVeltraKey), u"InstallDirectory"_s, folder + u"/install"_s);
        writeText(folder + u"/install/bin/veltradb.mda"_s,
                  "[Accounts]\nveltra admin=" + repository::makeStoredPassword(QString::fromUtf16(kPassword)).toUtf8() + '\n');
        setPassword(QString::fromUtf16(kPassword));
    }
    // The settings path comes from ModMain and not from folder, so a password set here stays until
    // the next call. An empty one leaves "Password=" without a value, which the converter reports
    // as not set.
    void setPassword(const QString& password) {
        writeText(ModMain::workgroupSettingsPath(), "[Workgroup]\nPassword=" + password.toUtf8() + '\n',
                  QFile::ReadOwner | QFile::WriteOwner);
    }
    // Each call makes a new ModMain, so runs share nothing through that object, just the files,
    // the registry and boxes. The result is the program's exit code.
    int run(const QString& commandLine) { return ModMain(boxes, commandLine).main(); }
    QStringList prompts() const {
        QStringList texts;
        for (const auto& box : boxes.shown()) {
            EXPECT_EQ(box.request.title, QString::fromUtf16(ModMain::kTitle));
            EXPECT_EQ(box.request.style, 16);
            texts << box.request.prompt;
        }
        return texts;
    }

    QString folder;
    QString projectFile;
    QString linkFile;
    QString mdb;
    QString tac;
    ui::testing::ScriptedMessageBoxes boxes;
};

// A lone quote is both the first and the last character and must be cut once, leaving an empty
// text. Doubled quotes lose one at each end, so ""a.vls"" becomes "a.vls" with its inner quotes.
TEST(Acc2KConvCommandLine, TrimsOneQuoteAtEachEnd) {
    const struct {
        const char16_t* text;
        const char16_t* trimmed;
    } cases[] = {{u"\"a b.vls\"", u"a b.vls"}, {u"a b.vls", u"a b.vls"}, {u"\"a.vls", u"a.vls"},
                 {u"a.vls\"", u"a.vls"}, {u"\"\"", u""}, {u"\"", u""},
                 {u"\"\"a.vls\"\"", u"\"a.vls\""}};
    for (const auto& c : cases)
        EXPECT_EQ(ModMain::trimCommandLine(QString::fromUtf16(c.text)), QString::fromUtf16(c.trimmed)) << QString::fromUtf16(c.text).toStdString();
}

TEST_F(Acc2KConvTest, ConvertsTheDesktopDatabaseAndTheProjectOpens) {
    ASSERT_EQ(run(u"\""_s + projectFile + u"\""_s), 0) << prompts().join(u'\n').toStdString();
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(QFileInfo(tac).isFile());
    EXPECT_TRUE(QFileInfo(mdb).isFile());
    const repository::OpenedProject opened = repository::openProject(projectFile);
    EXPECT_EQ(opened.file.database.databasePath, mdb);
    EXPECT_FALSE(opened.file.name.isEmpty());
}

TEST_F(Acc2KConvTest, ConvertsWithAStrayClosingQuote) {
    ASSERT_EQ(run(projectFile + u"\""_s), 0) << prompts().join(u'\n').toStdString();
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(QFileInfo(tac).isFile());
    EXPECT_TRUE(QFileInfo(mdb).isFile());
}

TEST_F(Acc2KConvTest, AFailingConversionPutsTheDatabaseBackWithItsReason) {
    // The setting no longer matches the account in the workgroup file, so the login is refused.
    // That reason must reach the message, and the database must be under its own name with no .tac
    // beside it.
    setPassword(u"wrong"_s);
    boxes.queueAnswer(1);
    EXPECT_EQ(run(projectFile), 1);
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_THAT(prompts()[0].toStdString(), HasSubstr("Not a valid account name or password."));
    EXPECT_TRUE(QFileInfo(mdb).isFile());
    EXPECT_FALSE(QFileInfo::exists(tac));
    EXPECT_NO_THROW(repository::openProject(projectFile));
}

TEST_F(Acc2KConvTest, StopsWithItsMessageAndChangesNothing) {
    const QString accessKey = QString::fromUtf16(ModMain::kAccessKey);
    const QString veltraKey = QString::fromUtf16(ModMain::kVeltraKey);
    // The functions take the fixture as an argument because SetUp() sets its paths again for each
    // case after this table is built; they read the paths when called, so none is stored here.
    const struct {
        const char* name;
        std::function<void(Acc2KConvTest&)> prepare;
        std::function<QString(const Acc2KConvTest&)> commandLine;
        const char* expected;
    } cases[] = {
        {"empty command line", [](Acc2KConvTest&) {}, [](const Acc2KConvTest&) { return QString(); }, "Invalid Command line"},
        {"no Access registry value",
         [&](Acc2KConvTest&) { win::writeString(win::HKEY_LOCAL_MACHINE, accessKey, u"Path"_s, QString()); },
         [](const Acc2KConvTest& t) { return t.projectFile; },
         "Could not locate the registry entry at:\r\nSOFTWARE\\Microsoft\\Office\\9.0\\Access\\InstallRootPath"},
        {"no converter",
         [&](Acc2KConvTest& t) { win::writeString(win::HKEY_LOCAL_MACHINE, accessKey, u"Path"_s, t.folder + u"/"_s); },
         [](const Acc2KConvTest& t) { return t.projectFile; }, "Could not locate the Microsoft Accesss 2000 executable at:"},
        {"no install registry value",
         [&](Acc2KConvTest&) { win::writeString(win::HKEY_LOCAL_MACHINE, veltraKey, u"InstallDirectory"_s, QString()); },
         [](const Acc2KConvTest& t) { return t.projectFile; },
         "Could not locate the registry entry at:\r\nSOFTWARE\\Sefton Software\\Veltra\\4.0InstallDirectory"},
        {"no workgroup file", [](Acc2KConvTest& t) { QFile::remove(t.folder + u"/install/bin/veltradb.mda"_s); },
         [](const Acc2KConvTest& t) { return t.projectFile; }, "Could not locate the Veltra Work Group File at:"},
        {"quote inside the path", [](Acc2KConvTest&) {},
         [](const Acc2KConvTest& t) { return t.projectFile + u"\" x\""_s; }, "may not contain quotes"},
        {"control character in the path", [](Acc2KConvTest&) {},
         [](const Acc2KConvTest& t) { return t.projectFile + u"\n"_s; }, "may not contain quotes or control characters"},
        {"another driver",
         [](Acc2KConvTest& t) {
             win::ProfileFile link = win::ProfileFile::load(t.linkFile);
             link.setValue(u"ODBC"_s, u"Driver"_s, u"QSQLITE"_s);
             link.save();
         },
         [](const Acc2KConvTest& t) { return t.projectFile; },
         "is not a Microsoft Access-based project.\r\nThis conversion only works on Microsoft Access-based projects."},
        {"missing project file", [](Acc2KConvTest&) {},
         [](const Acc2KConvTest& t) { return t.folder + u"/missing.vls"_s; }, "The project file does not exist:\r\n"},
        {"no workgroup password", [](Acc2KConvTest& t) { t.setPassword(QString()); },
         [](const Acc2KConvTest& t) { return t.projectFile; }, "The workgroup password is not set."},
    };
    for (const auto& c : cases) {
        SetUp();
        boxes.clear();
        c.prepare(*this);
        boxes.queueAnswer(1);
        EXPECT_EQ(run(c.commandLine(*this)), 1) << c.name;
        const QStringList shown = prompts();
        ASSERT_EQ(shown.size(), 1) << c.name;
        EXPECT_THAT(shown[0].toStdString(), HasSubstr(c.expected)) << c.name;
        EXPECT_TRUE(QFileInfo(mdb).isFile()) << c.name;
        EXPECT_FALSE(QFileInfo::exists(tac)) << c.name;
    }
}

TEST_F(Acc2KConvTest, NamesComeFromTheLinkFileUpToItsLastDot) {
    // Renames the link file and points the project at the new name. The member linkFile keeps the
    // old name, so afterwards just its folder is of use.
    const auto relink = [&](const QString& linkName) {
        QFile::rename(linkFile, QFileInfo(linkFile).dir().filePath(linkName));
        win::ProfileFile project = win::ProfileFile::load(projectFile);
        project.setValue(u"Project"_s, u"Database Link"_s, linkName);
        project.save();
    };
    relink(u"nodot"_s);
    boxes.queueAnswer(1);
    EXPECT_EQ(run(projectFile), 1);
    EXPECT_EQ(prompts(), QStringList{u"Invalid Filename"_s});

    SetUp();
    boxes.clear();
    const QString dir = QFileInfo(linkFile).path();
    relink(u"a.b.vll"_s);
    // The link name a.b.vll up to its last dot is a.b, so the database has to be a.b.mdb. The
    // link's DBQ entry still holds the earlier name, so success shows that the names come from the
    // link file's own name.
    ASSERT_TRUE(QFile::rename(mdb, dir + u"/a.b.mdb"_s));
    EXPECT_EQ(run(projectFile), 0) << prompts().join(u'\n').toStdString();
    EXPECT_TRUE(QFileInfo(dir + u"/a.b.tac"_s).isFile());
    EXPECT_TRUE(QFileInfo(dir + u"/a.b.mdb"_s).isFile());
}

TEST_F(Acc2KConvTest, TheDataServicesRefuseAJetFile) {
    // The length is given because the text holds zero bytes, at which a plain char pointer would
    // end: 4 bytes, 15 characters and a closing zero make 20.
    writeText(mdb, QByteArray("\0\1\0\0Standard Jet DB\0", 20));
    try {
        repository::openProject(projectFile);
        ADD_FAILURE() << "a Jet file opened";
    } catch (const repository::DbError& e) {
        EXPECT_EQ(e.number(), repository::kProjectCannotBeOpened);
        EXPECT_THAT(e.description().toStdString(), HasSubstr("is a Jet database"));
    }
}

// Its work needs no window: without a display its message is a line on standard error.
TEST(Acc2KConvProgram, WithoutADisplayItsMessageGoesToStandardError) {
    testing_env::ScopedEnvironment session;
    session.withoutDisplay();
    const win::ProcessResult run =
        win::runProcess(QStringLiteral(VL_ACC2KCONV_PATH), {testing_env::processFolder() + QStringLiteral("/none.vls")});
    EXPECT_TRUE(run.started) << run.errorText.toStdString();
    EXPECT_FALSE(run.crashed) << run.standardError.constData();
    EXPECT_FALSE(run.standardError.trimmed().isEmpty());
    // Qt names its platform plugin in the message with which a GUI application aborts when it
    // finds no display; without that text, the line on standard error is the program's own.
    EXPECT_FALSE(run.standardError.contains("platform plugin")) << run.standardError.constData();
}

// As a user runs it: the run script on a fresh sample, from the build's programs; then the
// program itself in that run's settings on a missing file and with no converter registered.
TEST(Acc2KConvProgram, TheRunConvertsTheSampleAndMistakesAreNamed) {
    const QString run = testing_env::processFolder() + u"/acc2kconv-run"_s;
    const win::ProcessResult script =
        testing_env::runScript(QStringLiteral(VL_SOURCE_DIR), QStringLiteral(VL_BUILD_DIR), u"VlAcc2KConv"_s, run);
    ASSERT_EQ(script.exitCode, 0) << script.standardError.constData();
    EXPECT_THAT(script.standardOutput.constData(), HasSubstr("VlAcc2KConv converted "));
    const QString project = run + u"/sample/Access/Access.vls"_s;
    EXPECT_TRUE(QFileInfo(run + u"/sample/Access/Access.tac"_s).isFile());
    const repository::OpenedProject opened = repository::openProject(project);
    EXPECT_EQ(QFileInfo(opened.file.database.databasePath).fileName(), u"Access.mdb"_s);

    testing_env::ScopedEnvironment session;
    // The started program inherits these variables and so reads the registry and settings that the
    // script left in its run folder, not those of the test.
    session.withoutDisplay().set("VL_REGISTRY_DIR", (run + u"/registry"_s).toUtf8()).set("XDG_CONFIG_HOME", (run + u"/config"_s).toUtf8());
    const QString missing = run + u"/sample/Access/Missing.vls"_s;
    const win::ProcessResult absent = win::runProcess(QStringLiteral(VL_ACC2KCONV_PATH), {missing});
    EXPECT_EQ(absent.exitCode, 1);
    // In a message box the line breaks after "does not exist:". On standard error the title comes
    // in front and the break becomes a space, so the whole message is one line.
    EXPECT_EQ(QString::fromUtf8(absent.standardError.trimmed()),
              u"Microsoft Access Database Conversion: The project file does not exist: "_s + missing);

    // The sample is already converted and has its .tac, yet the registry message is expected: the
    // converter is looked up before an earlier conversion is noticed.
    session.set("VL_REGISTRY_DIR", (run + u"/empty registry"_s).toUtf8());
    const win::ProcessResult unregistered = win::runProcess(QStringLiteral(VL_ACC2KCONV_PATH), {project});
    EXPECT_EQ(unregistered.exitCode, 1);
    EXPECT_THAT(unregistered.standardError.constData(),
                HasSubstr("Could not locate the registry entry at: SOFTWARE\\Microsoft\\Office\\9.0\\Access\\InstallRootPath"));
}

// A rename keeps a file's inode and a newly written file has another, so the number tells the old
// database from the new one whatever their names. 0 means that the file could not be examined.
quint64 inodeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? quint64(info.st_ino) : 0;
}

// What the run leaves beside the database: its log files and unfinished copies.
QStringList strayFiles(const QString& mdb) {
    // The endings -wal and -shm belong to SQLite's log and shared memory files. The mark
    // ".converting-" is looked for anywhere in the name, since more may follow it; the other marks
    // must end the name.
    const QFileInfo database(mdb);
    QStringList stray;
    for (const QString& name : database.dir().entryList(QDir::Files))
        if (name.endsWith(u"-wal"_s) || name.endsWith(u"-shm"_s) || name.contains(u".converting-"_s) || name.endsWith(u".partial"_s) || name.endsWith(u".swapping"_s))
            stray << name;
    return stray;
}

// Interrupted at each point of the conversion: Ctrl-C ends it at its next point where the database
// is whole (before the swap: the old one, untouched; once the old one is kept: the new one), a
// kill leaves what the next run settles. Every time the project opens, and the next run converts
// it (or, once converted, refuses to convert it twice).
TEST_F(Acc2KConvTest, InterruptedAtAnyPointTheProjectOpensAndTheNextRunConverts) {
    const struct {
        // Compared with the name ModMain passes to its hook. At "kept" the two signals part ways:
        // after SIGINT the swap is finished and the run exits with 0, while SIGKILL stops it
        // there, .mdb is still the old file and the next run converts it.
        const char* point;
        int signal;
        bool converted;  // the run's end leaves the new database
    } cases[] = {
        {"converting", SIGINT, false}, {"converted", SIGINT, false}, {"kept", SIGINT, true},  {"replaced", SIGINT, true},
        {"converting", SIGKILL, false}, {"converted", SIGKILL, false}, {"kept", SIGKILL, false}, {"replaced", SIGKILL, true},
    };
    for (const auto& c : cases) {
        SetUp();
        boxes.clear();
        const std::string name = std::string(c.point) + (c.signal == SIGINT ? " SIGINT" : " SIGKILL");
        const quint64 original = inodeOf(mdb);
        // The conversion runs in a forked child so that the signal ends it and not the test. The
        // child works on the same files but on its own copy of boxes, so the parent learns the
        // result from the exit status.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ModMain modMain(boxes, projectFile);
            // raise() returns after a handler has run, so the signal takes effect exactly at the
            // named point, which a signal sent by the parent could not ensure.
            modMain.reached = [&c](const char* point) {
                if (std::strcmp(point, c.point) == 0)
                    ::raise(c.signal);
            };
            // Ctrl-C asks the program to end: no box waits for an answer (the reason is a line on
            // standard error).
            const int code = modMain.main();
            // Differs from the 0 and 1 expected below, so a box shown in the child fails the
            // status check. _exit() ends the child without running the exit handlers it inherited
            // from the test program.
            constexpr int kABoxShown = 3;
            if (!boxes.shown().empty())
                ::_exit(kABoxShown);
            ::_exit(code);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child) << name;
        // SIGKILL cannot be caught, so the child must be reported as ended by it. After SIGINT it
        // must exit in the ordinary way: with 0 when the new database is in place, with 1 when the
        // old one was left.
        if (c.signal == SIGKILL)
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << name;
        else
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == (c.converted ? 0 : 1)) << name << " " << status;
        // Opened before the next run, which could otherwise repair a broken state unnoticed.
        EXPECT_NO_THROW(repository::openProject(projectFile)) << name;
        if (c.converted) {
            EXPECT_TRUE(QFileInfo(tac).isFile()) << name;
            EXPECT_NE(inodeOf(mdb), original) << name;
            EXPECT_EQ(inodeOf(tac), original) << name;
            // A killed run has no chance to tidy up, so its leftovers are looked for after the
            // next run instead.
            if (c.signal == SIGINT) {
                EXPECT_TRUE(strayFiles(mdb).isEmpty()) << name << " " << strayFiles(mdb).join(u' ').toStdString();
            }
            // A run killed once the new database was in place finished the conversion: the next
            // run settles its mark and ends as done, converting nothing twice.
            if (c.signal == SIGKILL) {
                const quint64 converted = inodeOf(mdb);
                boxes.clear();
                EXPECT_EQ(run(projectFile), 0) << name << " " << prompts().join(u'\n').toStdString();
                EXPECT_EQ(inodeOf(mdb), converted) << name;
                EXPECT_EQ(inodeOf(tac), original) << name;
                EXPECT_TRUE(strayFiles(mdb).isEmpty()) << name << " " << strayFiles(mdb).join(u' ').toStdString();
                // A third run finds an earlier conversion's copy.
                boxes.queueAnswer(1);
                // The second run has settled the mark, so the finished conversion now counts as an
                // earlier one: the same call that gave 0 gives 1, and the .tac file is not
                // overwritten.
                EXPECT_EQ(run(projectFile), 1) << name;
                EXPECT_THAT(prompts().join(u'\n').toStdString(), HasSubstr("File already exists: "));
            }
            continue;
        }
        EXPECT_EQ(inodeOf(mdb), original) << name;
        if (c.signal == SIGINT) {
            EXPECT_FALSE(QFileInfo::exists(tac)) << name;
            EXPECT_TRUE(strayFiles(mdb).isEmpty()) << name << " " << strayFiles(mdb).join(u' ').toStdString();
        }
        boxes.clear();
        // Starts from whatever the interrupted run left and must end as an undisturbed run does,
        // with a new file at .mdb and the original at .tac.
        EXPECT_EQ(run(projectFile), 0) << name << " " << prompts().join(u'\n').toStdString();
        EXPECT_NE(inodeOf(mdb), original) << name;
        EXPECT_EQ(inodeOf(tac), original) << name;
        EXPECT_TRUE(strayFiles(mdb).isEmpty()) << name << " " << strayFiles(mdb).join(u' ').toStdString();
        EXPECT_NO_THROW(repository::openProject(projectFile)) << name;
    }
}

// The program as a user stops it: Ctrl-C (SIGINT to the program alone) at moments of its first
// 0.3 s; the project opens after each, and a run that did not convert is followed by one that does.
TEST_F(Acc2KConvTest, CtrlCInItsFirstMomentsLeavesAProjectThatOpens) {
    constexpr int kDelaysMs[] = {0, 20, 50, 100, 200, 300};
    testing_env::ScopedEnvironment session;
    session.withoutDisplay();
    for (const int delay : kDelaysMs) {
        SetUp();
        boxes.clear();
        const quint64 original = inodeOf(mdb);
        QProcess program;
        program.start(QStringLiteral(VL_ACC2KCONV_PATH), {projectFile});
        // processId() is 0 while no program runs, and kill() with 0 would signal the test's own
        // process group, so the test must not go on without a started program.
        ASSERT_TRUE(program.waitForStarted()) << delay;
        QThread::msleep(delay);
        ::kill(pid_t(program.processId()), SIGINT);
        ASSERT_TRUE(program.waitForFinished(30000)) << delay;
        // Before its first write the program may end at once, by the signal.
        const bool converted = program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
        EXPECT_NO_THROW(repository::openProject(projectFile)) << delay;
        EXPECT_TRUE(strayFiles(mdb).isEmpty()) << delay << " " << strayFiles(mdb).join(u' ').toStdString();
        // After a longer delay the run may be over before the signal arrives, or finish in spite
        // of it; then the original is at .tac and nothing is left to convert.
        if (converted) {
            EXPECT_EQ(inodeOf(tac), original) << delay;
            continue;
        }
        EXPECT_EQ(inodeOf(mdb), original) << delay;
        EXPECT_FALSE(QFileInfo::exists(tac)) << delay;
        EXPECT_EQ(run(projectFile), 0) << delay << " " << prompts().join(u'\n').toStdString();
        EXPECT_EQ(inodeOf(tac), original) << delay;
        EXPECT_NO_THROW(repository::openProject(projectFile)) << delay;
    }
}

// A run stopped before this program kept the database in place left it renamed to ".tac" with no
// ".mdb": the next run puts it back and converts it.
TEST_F(Acc2KConvTest, ADatabaseLeftRenamedByAnInterruptedRunIsConverted) {
    const quint64 original = inodeOf(mdb);
    // Recreates that state by hand. The original file starts at .tac and has to end there again,
    // with a different file at .mdb; the inodes confirm both.
    ASSERT_TRUE(QFile::rename(mdb, tac));
    EXPECT_EQ(run(projectFile), 0) << prompts().join(u'\n').toStdString();
    EXPECT_EQ(inodeOf(tac), original);
    EXPECT_NE(inodeOf(mdb), original);
    EXPECT_NO_THROW(repository::openProject(projectFile));
}

// Another program writes the database while it is converted: the copy lacks that write, so it is
// not put in place; the write is kept and the run says why.
TEST_F(Acc2KConvTest, AWriteMeanwhileIsKeptAndTheCopyDropped) {
    ModMain modMain(boxes, projectFile);
    // At "converted" the copy is complete and the swap has not begun, so the new table gets into
    // the old database alone.
    modMain.reached = [this](const char* point) {
        if (std::strcmp(point, "converted") == 0)
            repository::openProject(projectFile).database->run(u"CREATE TABLE WRITTEN_MEANWHILE (X INTEGER)"_s);
    };
    boxes.queueAnswer(1);
    EXPECT_EQ(modMain.main(), 1);
    EXPECT_EQ(prompts(), QStringList{u"The database was changed while it was converted; run the conversion again when no one uses "
                                     "the project.\r\nThe database was left as it was."_s});
    EXPECT_FALSE(QFileInfo::exists(tac));
    EXPECT_TRUE(strayFiles(mdb).isEmpty()) << strayFiles(mdb).join(u' ').toStdString();
    // Counts the table in the database that is now in place: 1 means the old file with the write
    // in it, 0 would mean the copy.
    EXPECT_EQ(repository::openProject(projectFile)
                  .database->scalar(u"SELECT COUNT(*) FROM sqlite_master WHERE name = 'WRITTEN_MEANWHILE'"_s)
                  .toInt(),
              1);
}

}  // namespace
