// The two windows on Qt's offscreen platform with the sample project and a key database made by
// vlkeydb: the method set and read back, the label update under each method, missing inputs,
// and the stash written from the dialog.
#include "encryption.h"
#include "kdbpwd.h"
#include "modmain.h"

#include "repository/model/application.h"
#include "repository/model/project.h"
#include "repository/model/testing/samplemodel.h"
#include "testing/keyinstallation.h"
#include "testing/runscript.h"
#include "testing/scopedenvironment.h"
#include "testing/testenvironment.h"
#include "testing/testmodule.h"
#include "ui/optionbutton.h"
#include "ui/testing/harness.h"
#include "ui/testing/nodisplayrun.h"
#include "ui/testing/scriptedservices.h"
#include "ui/textbox.h"
#include "win/process.h"
#include "win/profilefile.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;

namespace projectencryption {
namespace {

constexpr int kOk = 1;
constexpr int kDesktopPoints = 10;

// Pictures go to VL_SCREENSHOT_DIR when it is set and not empty, otherwise to the folder of this
// test process.
QString screenshotFolder() {
    return qEnvironmentVariableIsEmpty("VL_SCREENSHOT_DIR") ? testing_env::processFolder()
                                                            : qEnvironmentVariable("VL_SCREENSHOT_DIR");
}

// The fixture puts scripted services in place of the installed ones, so each message box is
// recorded and answered from a queue. GoogleTest builds a new fixture object per test, so the
// recorded boxes, the queued answers and the SQLite sample project do not carry over from one test
// to the next.
class ProjectEncryptionWindows : public ::testing::Test {
protected:
    static void SetUpTestSuite() { common::testing::registerComponents(); }
    // install() hands back the services that were in place; they are kept so that TearDown can
    // restore them before the scripted ones are destroyed with the fixture.
    void SetUp() override { previous = ui::Services::install(&services); }
    void TearDown() override { ui::Services::install(previous); }
    // Opens the project through the repository model and not through the window, so the result is
    // what was stored, not what the window holds. The project is opened anew for each call and
    // closed before the return. The tests expect 1 for Veltra and 2 for AES-128.
    int32_t storedMethod() {
        const auto project = model.application()->openProject(model.mainPath(), 1, u"admin"_s, QString(), 1, 2);
        const int32_t method = project->encryptionMethod();
        project->closeProject();
        return method;
    }
    // Reads the newest recorded box. A step that shows no box leaves the previous prompt here, so
    // compare it right after a step that must show one.
    QString lastPrompt() { return services.messageBoxes().last().request.prompt; }

