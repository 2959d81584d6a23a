// The wizard window on Qt's offscreen platform, driven as a user would on the sample project's
// baseline: browsing (cancelled, an invalid folder, the baseline), F1, the administrator login
// (a wrong password, then the right one), the project step with its database list and the new
// folder, the options, the external projects' grid with its location checks, the review page,
// and the run with the window refusing to close while it holds the project. Pictures of each
// step, the login dialog and the database configuration dialog go to VL_SCREENSHOT_DIR when it
// is set (docs/screenshots), else to the test's folder. The program without a display ends
// saying so.
#include "frmlogin.h"
#include "frmwizard.h"
#include "testing/importfixture.h"

#include "repository/model/rowvalues.h"
#include "repository/project/projectstore.h"

#include "testing/testenvironment.h"
#include "testing/userprojectfolder.h"
#include "ui/browserview.h"
#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/flexgrid.h"
#include "ui/label.h"
#include "ui/richtextbox.h"
#include "ui/testing/gridinput.h"
#include "ui/testing/harness.h"
#include "ui/testing/nodisplayrun.h"
#include "ui/textbox.h"
#include "win/registry.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace createprojfrombl {
namespace {

const QString kProductKey = QStringLiteral("Software\\Sefton Software\\Veltra\\4.0");
constexpr int kYes = 6;
constexpr int kOk = 1;

void picture(QWidget& window, const QString& name) {
    const QByteArray configured = qgetenv("VL_SCREENSHOT_DIR");
    const QString folder = configured.isEmpty() ? testing_env::processFolder() : QString::fromLocal8Bit(configured);
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name);
    ASSERT_TRUE(ui::testing::Harness::screenshot(window, path)) << path.toStdString();
    EXPECT_GT(QImage(path).width(), 200);
}

class VlCreateProjFromBLWindow : public ::testing::Test {
protected:
    void SetUp() override {
        testing::registerExportEngine();
        ASSERT_EQ(win::writeString(win::HKEY_LOCAL_MACHINE, kProductKey, QStringLiteral("InstallDirectory"), install.path()), 0);
        QDir(install.path()).mkpath(QStringLiteral("Bin"));
        QFile drivers(QDir(install.path()).filePath(QStringLiteral("Bin/DB Drivers.dat")));
        ASSERT_TRUE(drivers.open(QIODevice::WriteOnly));
        drivers.write("[Enterprise Drivers]\nSQLite=QSQLITE\nPostgreSQL=QPSQL\n");
        drivers.close();
        fixture.writeBaseline();
        fixture.writeDocumentCopies();
        // A second external project, besides the partner.
        QFile external(QDir(fixture.baselineFolder()).filePath(QStringLiteral("ExternalProjects.XML")));
        QFile::setPermissions(external.fileName(), QFile::permissions(external.fileName()) | QFileDevice::WriteOwner);
        ASSERT_TRUE(external.open(QIODevice::ReadOnly));
        QByteArray list = external.readAll();
        external.close();
        list.replace("</PROJECT>", "<ExternalProject GUID=\"{0E0E0E0E-0E0E-4E0E-8E0E-0E0E0E0E0E0E}\" Name=\"Archive &lt;old&gt;\" "
                                   "Prefix=\"ARC\"/></PROJECT>");
        ASSERT_TRUE(external.open(QIODevice::WriteOnly | QIODevice::Truncate));
        external.write(list);
    }
    void TearDown() override { win::deleteValue(win::HKEY_LOCAL_MACHINE, kProductKey, QStringLiteral("InstallDirectory")); }

    ui::CommandButton* nav(frmWizard& window, int index) {
        return harness.find<ui::CommandButton>(window, QStringLiteral("cmdNav(%1)").arg(index));
    }
    QString lastMessage() { return harness.messageBoxes().shown().last().request.prompt; }

