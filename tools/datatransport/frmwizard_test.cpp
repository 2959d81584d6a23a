// The wizard window on Qt's offscreen platform, driven as a user would: the sample project picked
// with the file dialog, a destination from the set-up dialog's stand-in, Next through the checks
// and the project logon, Cancel answered No on a step, the move, and Close. Pictures of the four
// steps and of the logon dialog go to VL_SCREENSHOT_DIR when it is set (docs/screenshots), else
// to the test's folder.
#include "frmwizard.h"
#include "modprojectmove.h"
#include "projectdumps.h"

#include "repository/database/database.h"
#include "repository/dataservices/faultswitches.h"
#include "repository/forms/formhelper.h"
#include "repository/generalservices/projectfile.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/model/testing/sessionholderprocess.h"
#include "repository/project/projectfile.h"
#include "repository/project/projectstore.h"
#include "repository/project/databaseupgrade.h"
#include "repository/productdialogs/databasesetupdialog.h"
#include "repository/testing/testdatabases.h"
#include "testing/regsvr.h"
#include "testing/testenvironment.h"
#include "ui/commandbutton.h"
#include "ui/label.h"
#include "ui/testing/harness.h"
#include "ui/textbox.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace datatransport {
namespace {

namespace move = modProjectMove;
using repository::Database;
using repository::Engine;

constexpr int kYes = 6;
constexpr int kNo = 7;
constexpr int kOk = 1;
// Keeps the icon bits of a message box style: 4 + 32 = 36 is 0x24, and 0x24 & 0x70 leaves 0x20,
// the question icon, without the buttons.
constexpr int kIconMask = 0x70;

// The icon of the last message box shown.
int lastIcon(ui::testing::Harness& harness) {
    // Gives -1 when no box has been shown, a value the mask cannot produce.
    return harness.messageBoxes().shown().isEmpty() ? -1 : harness.messageBoxes().shown().last().request.style & kIconMask;
}

QString picturePath(const QString& name) {
    const QByteArray configured = qgetenv("VL_SCREENSHOT_DIR");
    const QString folder = configured.isEmpty() ? testing_env::processFolder() : QString::fromLocal8Bit(configured);
    // Creates the folder with its parents when it is not there yet, so a configured folder need
    // not exist beforehand.
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

// Saves a picture of the window and reads it back, which shows that the file is a real image. An
// ASSERT here ends this helper and not the calling test.
void picture(QWidget& window, const QString& name) {
    const QString path = picturePath(name);
    ASSERT_TRUE(ui::testing::Harness::screenshot(window, path)) << path.toStdString();
    const QImage image(path);
    ASSERT_FALSE(image.isNull()) << path.toStdString();
    EXPECT_GT(image.width(), 200);
}

// A null or non-numeric result would read as 0, so the queries passed here are COUNT queries,
// which give one number.
int count(Database& db, const QString& sql) { return db.scalar(sql, {}).toInt(); }

// Sets up a sample project and an empty target for each test. The sample is SQLite with a secured
// main project, so the wizard has to ask for a logon on the way to step 2.
class VlDataTransportWizWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Both libraries have to register before the sample is built; a non-zero result stops the
        // set-up here.
        ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_LIB_VELTRA)}), 0);
        ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_LIB_QUERYENGINE)}), 0);
        sample = std::make_unique<repository::testing::SampleModel>(Engine::SQLite);
        // The tools' account that opens the unsecured partner project.
        sample->partnerDatabase().run(QStringLiteral(
            "INSERT INTO VLUSERS (ID, LOGINNAME, GROUPID) SELECT 9000, 'dtcw', GROUPID FROM VLUSERS WHERE LOGINNAME = 'admin'"));
        // This is what makes the logon dialog appear in these tests; the administrator's password
        // they type is admin-pw.
        sample->secureMainProject();
        destination = databases.newDatabase(Engine::SQLite);
        repository::ProjectFileInfo info;
        info.path = QDir(destinationFolder.path()).filePath(QStringLiteral("Target.vls"));
        info.name = QStringLiteral("Target");
        info.database = destination->settings();
        repository::writeProjectFiles(info);
        // Read after the files are written, as nothing above sets it. The chooser opens the
        // destination through this path.
        destinationLink = info.linkFilePath;
    }

    // The set-up dialog's stand-in: the prepared destination, or nothing (its Cancel).
    move::DatabaseChooser chooser() {
        // chooseCancels and destinationLink are read when the wizard calls, not when the chooser
        // is made, so a test can switch between cancel and success on the same window. The
        // location passed in is kept in chosenFor to be checked.
        return [this](const QString& targetLocation, int32_t& kind) -> com::Ptr<repository::ProjectFile> {
            chosenFor = targetLocation;
            kind = 7;
            return chooseCancels ? nullptr : repository::ProjectFile::open(destinationLink);
        };
    }

    QString label(frmWizard& window, const QString& name) { return harness.find<ui::Label>(window, name)->caption(); }
    // Control array elements are found by name and index: kNext is 3, so the name is "cmdNav(3)".
    ui::CommandButton* nav(frmWizard& window, int index) {
        return harness.find<ui::CommandButton>(window, QStringLiteral("cmdNav(%1)").arg(index));
    }

    // The secured sample's logon dialog, when it comes, answered with the administrator's logon.
    void logOnAsAdministrator() {
        // Has to be registered before the click that leads to the dialog, because the dialog is
        // modal and that click does not return until it has closed.
        harness.whenShown(QStringLiteral("frmVeltraLogin"), [this](ui::Form& dialog) {
            harness.type(dialog, QStringLiteral("txtUserName"), QStringLiteral("admin"));
            harness.type(dialog, QStringLiteral("txtPassword"), QStringLiteral("admin-pw"));
            harness.click(dialog, QStringLiteral("cmdOK"));
        });
    }

    // Step 0 to the pre-move report: the sample picked, the destination chosen, the logon given.
    void toPreMoveReport(frmWizard& window) {
        // Points the move's key log at the temporary folder, which is removed with the fixture.
        window.move().keyLogFolder = destinationFolder.path();
        window.showModeless();
        harness.click(window, QStringLiteral("cmdNav(3)"));
        // Answers for the file dialog are queued ahead, since the click on Command1 opens it and
        // waits.
        harness.services().fileOpen().answer(sample->mainPath());
        harness.click(window, QStringLiteral("Command1"));
        harness.click(window, QStringLiteral("cmdChooseDest"));
        logOnAsAdministrator();
        harness.click(window, QStringLiteral("cmdNav(3)"));
        // On failure the move's own reports are printed, which say why Next was refused.
        ASSERT_EQ(window.currentStep(), 2) << window.move().reports.join(u'\n').toStdString();
    }

    // The sample moved through the window as a user would, the destination filled in on the
    // database set-up dialog by `fill`; answers the moved project's requirements.
    QStringList moveThroughTheSetUpDialog(const std::function<void(ui::Form&)>& fill, const QString& typeShown, const QString& destinationShown,
                                          const QString& pictureStem) {
        frmWizard window;
        window.move().keyLogFolder = destinationFolder.path();
        window.showModeless();
        harness.click(window, QStringLiteral("cmdNav(3)"));
        harness.services().fileOpen().answer(sample->mainPath());
        harness.click(window, QStringLiteral("Command1"));
        // Capturing by reference is enough here: the handler runs inside the click on
        // cmdChooseDest below, while this function's arguments are still alive.
        harness.whenShown(QStringLiteral("frmDatabaseSetup"), [&](ui::Form& dialog) {
            fill(dialog);
            // Taken after the fields are filled and before OK closes the dialog.
            picture(dialog, pictureStem + QStringLiteral("-setup-dialog.png"));
            harness.click(dialog, QStringLiteral("cmdOK"));
        });
        harness.click(window, QStringLiteral("cmdChooseDest"));
        // Compared as standard strings, so that a mismatch prints as readable text.
        EXPECT_EQ(harness.find<ui::TextBox>(window, QStringLiteral("txtDestDBType"))->text().toStdString(), destinationShown.toStdString());
        EXPECT_TRUE(nav(window, frmWizard::kNext)->isEnabled());
        picture(window, pictureStem + QStringLiteral("-step1.png"));
        logOnAsAdministrator();
        harness.click(window, QStringLiteral("cmdNav(3)"));
        EXPECT_EQ(window.currentStep(), 2) << window.move().reports.join(u'\n').toStdString();
        harness.click(window, QStringLiteral("cmdNav(3)"));
        EXPECT_EQ(window.currentStep(), 3);
        EXPECT_TRUE(window.move().moveCompleted) << window.move().reports.join(u'\n').toStdString();
        // 2005 is the heading for a completed move; the test of a failed one expects 2006.
        EXPECT_EQ(label(window, QStringLiteral("lblStep(3)")), move::ResourceText(2005));
        // The report names the destination, not its driver.
        const QString postReport = harness.find<ui::TextBox>(window, QStringLiteral("txtPostReport"))->text();
        // For SQLite the text looked for is "Moved to:", two tabs, then SQLite database and an
        // opening quote. A driver name in that place would not match.
        EXPECT_TRUE(postReport.contains(QStringLiteral("Moved to:\t\t%1 database \"").arg(typeShown))) << postReport.toStdString();
        harness.click(window, QStringLiteral("cmdNav(1)"));
        EXPECT_FALSE(window.isLoaded());
        // Read through the project file after the window has gone, so the rows come from whichever
        // database the file now points to.
        return requirementsOfTheProjectFile();
    }

    // The requirements of the project its file opens, in tag order.
    QStringList requirementsOfTheProjectFile() {
        // The opened project stays in a local variable so that its database is still there while
        // the query runs. The key comes from the file too, as the project may have another one
        // after a move.
        const repository::OpenedProject project = repository::openProject(sample->mainPath());
        return repository::testing::rowTexts(*project.database,
            QStringLiteral("SELECT r.REQUIREMENTPREFIX, r.TAG, r.REQUIREMENTNAME, r.REQUIREMENTTEXT, r.VERSIONNUMBER FROM VLREQUIREMENTS r "
                           "WHERE r.ID IN (SELECT REQUIREMENTID FROM VLPROJECTREQUIREMENTS WHERE PROJECTID = %1) "
                           "ORDER BY r.REQUIREMENTPREFIX, r.TAG").arg(project.file.key));
    }

    // Members are destroyed in reverse order, so the harness and the test databases outlive the
    // sample and the destination that are declared after them.
    ui::testing::Harness harness;
    repository::testing::TestDatabases databases;
    std::unique_ptr<repository::testing::SampleModel> sample;
    std::shared_ptr<Database> destination;
    QTemporaryDir destinationFolder;
    QString destinationLink;
    QString chosenFor;
    bool chooseCancels = false;
};

