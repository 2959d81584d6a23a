// The start-up checks with the administration server stand-in and a registry of the test's
// own: the console tool's folder and file, the command line and the administration project.
#include "commandline.h"
#include "modwizard.h"
#include "seftonadminterface.h"
#include "startup.h"
#include "wizardmodule.h"

#include "dovrel/admin/adminproject.h"
#include "testing/regsvr.h"
#include "testing/testmodule.h"
#include "ui/form.h"
#include "ui/testing/nodisplayrun.h"
#include "ui/testing/harness.h"
#include "ui/textbox.h"
#include "win/registry.h"
#include "win/singleinstance.h"
#include "win/testing/damagedhive.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>

namespace setupwizard {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A process holds a lock on the file (read from /proc/locks, so the test takes none itself).
bool lockHeld(const QString& path) {
    struct stat info {};
    // A file that does not exist yet counts as not locked, so a caller can poll from before the
    // lock file is created.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    // The list writes a file as device numbers, a colon, the inode and a space. Searching with
    // both separators keeps inode 123 from matching 4123 or 1234.
    const QByteArray inode = ':' + QByteArray::number(qulonglong(info.st_ino)) + ' ';
    return locks.readAll().contains(inode);
}

// Gives each test fresh folders for the registry, the tool, the project files and the runtime
// data, with its own admin and command line, so no test sees what another has stored.
class StartUp : public ::testing::Test {
protected:
    // The components are registered in the test's own registry.
    void SetUp() override {
        qunsetenv("VL_RESOURCE_ECHO");
        // The lock file of a running instance is expected in this folder, which keeps instances
        // outside the test from counting.
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        common::testing::registerComponents();
        for (const char* library : {VL_LIB_KADMINSERVER, VL_LIB_DOVREL})
            ASSERT_EQ(testing_env::regsvr({QString::fromUtf8(library)}), 0) << library;
    }
    void setToolFolder(const QString& folder) {
        ASSERT_EQ(win::writeString(win::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Sefton Software\\Common"),
                                   QStringLiteral("SDLCCommonDir"), folder),
                  win::ERROR_SUCCESS);
    }
    // An empty file will do, as these tests only need the tool to be found. The spelling of the
    // default name matters: one test expects toolPath() to return it unchanged.
    void installTool(const QString& name = QStringLiteral("plexorSETUP")) {
        setToolFolder(tools.path());
        QFile file(tools.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The file is closed, and its content written out, when the local QFile goes out of scope on
    // return.
    QString writeFile(const QString& name, const QByteArray& content) const {
        QFile file(files.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }
    // The start-up with its one expected message (none when `message` is empty).
    bool start(const QStringList& arguments, const QString& message) {
        // The answer must be queued before the call, because the message box appears during it.
        if (!message.isEmpty())
            harness.answerNextMessageBox(1, message);
        const bool started = initApplication(arguments, admin, commandLine);
        // Counts all the messages the harness has recorded, not just those of this call, so a test
        // that calls start() repeatedly has to clear them in between.
        EXPECT_EQ(harness.messageBoxes().shown().size(), message.isEmpty() ? 0 : 1);
        return started;
    }

    ui::testing::Harness harness;
    QTemporaryDir runtime;
    QTemporaryDir registry;
    // The order of these members matters: registryFolder needs the path of registry, and it is in
    // place before admin is built. Destruction runs the other way, so the redirection ends before
    // its folder is deleted.
    win::testing::ScopedRegistryFolder registryFolder{registry.path()};
    QTemporaryDir tools;
    QTemporaryDir files;
    SeftonAdmInterface admin;
    CommandLine commandLine;
};

// Calls initApplication directly, since start() allows for one message at most. The project
// any.adm need not exist, because the first check already fails.
TEST_F(StartUp, WithoutTheToolFolderTheProgramEndsWithBothMessages) {
    harness.answerNextMessageBox(1, text(12110));
    harness.answerNextMessageBox(1, text(10100));
    EXPECT_FALSE(initApplication({QStringLiteral("any.adm")}, admin, commandLine));
    ASSERT_EQ(harness.messageBoxes().shown().size(), 2);
    EXPECT_EQ(harness.messageBoxes().shown().at(0).request.prompt,
              QStringLiteral("The common tools folder (SDLCCommonDir) is not set in the registry: store the folder that holds "
                             "PlexorSetup as the value \"SDLCCommonDir\" of the key HKEY_LOCAL_MACHINE\\Software\\Sefton "
                             "Software\\Common, for example with\r\nvlreg set HKLM \"Software\\Sefton Software\\Common\" "
                             "SDLCCommonDir <folder>"));
    EXPECT_EQ(harness.messageBoxes().shown().at(0).request.title, text(200));
}

TEST_F(StartUp, AMissingToolIsReportedWithoutTheFolderMessage) {
    setToolFolder(tools.path());
    // The folder is set, but the only file in it has the tool's name with an extension, which must
    // not pass for the tool. Just the general message is expected then.
    QFile other(tools.filePath(QStringLiteral("PlexorSetup.txt")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    EXPECT_FALSE(start({QStringLiteral("any.adm")}, text(10100)));
}

TEST_F(StartUp, BadAdministrationProjectsEndTheProgramWithThePath) {
    installTool();
    const QString missing = files.filePath(QStringLiteral("missing.adm"));
    const QString empty = writeFile(QStringLiteral("empty.adm"), {});
    const QString malformed = writeFile(QStringLiteral("malformed.adm"), "\x01\x02 not a project\n[Items]\nx=y\n");
    const QString nameless = writeFile(QStringLiteral("nameless.adm"), "[Project]\nDVDatabaseName=CQ\n");
    // No argument at all fails at the command line, so the message carries no path. The cases
    // below get past that check and fail at the logon.
    EXPECT_FALSE(start({}, text(10028)));
    // Besides the bad files, the list has a folder in place of a file and an argument of just two
    // quotation marks, which the message is expected to repeat as given.
    for (const QString& path : {missing, empty, malformed, nameless, files.path(), QStringLiteral("\"\"")}) {
        SCOPED_TRACE(path.toStdString());
        harness.messageBoxes().clear();
        EXPECT_FALSE(start({path}, text(10029) + kCrLf + path));
    }
}

TEST_F(StartUp, AnAdministrationProjectInQuotesIsOpened) {
    installTool();
    const QString path = files.filePath(QStringLiteral("Admin Project.adm"));
    dovrel::admin::AdminProject::write(path, {QStringLiteral("Sample Administration"), QStringLiteral("/srv/Sample.vls"), QStringLiteral("CQ"),
                                              QStringLiteral("TestSet"), {}});
    // The path holds a space and is passed with its quotes; kaProjPath() must give it back without
    // them. The other expectations follow the values written to the project above.
    EXPECT_TRUE(start({u'"' + path + u'"'}, QString()));
    EXPECT_EQ(admin.toolPath(), tools.filePath(QStringLiteral("plexorSETUP")));
    EXPECT_EQ(admin.kaProjPath(), path);
    EXPECT_EQ(admin.kaProjName(), QStringLiteral("Sample Administration"));
    EXPECT_EQ(admin.vlProjPath(), QStringLiteral("/srv/Sample.vls"));
    EXPECT_EQ(admin.dvDBName(), QStringLiteral("CQ"));
    EXPECT_EQ(admin.dvDBSetName(), QStringLiteral("TestSet"));
}

TEST_F(StartUp, TheProgramEndsWithANonZeroCodeOnBadInputAndWritesNothing) {
    installTool();
    const QString empty = writeFile(QStringLiteral("empty.adm"), {});
    // Taken after the input file is written, so that file is in both lists and only what the
    // program adds or removes makes a difference.
    const QStringList before = QDir(files.path()).entryList(QDir::Files);
    const struct {
        QStringList arguments;
        QString message;
    } cases[] = {
        {{}, text(10028)},
        {{empty}, text(10029) + kCrLf + empty},
    };
    for (const auto& c : cases) {
        harness.messageBoxes().clear();
        harness.answerNextMessageBox(1, c.message);
        // Runs the program's own entry point, so the exit code is tested along with the message.
        EXPECT_EQ(modWizard::Main(c.arguments), modWizard::StartUpFailed) << c.message.toStdString();
        EXPECT_EQ(harness.messageBoxes().shown().size(), 1);
    }
    EXPECT_EQ(QDir(files.path()).entryList(QDir::Files), before);

}

TEST_F(StartUp, ASecondInstanceGetsTheFixedMessageAndTheFirstRunsOn) {
    installTool();
    const QString path = files.filePath(QStringLiteral("Sample.adm"));
    dovrel::admin::AdminProject::write(path, {QStringLiteral("Sample Administration"), QStringLiteral("/srv/Sample.vls"), QStringLiteral("CQ"),
                                              QStringLiteral("TestSet"), {}});
    // The first instance: the program waiting in its window.
    QProcess first;
    first.start(QStringLiteral(VL_PLEXORSETUPWIZ_PATH), {path});
    ASSERT_TRUE(first.waitForStarted());
    // A started process does not yet hold its lock. Without this wait the call of Main below could
    // become the first instance itself and show no message.
    ASSERT_TRUE(harness.waitFor([&] { return lockHeld(runtime.filePath(QStringLiteral("PlexorSetupWiz.instance"))); }, 30000))
        << first.readAllStandardError().toStdString();

    harness.answerNextMessageBox(1, modWizard::kAnotherInstance);
    EXPECT_EQ(modWizard::Main({path}), modWizard::AnotherInstance);
    EXPECT_EQ(harness.messageBoxes().last().request.prompt, modWizard::kAnotherInstance);
    EXPECT_EQ(first.state(), QProcess::Running);
    // The first instance waits in its window and would not end by itself. Waiting for its end
    // keeps it from outliving the temporary folders it uses.
    first.kill();
    first.waitForFinished();
}

TEST_F(StartUp, TheProgramShowsTheWizardUntilItCloses) {
    installTool();
    const QString path = files.filePath(QStringLiteral("Sample.adm"));
    dovrel::admin::AdminProject::write(path, {QStringLiteral("Sample Administration"), QStringLiteral("/srv/Sample.vls"), QStringLiteral("CQ"),
                                              QStringLiteral("TestSet"), {}});
    bool shown = false;
    // Has to be set up before Main, which returns only after the window has closed; the click in
    // the handler is what lets it finish.
    harness.whenShown(QStringLiteral("frmWizard"), [&](ui::Form& window) {
        shown = true;
        EXPECT_EQ(window.control<ui::TextBox>(QStringLiteral("txtKAProj"))->text(), path);
        harness.click(window, QStringLiteral("cmdNav(3)"));
    });
    EXPECT_EQ(modWizard::Main({path}), modWizard::Finished);
    // The expectations in the handler prove nothing if it never runs, so the test checks that it
    // did.
    EXPECT_TRUE(shown);
}

// Starts the real program rather than calling Main, and does without the fixture because it needs
// neither the registry nor the tool.
TEST(StartUpWithoutADisplay, TheWizardSaysSoAndEnds) {
    ui::testing::expectEndsSayingThereIsNoDisplay(QStringLiteral(VL_PLEXORSETUPWIZ_PATH));
}

}  // namespace
}  // namespace setupwizard