    // As a user goes from the first step to the review page with the options as they come: the
    // baseline browsed to, the administrator's login, the project's name, SQLite and a new folder.
    void goToTheReview(frmWizard& window, const QString& name) {
        window.showModeless();
        ASSERT_TRUE(window.isLoaded());
        harness.services().folderPicker().answer(fixture.baselineFolder());
        harness.click(window, QStringLiteral("cmdBLBrowse"));
        harness.whenShown(QStringLiteral("frmLogin"), [&](ui::Form& dialog) {
            harness.type(dialog, QStringLiteral("txtUserName"), QStringLiteral("admin"));
            harness.type(dialog, QStringLiteral("txtPassword"), QStringLiteral("admin-pw"));
            harness.click(dialog, QStringLiteral("cmdOK"));
        });
        harness.click(window, QStringLiteral("cmdNav(2)"));
        ASSERT_EQ(window.currentStep(), 1);
        harness.type(window, QStringLiteral("txtProjName"), name);
        harness.choose(window, QStringLiteral("cboDBType"), QStringLiteral("SQLite"));
        harness.services().folderPicker().answer(QDir(target.path()).filePath(name));
        harness.click(window, QStringLiteral("cmdProjBrowse"));
        if (!QFileInfo(QDir(target.path()).filePath(name)).isDir())
            harness.messageBoxes().queueAnswer(kYes, window.info().resourceText(11004));
        for (int step = 2; step <= 4; ++step) {
            harness.click(window, QStringLiteral("cmdNav(2)"));
            ASSERT_EQ(window.currentStep(), step) << lastMessage().toStdString();
        }
    }
    QString stepInfo(frmWizard& window) { return harness.find<ui::Label>(window, QStringLiteral("lblStepInfo"))->caption(); }

    testing::ImportFixture fixture{repository::Engine::SQLite};
    QTemporaryDir install;
    testing_env::UserProjectFolder target{QStringLiteral("From Baselines")};
    ui::testing::Harness harness;
};

