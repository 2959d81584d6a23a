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
#include <QFile>
#include <QFileInfo>

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using acc2kconv::ModMain;
using ::testing::HasSubstr;

namespace {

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
    void SetUp() override {
        folder = testing_env::freshFolder(u"acc2kconv"_s);
        const auto sample = repository::sample::buildSampleProject(folder + u"/project"_s);
        projectFile = sample.mainProjectFile;
        win::ProfileFile project = win::ProfileFile::load(projectFile);
        linkFile = QFileInfo(projectFile).dir().filePath(project.value(u"Project"_s, u"Database Link"_s, QString()));
        win::ProfileFile link = win::ProfileFile::load(linkFile);
        const QString database = QFileInfo(linkFile).dir().filePath(link.value(u"ODBC"_s, u"Database"_s, QString()));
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
    void setPassword(const QString& password) {
        writeText(ModMain::workgroupSettingsPath(), "[Workgroup]\nPassword=" + password.toUtf8() + '\n',
                  QFile::ReadOwner | QFile::WriteOwner);
    }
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
    ASSERT_TRUE(QFile::rename(mdb, dir + u"/a.b.mdb"_s));
    EXPECT_EQ(run(projectFile), 0) << prompts().join(u'\n').toStdString();
    EXPECT_TRUE(QFileInfo(dir + u"/a.b.tac"_s).isFile());
    EXPECT_TRUE(QFileInfo(dir + u"/a.b.mdb"_s).isFile());
}

TEST_F(Acc2KConvTest, TheDataServicesRefuseAJetFile) {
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
    session.withoutDisplay().set("VL_REGISTRY_DIR", (run + u"/registry"_s).toUtf8()).set("XDG_CONFIG_HOME", (run + u"/config"_s).toUtf8());
    const QString missing = run + u"/sample/Access/Missing.vls"_s;
    const win::ProcessResult absent = win::runProcess(QStringLiteral(VL_ACC2KCONV_PATH), {missing});
    EXPECT_EQ(absent.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(absent.standardError.trimmed()),
              u"Microsoft Access Database Conversion: The project file does not exist: "_s + missing);

    session.set("VL_REGISTRY_DIR", (run + u"/empty registry"_s).toUtf8());
    const win::ProcessResult unregistered = win::runProcess(QStringLiteral(VL_ACC2KCONV_PATH), {project});
    EXPECT_EQ(unregistered.exitCode, 1);
    EXPECT_THAT(unregistered.standardError.constData(),
                HasSubstr("Could not locate the registry entry at: SOFTWARE\\Microsoft\\Office\\9.0\\Access\\InstallRootPath"));
}

}  // namespace