    ui::testing::ScriptedServices services;
    ui::Services* previous = nullptr;
    repository::testing::SampleModel model{repository::Engine::SQLite};
};

TEST_F(ProjectEncryptionWindows, SetsTheMethodAndChangesTheKeyLabel) {
    encryption window;
    window.load();
    // The answer is queued before the click because the handler shows its box, and needs the
    // answer, before it returns.
    services.messageBoxes().queueAnswer(kOk);
    window.Convert_Click();
    EXPECT_EQ(lastPrompt(), modMain::GetResourceString(10500));
    // The inputs are filled one at a time to pin the order of the checks: with nothing typed the
    // project path is asked for (10500), and with a path but no user the user name (10501).
    window.ProjectPath->setText(model.mainPath());
    services.messageBoxes().queueAnswer(kOk);
    window.Convert_Click();
    EXPECT_EQ(lastPrompt(), modMain::GetResourceString(10501));
    window.username->setText(u"admin"_s);

    window.rpEcrypt->setValue(true);
    services.messageBoxes().queueAnswer(kOk);
    window.Convert_Click();
    // The success prompt is the project path, a line break and a text that depends on the method:
    // 10504 here, 10503 for AES-128 below.
    EXPECT_EQ(lastPrompt(), model.mainPath() + u"\r\n"_s + modMain::GetResourceString(10504));
    EXPECT_EQ(storedMethod(), 1);

    window.CurrentKeyLabel->setText(u"old"_s);
    services.messageBoxes().queueAnswer(kOk);
    // With the older method stored and no new label, the update answers with 10506. With both
    // labels filled in it ends in 10507 with style 48, the exclamation icon, so complete input
    // does not change the outcome under this method.
    window.UpdateEncryption_Click();
    EXPECT_EQ(lastPrompt(), modMain::GetResourceString(10506));
    window.NewKeyLabel->setText(u"new"_s);
    services.messageBoxes().queueAnswer(kOk);
    window.UpdateEncryption_Click();
    EXPECT_EQ(lastPrompt(), modMain::GetResourceString(10507));
    EXPECT_EQ(services.messageBoxes().last().request.style, 48);

    window.aesEncrypt->setValue(true);
    services.messageBoxes().queueAnswer(kOk);
    window.Convert_Click();
    EXPECT_EQ(lastPrompt(), model.mainPath() + u"\r\n"_s + modMain::GetResourceString(10503));
    EXPECT_EQ(storedMethod(), 2);
    // A successful label update is silent, so the test compares the number of boxes before and
    // after it. No answer is queued for this step.
    const auto shown = services.messageBoxes().shown().size();
    window.UpdateEncryption_Click();
    EXPECT_EQ(services.messageBoxes().shown().size(), shown) << "no message after an update";

    window.password->setText(u"wrong"_s);
    window.username->setText(u"nobody"_s);
    services.messageBoxes().queueAnswer(kOk);
    window.Convert_Click();
    // Style 16 is the critical icon: a refused login is reported as an error, unlike the missing
    // inputs above, which are checked by their prompts.
    EXPECT_EQ(services.messageBoxes().last().request.style, 16);

    // These values serve the picture alone; nothing is pressed after them.
    window.username->setText(u"admin"_s);
    window.password->setText(QString());
    window.show();
    EXPECT_TRUE(ui::testing::Harness::screenshot(window, QDir(screenshotFolder()).filePath(u"projectencryption-encryption.png"_s)));
}

// Each caption (labels, option and command buttons) of both windows fits its box at a
// desktop's font, DejaVu Sans at 10 points, which is larger than the windows' own.
TEST_F(ProjectEncryptionWindows, EveryCaptionFitsItsBoxAtTheDesktopFont) {
    const QFont desktop(u"DejaVu Sans"_s, kDesktopPoints);
    // Qt substitutes another family without an error when a font is not installed. The sizes below
    // would then be measured with the wrong letters, so the test stops here.
    ASSERT_EQ(QFontInfo(desktop).family(), u"DejaVu Sans"_s);
    encryption window;
    window.load();
    window.show();
    kdbPWD dialog;
    dialog.load();
    dialog.show();
    // The two windows have different types, and a braced list in a range-for needs one element
    // type, hence the casts to the common base.
    for (const ui::Form* form : {static_cast<const ui::Form*>(&window), static_cast<const ui::Form*>(&dialog)}) {
        for (QWidget* control : form->findChildren<QWidget*>()) {
            const auto* label = qobject_cast<const QLabel*>(control);
            if (!label && !qobject_cast<const QAbstractButton*>(control))
                continue;
            control->setFont(desktop);
            const std::string name = form->objectName().toStdString() + '.' + control->objectName().toStdString();
            // A wrapping label keeps its width and grows downwards, so the height it needs at its
            // present width is compared and the width is left at 0, which passes. A label 300 wide
            // that needs 40 in height gives (0, 40). Other captions must fit their size hint both
            // ways.
            const QSize needed = label && label->wordWrap() ? QSize(0, label->heightForWidth(label->width()))
                                                            : control->sizeHint();
            EXPECT_LE(needed.width(), control->width()) << name;
            EXPECT_LE(needed.height(), control->height()) << name;
        }
    }
}

TEST_F(ProjectEncryptionWindows, TheDialogStashesTheKeyDatabasePassword) {
    common::testing::KeyInstallation keys;
    const QString stashPath = QFileInfo(keys.settingsPath).absolutePath() + u"/keys.stash"_s;
    // Removed first, so that the file found at the end can only come from the dialog.
    QFile::remove(stashPath);
    win::ProfileFile settings = win::ProfileFile::load(keys.settingsPath);
    settings.setValue(u"Key Database"_s, u"StashFileName"_s, stashPath);
    // The setting must be on disk before the dialog loads; if the save failed, the checks below
    // would run against other settings.
    ASSERT_EQ(settings.save(), win::ERROR_SUCCESS);

    kdbPWD dialog;
    dialog.load();
    // The key database path is already filled in after load(), without any typing.
    EXPECT_EQ(dialog.kdb->text(), keys.keyDatabase);
    services.messageBoxes().queueAnswer(kOk);
    dialog.OKButton_Click();
    EXPECT_EQ(lastPrompt(), modMain::GetResourceString(10509));
    // A wrong password gives a critical box, writes no stash and leaves the dialog loaded, so the
    // user can try again.
    dialog.pwd->setText(u"guess"_s);
    services.messageBoxes().queueAnswer(kOk);
    dialog.OKButton_Click();
    EXPECT_EQ(services.messageBoxes().last().request.style, 16);
    EXPECT_FALSE(QFileInfo::exists(stashPath));
    EXPECT_TRUE(dialog.isLoaded());

    dialog.pwd->setText(u"kdb-test-Pw1"_s);
    dialog.show();
    EXPECT_TRUE(ui::testing::Harness::screenshot(dialog, QDir(screenshotFolder()).filePath(u"projectencryption-kdbpwd.png"_s)));
    // No answer is queued here: success shows no box and is seen from the stash file and from the
    // dialog having unloaded itself.
    dialog.OKButton_Click();
    EXPECT_TRUE(QFileInfo(stashPath).isFile());
    EXPECT_FALSE(dialog.isLoaded());
}

// As a user runs it: the run script on a fresh sample, from the build's programs, choosing the
// older method; then the window driven again in that run's settings, back to AES-128, and with a
// missing project file and an unknown user.
TEST(ProjectEncryptionProgram, TheRunSetsTheSampleMethodAndMistakesAreNamed) {
    testing_env::ScopedEnvironment session;
    session.set("METHOD", "Veltra");
    const QString run = testing_env::processFolder() + u"/projectencryption-run"_s;
    const win::ProcessResult script =
        testing_env::runScript(QStringLiteral(VL_SOURCE_DIR), QStringLiteral(VL_BUILD_DIR), u"VlProjectEncryption"_s, run);
    // The rest of the test works on the sample and the registry folder that this run leaves
    // behind, so it cannot go on after a failed run.
    ASSERT_EQ(script.exitCode, 0) << script.standardError.constData();
    EXPECT_THAT(script.standardOutput.constData(), ::testing::HasSubstr("is Veltra (project flags 0"));
    EXPECT_TRUE(QFileInfo(run + u"/VlProjectEncryption.png"_s).size() > 0);
    const QString project = run + u"/sample/Sample.vls"_s;

    // Set after the script has finished, because the registry folder named here lies inside that
    // run's folder.
    session.withoutDisplay().set("VL_REGISTRY_DIR", (run + u"/registry"_s).toUtf8()).set("QT_QPA_PLATFORM", "offscreen");
    // Opens the project again at each call, so it sees what the separately started program has
    // stored in the meantime.
    const auto method = [&] {
        const auto application = com::makeObject<repository::Application>();
        const auto opened = application->openProject(project, 1, u"admin"_s, QString(), 1, 2);
        const int32_t stored = opened->encryptionMethod();
        opened->closeProject();
        return stored;
    };
    EXPECT_EQ(method(), 1);
    const auto drive = [&](const QString& file, const QString& user) {
        win::ProcessOptions noPassword;
        // The driver reads the password as one line of standard input; a bare newline is an empty
        // password.
        noPassword.standardInput = "\n";
        return win::runProcess(QStringLiteral(VL_BUILD_DIR "/bin/projectencryption_run"),
                               {file, user, u"AES-128"_s, run + u"/again.png"_s}, noPassword);
    };
    const win::ProcessResult again = drive(project, u"admin"_s);
    // The driver returns 0 only if exactly one box appeared, with the information style, and the
    // picture was written.
    EXPECT_EQ(again.exitCode, 0) << again.standardError.constData();
    EXPECT_THAT(again.standardError.constData(), ::testing::HasSubstr("The project now encrypts its passwords with AES-128."));
    EXPECT_EQ(method(), 2);

    const QString missing = run + u"/sample/Missing.vls"_s;
    const win::ProcessResult absent = drive(missing, u"admin"_s);
    EXPECT_EQ(absent.exitCode, 1);
    // The driver prints each box as title, colon and prompt with line breaks turned into spaces,
    // so the expected text starts with the window's title.
    EXPECT_THAT(absent.standardError.constData(),
                ::testing::HasSubstr((u"VlProjectEncryption: The project "_s + missing + u" cannot be opened"_s).toStdString()));
    EXPECT_THAT(absent.standardError.constData(), ::testing::HasSubstr("the project file does not exist."));
    const win::ProcessResult stranger = drive(project, u"nobody"_s);
    EXPECT_EQ(stranger.exitCode, 1);
    EXPECT_THAT(stranger.standardError.constData(),
                ::testing::HasSubstr("VlProjectEncryption: The user name or password is not valid for this project."));
}

TEST(ProjectEncryptionProgram, WithoutADisplayItSaysSoAndEnds) {
    ui::testing::expectEndsSayingThereIsNoDisplay(QStringLiteral(VL_PROJECTENCRYPTION_PATH));
}

}  // namespace
}  // namespace projectencryption