TEST_F(VlCreateProjFromBLWindow, ThroughEveryStepToTheCreatedProject) {
    frmWizard window(fixture.sample().application(), modWizard::RetrieveDrivers(), false);
    window.showModeless();
    ASSERT_TRUE(window.isLoaded());
    BLProjInfo& info = window.info();
    EXPECT_EQ(window.currentStep(), 0);
    EXPECT_FALSE(nav(window, frmWizard::kNext)->isEnabled());
    EXPECT_FALSE(nav(window, frmWizard::kBack)->isVisible());

    // A cancelled browse changes nothing; an invalid folder is refused with its message.
    harness.services().folderPicker().cancel();
    harness.click(window, QStringLiteral("cmdBLBrowse"));
    EXPECT_TRUE(harness.messageBoxes().shown().isEmpty());
    harness.services().folderPicker().answer(target.path());
    harness.messageBoxes().queueAnswer(kOk);
    harness.click(window, QStringLiteral("cmdBLBrowse"));
    EXPECT_EQ(lastMessage(), info.resourceText(10001) + QStringLiteral("BaselineList.xml"));
    EXPECT_FALSE(nav(window, frmWizard::kNext)->isEnabled());

    harness.services().folderPicker().answer(fixture.baselineFolder());
    harness.click(window, QStringLiteral("cmdBLBrowse"));
    EXPECT_EQ(harness.find<ui::TextBox>(window, QStringLiteral("txtBLLoc"))->text(), fixture.baselineFolder());
    EXPECT_EQ(harness.find<ui::TextBox>(window, QStringLiteral("txtBLLabel"))->text(), info.BLXMLLabel());
    EXPECT_TRUE(nav(window, frmWizard::kNext)->isEnabled());
    // The folder box shows what was browsed to: typed characters are discarded.
    harness.type(window, QStringLiteral("txtBLLoc"), QStringLiteral("/elsewhere"));
    EXPECT_EQ(harness.find<ui::TextBox>(window, QStringLiteral("txtBLLoc"))->text(), fixture.baselineFolder());
    EXPECT_EQ(info.BLXMLLoc(), fixture.baselineFolder());
    picture(window, QStringLiteral("createprojfrombl-step0-baseline.png"));

    harness.pressKey(window, Qt::Key_F1);
    ASSERT_EQ(harness.services().help().topics().size(), 1);
    EXPECT_TRUE(harness.services().help().topics().first().endsWith(QStringLiteral("t_creating_proj_from_proj_baseline.html")));

    // The secured baseline asks for an administrator: a wrong password, then the right one.
    harness.whenShown(QStringLiteral("frmLogin"), [&](ui::Form& dialog) {
        harness.type(dialog, QStringLiteral("txtUserName"), QStringLiteral("admin"));
        harness.type(dialog, QStringLiteral("txtPassword"), QStringLiteral("wrong"));
        picture(dialog, QStringLiteral("createprojfrombl-login.png"));
        harness.messageBoxes().queueAnswer(kOk, info.resourceText(20011));
        harness.click(dialog, QStringLiteral("cmdOK"));
    });
    harness.whenShown(QStringLiteral("frmLogin"), [&](ui::Form& dialog) {
        EXPECT_EQ(harness.find<ui::TextBox>(dialog, QStringLiteral("txtUserName"))->text(), QStringLiteral("admin"));
        harness.type(dialog, QStringLiteral("txtPassword"), QStringLiteral(" admin-pw "));
        harness.click(dialog, QStringLiteral("cmdOK"));
    });
    harness.click(window, QStringLiteral("cmdNav(2)"));
    ASSERT_EQ(window.currentStep(), 1);
    EXPECT_EQ(window.loginDialog().caption(), info.resourceText(20010));

    // The project step: the name clears Next at once; the database list; a new folder.
    auto* name = harness.find<ui::TextBox>(window, QStringLiteral("txtProjName"));
    EXPECT_EQ(name->text(), info.VLSName);
    harness.type(window, QStringLiteral("txtProjName"), QString());
    EXPECT_FALSE(nav(window, frmWizard::kNext)->isEnabled());
    harness.type(window, QStringLiteral("txtProjName"), QStringLiteral("Made"));
    EXPECT_TRUE(nav(window, frmWizard::kNext)->isEnabled());
    auto* types = harness.find<ui::ComboBox>(window, QStringLiteral("cboDBType"));
    EXPECT_EQ((QStringList{types->list(0), types->list(1), types->list(2)}),
              (QStringList{QStringLiteral("MS Access"), QStringLiteral("SQLite"), QStringLiteral("PostgreSQL")}));
    harness.choose(window, QStringLiteral("cboDBType"), QStringLiteral("PostgreSQL"));
    harness.whenShown(QStringLiteral("frmDatabaseConfig"), [&](ui::Form& dialog) {
        picture(dialog, QStringLiteral("createprojfrombl-databaseconfig.png"));
        harness.click(dialog, QStringLiteral("cmdCancel"));
    });
    harness.click(window, QStringLiteral("cmdDBConfig"));
    harness.choose(window, QStringLiteral("cboDBType"), QStringLiteral("SQLite"));
    const QString folder = QDir(target.path()).filePath(QStringLiteral("Made"));
    harness.services().folderPicker().answer(folder);
    harness.click(window, QStringLiteral("cmdProjBrowse"));
    picture(window, QStringLiteral("createprojfrombl-step1-project.png"));
    harness.messageBoxes().queueAnswer(kYes, info.resourceText(11004));
    harness.click(window, QStringLiteral("cmdNav(2)"));
    ASSERT_EQ(window.currentStep(), 2) << lastMessage().toStdString();
    EXPECT_TRUE(QFileInfo(folder).isDir());

    // Options: external traces follow traces.
    auto* traces = harness.find<ui::CheckBox>(window, QStringLiteral("chkTraces"));
    auto* externalTraces = harness.find<ui::CheckBox>(window, QStringLiteral("chkExtTraces"));
    EXPECT_FALSE(externalTraces->isEnabled());
    harness.click(window, QStringLiteral("chkTraces"));
    EXPECT_EQ(traces->value(), 1);
    EXPECT_EQ(externalTraces->isEnabled(), info.isBLXMLContainsExtTraces);
    harness.click(window, QStringLiteral("chkDisc"));
    harness.click(window, QStringLiteral("chkHistory"));
    picture(window, QStringLiteral("createprojfrombl-step2-options.png"));
    harness.click(window, QStringLiteral("cmdNav(2)"));
    ASSERT_EQ(window.currentStep(), 3);

    // The grid: both external projects; a location that is no project file, then a project that
    // does not wait for this baseline, then one that does.
    auto* grid = harness.find<ui::FlexGrid>(window, QStringLiteral("fgExtProjects"));
    ASSERT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->textMatrix(2, 0), QStringLiteral("Archive <old>"));
    EXPECT_EQ(grid->textMatrix(2, 1), QStringLiteral("ARC"));
    const QString notes = QDir(target.path()).filePath(QStringLiteral("notes.txt"));
    harness.services().fileOpen().answer(notes);
    ui::testing::clickCellButton(*grid, 2, 2);
    EXPECT_EQ(grid->textMatrix(2, 2), notes);
    harness.messageBoxes().queueAnswer(kOk);
    harness.click(window, QStringLiteral("cmdNav(2)"));
    EXPECT_EQ(window.currentStep(), 3);
    EXPECT_TRUE(lastMessage().startsWith(info.resourceText(4101, {notes}))) << lastMessage().toStdString();
    const QString archive = fixture.sample().partnerPath();
    harness.services().fileOpen().answer(archive);
    ui::testing::clickCellButton(*grid, 2, 2);
    harness.messageBoxes().queueAnswer(kOk);
    harness.click(window, QStringLiteral("cmdNav(2)"));
    EXPECT_EQ(window.currentStep(), 3);
    EXPECT_TRUE(lastMessage().startsWith(info.resourceText(4102, {archive, QStringLiteral("Archive <old>")}))) << lastMessage().toStdString();
    QFile waiting(QFileInfo(archive).dir().filePath(QStringLiteral("UnResExtProjs.xml")));
    ASSERT_TRUE(waiting.open(QIODevice::WriteOnly));
    waiting.write(QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\"?><PROJECT GUID=\"{0E0E0E0E-0E0E-4E0E-8E0E-0E0E0E0E0E0E}\">"
                                 "<ExternalProject GUID=\"%1\" Name=\"Sample\"/></PROJECT>").arg(info.BaselinedProjectGUID()).toUtf8());
    waiting.close();
    picture(window, QStringLiteral("createprojfrombl-step3-externalprojects.png"));
    harness.click(window, QStringLiteral("cmdNav(2)"));
    ASSERT_EQ(window.currentStep(), 4) << lastMessage().toStdString();

    // The review page: four tables, the texts escaped.
    QFile review(info.ReviewHTMLLoc);
    ASSERT_TRUE(review.open(QIODevice::ReadOnly));
    const QString page = QString::fromLocal8Bit(review.readAll());
    EXPECT_EQ(page.count(QStringLiteral("<table")), 4);
    EXPECT_TRUE(page.contains(QStringLiteral("Archive &lt;old&gt;")));
    EXPECT_TRUE(page.contains(info.resourceText(5400)));  // the partner is not located
    picture(window, QStringLiteral("createprojfrombl-step4-review.png"));

    // The run: a close asked for while it holds the project is refused.
    harness.click(window, QStringLiteral("cmdNav(2)"));
    ASSERT_EQ(window.currentStep(), 5);
    EXPECT_FALSE(nav(window, frmWizard::kNext)->isEnabled());
    EXPECT_FALSE(nav(window, frmWizard::kCancel)->isVisible());
    harness.messageBoxes().queueAnswer(kOk, info.resourceText(20117));
    QCoreApplication::postEvent(&window, new QCloseEvent);
    window.ExecuteActions();
    ASSERT_TRUE(window.runFinished());
    EXPECT_TRUE(window.isLoaded());
    EXPECT_EQ(lastMessage(), info.resourceText(20117));
    const QString results = harness.find<ui::RichTextBox>(window, QStringLiteral("txtResults"))->text();
    EXPECT_TRUE(results.contains(info.resourceText(5013))) << results.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("Made.VLS"))));
    EXPECT_TRUE(nav(window, frmWizard::kNext)->isEnabled());
    EXPECT_EQ(nav(window, frmWizard::kNext)->caption(), info.resourceText(105));
    picture(window, QStringLiteral("createprojfrombl-step5-results.png"));
    harness.click(window, QStringLiteral("cmdNav(2)"));
    EXPECT_FALSE(window.isLoaded());
}