TEST_F(VlDataTransportWizWindow, StepsThroughChecksLogonAndTheMoveAndCancelAsksOnAStep) {
    // The list of prepared forms is shared by the whole process; without this, windows of earlier
    // tests would show up in the check below.
    repository::FormHelper::clearPreparedForms();
    frmWizard window(chooser());
    window.move().keyLogFolder = destinationFolder.path();
    window.showModeless();
    ASSERT_TRUE(window.isLoaded());
    EXPECT_EQ(repository::FormHelper::preparedForms(), QStringList{QStringLiteral("frmWizard")});
    EXPECT_EQ(window.caption(), move::ResourceText(106));
    EXPECT_EQ(window.VeltraUID, QStringLiteral("Data Transport"));
    EXPECT_EQ(window.currentStep(), 0);
    EXPECT_EQ(label(window, QStringLiteral("lblStep(0)")),
              move::ResourceText(1001) + move::ResourceText(1002) + move::ResourceText(1003));
    EXPECT_FALSE(nav(window, frmWizard::kBack)->isEnabled());
    // build makes Finish visible, so this shows that showState has since applied the driver's
    // answer.
    EXPECT_FALSE(nav(window, frmWizard::kFinish)->isVisible());
    EXPECT_EQ(nav(window, frmWizard::kNext)->text(), move::ResourceText(103));
    picture(window, QStringLiteral("datatransport-step0-introduction.png"));

    // F1 is Help, with the step's topic.
    harness.pressKey(window, Qt::Key_F1);
    ASSERT_EQ(harness.services().help().topics().size(), 1);
    // Just the end is compared, which leaves the folder or prefix in front of the page name open.
    EXPECT_TRUE(harness.services().help().topics().first().endsWith(QStringLiteral("r_db_conv_wiz_introduction.html")));

    // Enter is Next.
    harness.pressKey(window, Qt::Key_Return);
    ASSERT_EQ(window.currentStep(), 1);
    EXPECT_FALSE(nav(window, frmWizard::kNext)->isEnabled()) << "no destination yet";
    EXPECT_FALSE(harness.find<ui::CommandButton>(window, QStringLiteral("cmdChooseDest"))->isEnabled());

    harness.services().fileOpen().answer(sample->mainPath());
    harness.click(window, QStringLiteral("Command1"));
    EXPECT_EQ(harness.find<ui::TextBox>(window, QStringLiteral("txtSourceLocation"))->text(), sample->mainPath());
    // A source alone is not enough: Choose comes on, but Next waits for a destination.
    EXPECT_FALSE(nav(window, frmWizard::kNext)->isEnabled());
    // The set-up dialog cancelled, then a destination chosen.
    chooseCancels = true;
    harness.click(window, QStringLiteral("cmdChooseDest"));
    EXPECT_FALSE(nav(window, frmWizard::kNext)->isEnabled());
    chooseCancels = false;
    harness.click(window, QStringLiteral("cmdChooseDest"));
    EXPECT_FALSE(chosenFor.isEmpty());
    EXPECT_EQ(harness.find<ui::TextBox>(window, QStringLiteral("txtDestDBType"))->text(),
              QStringLiteral("SQLite database \"%1\" in %2")
                  .arg(QFileInfo(destination->settings().databasePath).fileName(), QFileInfo(destination->settings().databasePath).path()));
    EXPECT_TRUE(nav(window, frmWizard::kNext)->isEnabled());
    picture(window, QStringLiteral("datatransport-step1-project-files.png"));

    // Cancel (and Esc) ask first; No leaves the step as it was.
    harness.answerNextMessageBox(kNo, move::ResourceText(5008));
    harness.click(window, QStringLiteral("cmdNav(1)"));
    harness.answerNextMessageBox(kNo, move::ResourceText(5008));
    harness.pressKey(window, Qt::Key_Escape);
    ASSERT_TRUE(window.isLoaded());
    EXPECT_EQ(window.currentStep(), 1);
    // No must leave no trace in the move's state; the later test with Yes finds this flag set.
    EXPECT_FALSE(window.move().moveFailed);

    // Next: the checks and the secured project's logon, a wrong password first.
    int logons = 0;
    // Makes a handler for one showing of the logon. The password is captured by value, because the
    // parameter is gone by the time the dialog appears, while the counter is shared by reference
    // across showings.
    const auto logon = [&](const QString& password) {
        return [&, password](ui::Form& dialog) {
            if (++logons == 1)
                picture(dialog, QStringLiteral("datatransport-logon.png"));
            harness.type(dialog, QStringLiteral("txtUserName"), QStringLiteral("admin"));
            harness.type(dialog, QStringLiteral("txtPassword"), password);
            harness.click(dialog, QStringLiteral("cmdOK"));
        };
    };
    // All three are queued before one click on Next: the wrong password, the box that refuses it,
    // then the right password. The wizard goes through them without returning to the test.
    harness.whenShown(QStringLiteral("frmVeltraLogin"), logon(QStringLiteral("wrong")));
    harness.answerNextMessageBox(kOk, move::ResourceText(5009));
    harness.whenShown(QStringLiteral("frmVeltraLogin"), logon(QStringLiteral("admin-pw")));
    harness.click(window, QStringLiteral("cmdNav(3)"));
    ASSERT_EQ(window.currentStep(), 2) << window.move().reports.join(u'\n').toStdString();
    EXPECT_EQ(logons, 2);
    // The name the logon was accepted with, not the "Data Transport" the dialog first offered.
    EXPECT_EQ(window.UserID, QStringLiteral("admin"));
    // The source is locked once the checks have passed, before the move itself begins.
    EXPECT_TRUE(window.move().sourceLock);
    EXPECT_FALSE(harness.find<ui::TextBox>(window, QStringLiteral("txtPreReport"))->text().isEmpty());
    // On this step the button still is Next inside, but its caption is text 104 and pressing it
    // starts the move.
    EXPECT_EQ(nav(window, frmWizard::kNext)->text(), move::ResourceText(104));
    picture(window, QStringLiteral("datatransport-step2-pre-move-report.png"));

    // Move: the buttons but Help are off while it runs; the post-move report follows.
    const int projectsBefore = count(*destination, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTS"));
    // The first look once the move has set a status text.
    QString during;
    QTimer watch;
    // An interval of 0 fires whenever events are processed. The move does that while it works,
    // which gives the test a look at the window in between.
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, &window, [&] {
        // Takes a single look: it waits for the first status text and does nothing once the string
        // is filled.
        if (!during.isEmpty() || label(window, QStringLiteral("lblStatus")).isEmpty())
            return;
        during = QStringLiteral("step=%1 help=%2 back=%3 next=%4 cancel=%5 status=%6")
                     .arg(window.currentStep())
                     .arg(nav(window, frmWizard::kHelp)->isEnabled())
                     .arg(nav(window, frmWizard::kBack)->isEnabled())
                     .arg(nav(window, frmWizard::kNext)->isEnabled())
                     .arg(nav(window, frmWizard::kCancel)->isEnabled())
                     .arg(!label(window, QStringLiteral("lblStatus")).isEmpty());
        picture(window, QStringLiteral("datatransport-step2-during-move.png"));
    });
    // Started before the click and stopped after it, because the whole move runs inside that
    // click.
    watch.start();
    harness.click(window, QStringLiteral("cmdNav(3)"));
    watch.stop();
    // Matches EnableWizardButtons(false): Back, Next and Cancel are off, while Help stays on and
    // the step is still 2.
    EXPECT_EQ(during.toStdString(), "step=2 help=1 back=0 next=0 cancel=0 status=1");
    ASSERT_EQ(window.currentStep(), 3) << window.move().reports.join(u'\n').toStdString();
    EXPECT_TRUE(window.move().moveCompleted) << window.move().reports.join(u'\n').toStdString();
    EXPECT_EQ(label(window, QStringLiteral("lblStep(3)")), move::ResourceText(2005));
    // A completed move must fill the bar, whatever its maximum was.
    EXPECT_EQ(window.progressValue(), window.progressMax());
    EXPECT_FALSE(harness.find<ui::TextBox>(window, QStringLiteral("txtPostReport"))->text().isEmpty());
    // Cancel now carries text 105, and from here it closes without asking.
    EXPECT_EQ(nav(window, frmWizard::kCancel)->text(), move::ResourceText(105));
    // The moved project is one more row next to those the destination already held.
    EXPECT_EQ(count(*destination, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTS")), projectsBefore + 1);
    picture(window, QStringLiteral("datatransport-step3-post-move-report.png"));

    // Close ends without a question and keeps the copy.
    const int boxes = int(harness.messageBoxes().shown().size());
    harness.click(window, QStringLiteral("cmdNav(1)"));
    EXPECT_FALSE(window.isLoaded());
    // The same number of boxes as before the click means that no question came up.
    EXPECT_EQ(int(harness.messageBoxes().shown().size()), boxes);
    EXPECT_EQ(count(*destination, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTS")), projectsBefore + 1);
}

TEST_F(VlDataTransportWizWindow, AFailedMoveShowsItsFailureAndLeavesTheDestinationAsItWas) {
    frmWizard window(chooser());
    toPreMoveReport(window);
    // Counted just before the move, so the checks below measure what the move itself left behind.
    const int projectsBefore = count(*destination, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTS"));
    // Armed after the pre-move report is reached, so the fault cannot disturb the steps before it.
    repository::DataServiceFaults::current().failUpdate(QStringLiteral("VLREQUIREMENTS"), 1);
    // No text is given here; the prompt is checked further down for the name of the table that
    // failed.
    harness.answerNextMessageBox(kOk);
    harness.click(window, QStringLiteral("cmdNav(3)"));
    // The faults are shared by the process, so they are cleared before the first ASSERT, which
    // could end the test and leave them armed for the next one.
    repository::DataServiceFaults::current().clear();
    ASSERT_EQ(window.currentStep(), 3);
    EXPECT_FALSE(window.move().moveCompleted);
    EXPECT_EQ(label(window, QStringLiteral("lblStep(3)")), move::ResourceText(2006));
    ASSERT_FALSE(window.move().reports.isEmpty());
    EXPECT_TRUE(harness.messageBoxes().shown().last().request.prompt.contains(QStringLiteral("VLREQUIREMENTS")))
        << harness.messageBoxes().shown().last().request.prompt.toStdString();
    // The count is the same as before, so the part already copied has been taken back; it is
    // checked again after Close, which must not change it either.
    EXPECT_EQ(count(*destination, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTS")), projectsBefore);
    harness.click(window, QStringLiteral("cmdNav(1)"));
    EXPECT_FALSE(window.isLoaded());
    EXPECT_EQ(count(*destination, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTS")), projectsBefore);
}

TEST_F(VlDataTransportWizWindow, TheHiddenKeyShowsTheVersionsAndCancelYesEndsWithoutDeleting) {
    frmWizard window(chooser());
    window.showModeless();
    // Without the modifiers shift is 0 and not 7, so onKeyDown passes the key on.
    harness.pressKey(window, Qt::Key_F11);
    EXPECT_TRUE(harness.messageBoxes().shown().isEmpty()) << "F11 alone is nothing";
    harness.answerNextMessageBox(kOk);
    harness.pressKey(window, Qt::Key_F11, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    ASSERT_EQ(harness.messageBoxes().shown().size(), 1);
    // The version text differs between builds, so it is enough that there is one.
    EXPECT_FALSE(harness.messageBoxes().shown().first().request.prompt.isEmpty());
    const int projectsBefore = count(*destination, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTS"));
    harness.answerNextMessageBox(kYes, move::ResourceText(5008));
    harness.click(window, QStringLiteral("cmdNav(1)"));
    EXPECT_FALSE(window.isLoaded());
    // Yes to the question marks the move as failed, although none was started here.
    EXPECT_TRUE(window.move().moveFailed);
    EXPECT_EQ(count(*destination, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTS")), projectsBefore);
}

TEST_F(VlDataTransportWizWindow, TheSampleMovesToPostgresThroughTheSetUpDialogAndBackToANewSqliteFile) {
    const QStringList before = requirementsOfTheProjectFile();
    ASSERT_FALSE(before.isEmpty());
    // Remembered before the first move, after which the project file no longer names this
    // database.
    const QString sourceDatabase = repository::openProject(sample->mainPath()).database->settings().databasePath;

    // To a PostgreSQL schema that holds the project tables, the password in the pgpass file.
    const repository::ConnectionSettings server = repository::testing::TestDatabases::postgresServer();
    // Created by the fixture with the project tables, so the dialog is given the name of an
    // existing schema.
    const std::shared_ptr<Database> postgres = databases.newDatabase(Engine::PostgreSQL);
    // The first leg, SQLite to PostgreSQL, with the fields typed as a user would. The rows it
    // returns are compared with those read at the start.
    const QStringList onPostgres = moveThroughTheSetUpDialog(
        [&](ui::Form& dialog) {
            harness.choose(dialog, QStringLiteral("cboEngine"), QStringLiteral("PostgreSQL"));
            harness.type(dialog, QStringLiteral("txtServer"), server.host);
            harness.type(dialog, QStringLiteral("txtPort"), QString::number(server.port));
            harness.type(dialog, QStringLiteral("txtDatabase"), server.database);
            harness.type(dialog, QStringLiteral("txtSchema"), postgres->settings().schema);
            harness.type(dialog, QStringLiteral("txtUser"), server.user);
            harness.type(dialog, QStringLiteral("txtPassFile"), server.passFile);
        },
        QStringLiteral("PostgreSQL"),
        QStringLiteral("PostgreSQL database \"%1\" on %2:%3, schema \"%4\"")
            .arg(server.database, server.host, QString::number(server.port), postgres->settings().schema),
        QStringLiteral("datatransport-to-postgresql"));
    // Text, tags, versions and order all have to agree, because the query sorts by prefix and tag.
    EXPECT_EQ(onPostgres, before);
    const repository::ProjectFileInfo moved = repository::readProjectFile(sample->mainPath());
    EXPECT_EQ(moved.database.engine, Engine::PostgreSQL);
    EXPECT_EQ(moved.database.schema, postgres->settings().schema);
    // Asked of the source database directly and with the old key, since the project file now leads
    // to PostgreSQL.
    EXPECT_EQ(count(sample->mainDatabase(), QStringLiteral("SELECT COUNT(*) FROM VLPROJECTS WHERE ID = %1").arg(sample->main().project.projectKey)), 0)
        << "the source no longer holds it";
    QFile linkFile(moved.linkFilePath);
    ASSERT_TRUE(linkFile.open(QIODevice::ReadOnly));
    // The link file must hold no password entry, which is why the dialog was given a password
    // file.
    EXPECT_FALSE(linkFile.readAll().contains("PWD"));

    // Back to a new SQLite file, which the dialog creates with the project tables.
    const QString newFile = QDir(destinationFolder.path()).filePath(QStringLiteral("moved back.db"));
    // The second leg fills in the file name alone, so it relies on the dialog opening with SQLite
    // chosen.
    const QStringList backOnSqlite = moveThroughTheSetUpDialog(
        [&](ui::Form& dialog) { harness.type(dialog, QStringLiteral("txtDatabaseFile"), newFile); },
        QStringLiteral("SQLite"), QStringLiteral("SQLite database \"moved back.db\" in %1").arg(destinationFolder.path()), QStringLiteral("datatransport-to-sqlite"));
    EXPECT_EQ(backOnSqlite, before);
    const repository::ProjectFileInfo back = repository::readProjectFile(sample->mainPath());
    EXPECT_EQ(back.database.engine, Engine::SQLite);
    EXPECT_EQ(QFileInfo(back.database.databasePath).absoluteFilePath(), QFileInfo(newFile).absoluteFilePath());
    // The project went to the new file and did not return to the database it started from.
    EXPECT_NE(QFileInfo(back.database.databasePath).absoluteFilePath(), QFileInfo(sourceDatabase).absoluteFilePath());
    // Uses the key the project had while on PostgreSQL, read from the file between the two moves.
    EXPECT_EQ(count(*postgres, QStringLiteral("SELECT COUNT(*) FROM VLPROJECTS WHERE ID = %1").arg(moved.key)), 0);
    // The object model opens it with its logon.
    EXPECT_TRUE(sample->open(QStringLiteral("admin"), QStringLiteral("admin-pw")));
}

// A live session of the folder refuses Next, naming who has which project open in which program;
// the destination stays chosen, and once the session's holder is killed its file stops nobody.
TEST_F(VlDataTransportWizWindow, ARefusalKeepsTheDestinationAndAKilledSessionStopsNobody) {
    frmWizard window(chooser());
    window.move().keyLogFolder = destinationFolder.path();
    window.showModeless();
    harness.click(window, QStringLiteral("cmdNav(3)"));
    harness.services().fileOpen().answer(sample->mainPath());
    harness.click(window, QStringLiteral("Command1"));
    harness.click(window, QStringLiteral("cmdChooseDest"));
    // Kept to compare after the refusal, which must not empty the box.
    const QString destinationShown = harness.find<ui::TextBox>(window, QStringLiteral("txtDestDBType"))->text();
    {
        // A separate process opens the partner project, not the one being moved, so the refusal
        // shows that a session on a neighbouring project counts too.
        repository::testing::SessionHolderProcess holder(QStringLiteral(VL_SESSION_HOLDER_PATH), sample->partnerPath(), 0);
        // Waits for the holder to report its session open; clicking Next earlier could miss it.
        ASSERT_EQ(holder.reply(), QStringLiteral("open 0"));
        harness.answerNextMessageBox(kOk, QStringLiteral("The project is in use by another user or program.\r\n"
                                                         "Other users have the project open.\r\n"
                                                         "ann has Partner.vls open in vl_session_holder.\r\n"
                                                         "Close the project everywhere and try again."));
        harness.click(window, QStringLiteral("cmdNav(3)"));
        EXPECT_EQ(window.currentStep(), 1);
        EXPECT_TRUE(nav(window, frmWizard::kNext)->isEnabled()) << "the destination stays chosen";
        EXPECT_EQ(harness.find<ui::TextBox>(window, QStringLiteral("txtDestDBType"))->text(), destinationShown);
        // Killed rather than closed, so it has no chance to remove its session file.
        holder.kill();
    }
    // Makes sure the file really was left behind; otherwise the Next below would prove nothing
    // about dead sessions.
    ASSERT_EQ(QDir(sample->folder()).entryList({QStringLiteral("*.usr")}, QDir::Files).size(), 1);
    logOnAsAdministrator();
    harness.click(window, QStringLiteral("cmdNav(3)"));
    ASSERT_EQ(window.currentStep(), 2) << window.move().reports.join(u'\n').toStdString();
    harness.answerNextMessageBox(kYes, move::ResourceText(5008));
    harness.click(window, QStringLiteral("cmdNav(1)"));
    EXPECT_FALSE(window.isLoaded());
}

// Cancel answered Yes on each step, and Close after a move a fault stopped: the window goes and
// every database and file is as it was, the source's lock released.
TEST_F(VlDataTransportWizWindow, CancelOnEachStepAndAfterAStoppedMoveLeavesEverythingAsItWas) {
    using testing::dumpOf;
    using testing::fileText;
    // The last case differs from the others: it runs into an error box during the move and then
    // closes without a question.
    enum class Where { Introduction, ProjectFiles, PreMoveReport, AfterAStoppedMove };
    const struct {
        const char* name;
        Where where;
    } cases[] = {{"step 0", Where::Introduction},
                 {"step 1", Where::ProjectFiles},
                 {"step 2", Where::PreMoveReport},
                 {"after a stopped move", Where::AfterAStoppedMove}};
    // Read once before the loop; the cases leave the project file unchanged, so the path holds for
    // each of them.
    const QString sourceLink = repository::readProjectFile(sample->mainPath()).linkFilePath;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken again for each case and before the window exists, so a difference belongs to that
        // case alone.
        const QStringList destinationBefore = dumpOf(*destination);
        const QStringList sourceBefore = dumpOf(sample->mainDatabase());
        const QStringList partnerBefore = dumpOf(sample->partnerDatabase());
        const QString projectFileBefore = fileText(sample->mainPath());
        const QString linkFileBefore = fileText(sourceLink);
        // A new window in each round, so no selection, step or lock is carried over.
        frmWizard window(chooser());
        if (c.where == Where::Introduction) {
            window.showModeless();
        } else if (c.where == Where::ProjectFiles) {
            window.showModeless();
            harness.click(window, QStringLiteral("cmdNav(3)"));
            harness.services().fileOpen().answer(sample->mainPath());
            harness.click(window, QStringLiteral("Command1"));
            harness.click(window, QStringLiteral("cmdChooseDest"));
        } else {
            toPreMoveReport(window);
            // Without a lock held here, the check for its release further down would pass for no
            // reason.
            ASSERT_TRUE(window.move().sourceLock);
        }
        if (c.where == Where::AfterAStoppedMove) {
            repository::DataServiceFaults::current().failUpdate(QStringLiteral("VLDISCUSSIONS"), 1);
            harness.answerNextMessageBox(kOk);
            harness.click(window, QStringLiteral("cmdNav(3)"));
            // Cleared before the checks below, so an early return cannot leave the fault armed.
            repository::DataServiceFaults::current().clear();
            ASSERT_EQ(window.currentStep(), 3);
            ASSERT_FALSE(window.move().moveCompleted);
        } else {
            // The first three cases get the question and answer it with Yes. The stopped move gets
            // no queued answer, as none should be asked for.
            harness.answerNextMessageBox(kYes, move::ResourceText(5008));
        }
        // Counted after the move's error box, so that box is not taken for a question on closing.
        const qsizetype boxes = harness.messageBoxes().shown().size();
        harness.click(window, QStringLiteral("cmdNav(1)"));
        EXPECT_FALSE(window.isLoaded());
        if (c.where == Where::AfterAStoppedMove) {
            EXPECT_EQ(harness.messageBoxes().shown().size(), boxes) << "a stopped move closes without a question";
        }
        // The window has been unloaded but the object is still in scope, so its move can still be
        // asked.
        EXPECT_FALSE(window.move().sourceLock);
        // Whole dumps and file texts are compared, not just counts, so a changed value or a
        // leftover row in a compared database shows up too.
        EXPECT_EQ(dumpOf(*destination), destinationBefore);
        EXPECT_EQ(dumpOf(sample->mainDatabase()), sourceBefore);
        EXPECT_EQ(dumpOf(sample->partnerDatabase()), partnerBefore);
        EXPECT_EQ(fileText(sample->mainPath()), projectFileBefore);
        EXPECT_EQ(fileText(sourceLink), linkFileBefore);
    }
}

// What the stand-ins answer reaches the user: the set-up dialog switched off (5043) and its
// Cancel keep Next off; the schema states and the datastore's type give their warnings.
TEST_F(VlDataTransportWizWindow, TheStandInsAnswersReachTheirMessages) {
    // Uses the default chooser, so the answers below come through the product's set-up dialog.
    frmWizard window;
    window.showModeless();
    harness.click(window, QStringLiteral("cmdNav(3)"));
    harness.services().fileOpen().answer(sample->mainPath());
    harness.click(window, QStringLiteral("Command1"));
    {
        // Holds for this block alone: the scripted failure replaces the dialog here, and after the
        // block the real one appears again.
        repository::ScopedScriptedResults scripted(repository::DatabaseSetupDialog::scriptedResults());
        scripted->script(repository::DatabaseSetupDialog::kSetupFailed);
        harness.answerNextMessageBox(kOk, move::ResourceText(5043));
        harness.click(window, QStringLiteral("cmdChooseDest"));
        EXPECT_FALSE(nav(window, frmWizard::kNext)->isEnabled());
        EXPECT_EQ(lastIcon(harness), ui::msgbox::Exclamation);
    }
    // Cancel in the real dialog shows no message, so no box is queued, and the destination box has
    // to stay empty.
    harness.whenShown(QStringLiteral("frmDatabaseSetup"), [&](ui::Form& dialog) { harness.click(dialog, QStringLiteral("cmdCancel")); });
    harness.click(window, QStringLiteral("cmdChooseDest"));
    EXPECT_FALSE(nav(window, frmWizard::kNext)->isEnabled());
    EXPECT_TRUE(harness.find<ui::TextBox>(window, QStringLiteral("txtDestDBType"))->text().isEmpty());

    // The sample's own database chosen as destination: 5037.
    const QString sourceDatabase = repository::readProjectFile(sample->mainPath()).database.databasePath;
    // The sample's own database file is typed in as the destination, which the wizard must refuse
    // because source and destination would be the same.
    harness.whenShown(QStringLiteral("frmDatabaseSetup"), [&](ui::Form& dialog) {
        harness.type(dialog, QStringLiteral("txtDatabaseFile"), sourceDatabase);
        harness.click(dialog, QStringLiteral("cmdOK"));
    });
    harness.answerNextMessageBox(kOk, move::ResourceText(5037));
    harness.click(window, QStringLiteral("cmdChooseDest"));
    EXPECT_FALSE(nav(window, frmWizard::kNext)->isEnabled());
    EXPECT_EQ(lastIcon(harness), ui::msgbox::Exclamation);

    // Schema states the upgrade service answers, each with its warning and the browse refused.
    const struct {
        int32_t state;
        int32_t text;
    } states[] = {{4, 5041}, {99, 5042}, {3, 5057}};
    // Each round browses for the same file again. State 4, for example, has to bring up text 5041
    // with the file's name in it.
    for (const auto& s : states) {
        SCOPED_TRACE(s.state);
        // Created anew for each round, so one state's script cannot reach the next.
        repository::ScopedScriptedResults scripted(repository::DatabaseUpgrade::scriptedStates());
        scripted->script(s.state);
        harness.services().fileOpen().answer(sample->mainPath());
        harness.answerNextMessageBox(kOk, move::ResourceText(s.text, {QFileInfo(sample->mainPath()).fileName()}));
        harness.click(window, QStringLiteral("Command1"));
        // A refused browse also turns Choose off again, although an earlier browse in this test
        // had turned it on.
        EXPECT_FALSE(harness.find<ui::CommandButton>(window, QStringLiteral("cmdChooseDest"))->isEnabled());
        EXPECT_EQ(lastIcon(harness), ui::msgbox::Exclamation);
    }
    // The wizard is still on step 1 here, so leaving it asks the question once more.
    harness.answerNextMessageBox(kYes, move::ResourceText(5008));
    harness.click(window, QStringLiteral("cmdNav(1)"));
}

}  // namespace
}  // namespace datatransport