// With the options as they come, the review page says what the run will do (the trace import
// writes the baseline's traces whatever the trace options), and once the run has ended the last
// step says that the project was made.
TEST_F(VlCreateProjFromBLWindow, TheReviewAndTheLastStepSayWhatTheRunDoes) {
    frmWizard window(fixture.sample().application(), modWizard::RetrieveDrivers(), false);
    goToTheReview(window, QStringLiteral("Plain"));
    BLProjInfo& info = window.info();
    ASSERT_TRUE(info.isBLXMLContainsTraces);
    QFile review(info.ReviewHTMLLoc);
    ASSERT_TRUE(review.open(QIODevice::ReadOnly));
    const QString page = QString::fromLocal8Bit(review.readAll());
    EXPECT_TRUE(page.contains(QStringLiteral("<td>Traces</td><td>Yes</td>"))) << page.toStdString();

    harness.click(window, QStringLiteral("cmdNav(2)"));
    ASSERT_EQ(window.currentStep(), 5);
    EXPECT_EQ(stepInfo(window).toStdString(), "The project is being created from the baseline.");
    window.ExecuteActions();
    ASSERT_TRUE(window.runFinished());
    EXPECT_EQ(stepInfo(window).toStdString(), "The project was created from the baseline.");
    const QString project = QDir(target.path()).filePath(QStringLiteral("Plain/Plain.VLS"));
    const repository::OpenedProject opened = repository::openProject(project);
    EXPECT_GT(repository::toInt32(opened.database->scalar(QStringLiteral("SELECT COUNT(*) FROM VLTORELATIONSHIPS WHERE TYPE = 0"))), 0);
    // Every line of the run is in the box, with the one line for the box alone.
    QStringList box = harness.find<ui::RichTextBox>(window, QStringLiteral("txtResults"))->text().split(QStringLiteral("\r\n"));
    QStringList fileLines;
    for (const QString& name : QFileInfo(project).dir().entryList({QStringLiteral("*.BLProjCreateResults.*.txt")})) {
        QFile file(QFileInfo(project).dir().filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        fileLines = QString::fromLocal8Bit(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    ASSERT_FALSE(fileLines.isEmpty());
    EXPECT_TRUE(box.removeOne(u'\t' + info.resourceText(5014)));
    EXPECT_TRUE(box == fileLines) << box.join(u'\n').toStdString() << "\n---\n" << fileLines.join(u'\n').toStdString();
}

// Ctrl-C (SIGINT) during the run stops it as it begins its next part: the run takes back what it
// made, says so in its results, and the window ends; the next run through the window makes it.
TEST_F(VlCreateProjFromBLWindow, CtrlCDuringTheRunTakesBackTheHalfProjectAndEndsTheWindow) {
    const QString project = QDir(target.path()).filePath(QStringLiteral("Stopped/Stopped.VLS"));
    {
        frmWizard window(com::makeObject<repository::Application>(), modWizard::RetrieveDrivers(), false);
        goToTheReview(window, QStringLiteral("Stopped"));
        harness.click(window, QStringLiteral("cmdNav(2)"));
        ASSERT_EQ(window.currentStep(), 5);
        QTimer::singleShot(0, [] { ::raise(SIGINT); });
        window.ExecuteActions();
        EXPECT_TRUE(window.runFinished());
        EXPECT_FALSE(window.isLoaded());
        EXPECT_EQ(stepInfo(window).toStdString(), "The project was not created: the results say why.");
        const QString box = harness.find<ui::RichTextBox>(window, QStringLiteral("txtResults"))->text();
        EXPECT_TRUE(box.contains(QStringLiteral("The run was stopped (an interrupt signal) before the project was whole.\r\n"
                                                "The run failed; what it had made was removed:")))
            << box.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(project));
    EXPECT_FALSE(QFileInfo::exists(project + QStringLiteral(".creating")));

    frmWizard again(com::makeObject<repository::Application>(), modWizard::RetrieveDrivers(), false);
    goToTheReview(again, QStringLiteral("Stopped"));
    harness.click(again, QStringLiteral("cmdNav(2)"));
    again.ExecuteActions();
    EXPECT_EQ(stepInfo(again).toStdString(), "The project was created from the baseline.");
    EXPECT_NO_THROW(repository::openProject(project));
}

// Before the run, Ctrl-C ends the window as its Cancel does; nothing was made.
TEST_F(VlCreateProjFromBLWindow, CtrlCBeforeTheRunEndsTheWindowAsCancel) {
    frmWizard window(fixture.sample().application(), modWizard::RetrieveDrivers(), false);
    goToTheReview(window, QStringLiteral("Never"));
    ::raise(SIGINT);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.isLoaded());
    EXPECT_FALSE(QFileInfo::exists(QDir(target.path()).filePath(QStringLiteral("Never/Never.VLS"))));
}

TEST(VlCreateProjFromBLProgram, WithoutADisplayItSaysSoAndEnds) {
    ui::testing::expectEndsSayingThereIsNoDisplay(QStringLiteral(VL_CREATEPROJFROMBL_PATH));
}

}  // namespace
}  // namespace createprojfrombl
