// The wizard window on the offscreen platform with the sample project, the tracker stand-in
// with its out-of-box schema and the real console setup tool, both engines: the steps per
// setup type, the logon checks, the status report, the out-of-box and custom setups, a modify
// and a remove executed and read back through SetupStorage, and closing.
#include "actionexecuter.h"
#include "adminfixture_test.h"
#include "assocgrid.h"
#include "frmlogin.h"
#include "frmwizard.h"
#include "plexorsetupinfo.h"
#include "sampleassociation_test.h"
#include "testclock_test.h"
#include "wizardmodule.h"

#include "storedsetups_testing.h"

#include "dovrel/testing/screenshotpath.h"
#include "dovrel/trackerschema.h"
#include "ui/commandbutton.h"
#include "ui/flexgrid.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/optionbutton.h"
#include "ui/testing/gridinput.h"
#include "ui/textbox.h"
#include "win/codepage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace setupwizard {
namespace {

using dovrel::testing::TrackerFixture;
using repository::Engine;
using Steps = std::vector<Step>;
using Stored = plexorlinkstorage::testing::StoredEntry;
using G = AssocGrid;
namespace input = ui::testing;

// The harness addresses an element of a control array as name(index); 1, 2 and 3 are NavBack,
// NavNext and NavCancel.
const QString kBack = QStringLiteral("cmdNav(1)");
const QString kNext = QStringLiteral("cmdNav(2)");
const QString kCancel = QStringLiteral("cmdNav(3)");
// Message box answers, numbered like the Windows results IDYES and IDNO.
constexpr int kYes = 6;
constexpr int kNo = 7;

// Runs each test against the engine given as the parameter. A test makes its window as a local, so
// the window is gone before the fixture members it refers to.
class WizardWindow : public testing::AdminFixture {
protected:
    // One user name and password open both sides: the repository's "admin" in the tracker too.
    void SetUp() override {
        AdminFixture::SetUp();
        tracker.emplace(GetParam());
        // The wizard has one password box for both systems, so the tracker needs an account that
        // matches the repository's. The tracker must have been emplaced before its store can be
        // used.
        dovrel::trackerschema::addUser(tracker->store(), QStringLiteral("admin"), TrackerFixture::kPassword, true);
        useAdminProject();
    }
    void TearDown() override {
        // admin belongs to the base fixture, so it is shut down before the base's own teardown
        // runs.
        admin.shutDown();
        AdminFixture::TearDown();
    }
    // The window keeps references to admin, info, login and clock, so it must not outlive the
    // fixture. It is loaded here but not yet shown; runModal does that.
    std::unique_ptr<FrmWizard> makeWindow() {
        auto window = std::make_unique<FrmWizard>(admin, info, login, clock);
        window->load();
        return window;
    }
    // Reads through a tracker logon as bob, apart from the wizard's admin, so the result shows
    // what was really stored and not what the window holds.
    std::vector<Stored> stored() const { return plexorlinkstorage::testing::storedEntries(tracker->logon(QStringLiteral("bob"))); }
    // A file that cannot be opened gives an empty string, the same as an empty file, so a caller
    // for whom that matters checks for it first.
    static QString fileText(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? win::fromAnsi(file.readAll()) : QString();
    }
    // The sample's Defect association stored before the wizard runs; its database id.
    int32_t storeAssociation() {
        // Does by hand what the wizard's logon would do, since no window exists yet: admin gets
        // the open project, the password and a tracker session before the tool is run.
        project = sample.open();
        admin.setVeltraProject(project);
        admin.setDVPWD(TrackerFixture::kPassword);
        admin.setDovrelOleSession(tracker->logon(QStringLiteral("admin")));
        auto action = testing::defectAssociation(admin);
        action->setActionType(DVIAction::Create);
        const QString log = folder.filePath(QStringLiteral("before.log"));
        // An EXPECT, because GoogleTest's ASSERT macros cannot be used in a function that returns
        // a value. On failure the tool's log is printed.
        EXPECT_TRUE(executeAction(*action, log, admin).exitedWithZero) << fileText(log).toStdString();
        // The project is closed and the fixture's reference dropped before a test opens its
        // window.
        com::callMethod(*project, u"CloseProject");
        project = nullptr;
        // Takes the first entry, so the store must be empty beforehand for the id to be the new
        // one's. With nothing stored, at() throws.
        return stored().at(0).dbId;
    }
    // Step 0 with the prefilled user name and the password, then the URL step.
    void logOn(ui::Form& shown) {
        // Ends on step 2. The second Next leaves the URL step, so the helper relies on a schema
        // for which that step is shown.
        harness.type(shown, QStringLiteral("txtPWD"), TrackerFixture::kPassword);
        harness.click(shown, kNext);
        harness.click(shown, kNext);
    }
    // From step 0 to the step after the setup type's.
    void chooseSetup(ui::Form& shown, SetupType type) {
        logOn(shown);
        // The option buttons are indexed by the value of SetupType, so the enum and the control
        // array must keep the same order.
        harness.click(shown, QStringLiteral("optSetupType(%1)").arg(static_cast<int>(type)));
        harness.click(shown, kNext);
    }
    static QString textOf(ui::Form& form, const QString& name) { return form.control<ui::TextBox>(name)->text(); }
    static ui::CommandButton& button(ui::Form& form, int index) { return *form.control<ui::CommandButton>(QStringLiteral("cmdNav"), index); }
    static ui::FlexGrid& grid(ui::Form& form) { return *form.control<ui::FlexGrid>(QStringLiteral("fgAssocs")); }
    // The step's frame stands below the heading band and is the only one enabled.
    static void expectShown(FrmWizard& window, Step step) {
        EXPECT_EQ(window.currentStep(), step);
        const int shown = static_cast<int>(step);
        for (int i = 0; i <= static_cast<int>(Step::Results); ++i) {
            // Frames that are not shown are moved sideways rather than judged by visibility: a
            // left edge of 0 marks the current one.
            const auto* frame = window.control<ui::Frame>(QStringLiteral("fraStep"), i);
            EXPECT_EQ(frame->isEnabled(), i == shown) << i;
            EXPECT_EQ(ui::Control::left(frame) == 0, i == shown) << i;
        }
        // Each step has its own thousand of text numbers: ChooseSetup, step 2, gives 1000 * 2 +
        // 1000 = 3000 for the heading and 3001 for the line below it.
        EXPECT_EQ(window.control<ui::Label>(QStringLiteral("lblStep"))->caption(), text(1000 * shown + 1000));
        EXPECT_EQ(window.control<ui::Label>(QStringLiteral("lblStepInfo"))->caption(), text(1000 * shown + 1001));
    }
    // Runs step 6 and answers its results box.
    // Each line is appended: no text of the box is ever replaced, and only the new lines are added.
    QString execute(ui::Form& shown) {
        // Entering step 6 only starts the timer; nothing runs until the test clock fires. The box
        // must still be empty here, or the character count below would not add up.
        EXPECT_EQ(clock.intervals.back(), 100);
        EXPECT_EQ(textOf(shown, QStringLiteral("txtResults")), QString());
        const QPlainTextEdit* box = shown.control<ui::TextBox>(QStringLiteral("txtResults"))->plainTextEdit();
        int replaced = 0;
        qsizetype added = 0;
        // contentsChange reports how many characters each edit removed and added. Setting the
        // whole text anew would remove the old text and so be counted as a replacement.
        const QMetaObject::Connection counting = QObject::connect(
            box->document(), &QTextDocument::contentsChange, [&](int, int charsRemoved, int charsAdded) {
                replaced += charsRemoved > 0 ? 1 : 0;
                added += charsAdded;
            });
        // Runs all of step 6 before it returns, so the results can be read straight afterwards.
        clock.fire();
        // The lambda holds references to locals of this function, so it has to be disconnected
        // before they go.
        QObject::disconnect(counting);
        EXPECT_TRUE(button(shown, 2).isEnabled());
        EXPECT_EQ(replaced, 0);
        // If "ab" is followed by a second line "cd", 2 and then 3 characters are added, the line
        // break included: 5 in all, the size of the final text. Anything written twice would make
        // the sum larger.
        EXPECT_EQ(added, box->toPlainText().size());
        return textOf(shown, QStringLiteral("txtResults"));
    }
    void screenshot(ui::Form& shown, int step) {
        // The file name carries the step but not the engine, so just one engine's run writes it.
        if (GetParam() == Engine::SQLite) {
            EXPECT_TRUE(ui::testing::Harness::screenshot(
                shown, dovrel::testing::screenshotPath(QStringLiteral("setupwizard-step%1.png").arg(step))));
        }
    }

    // These are shared by all windows of a test. What info holds, such as the chosen setup type,
    // carries over from one window to the next unless the test resets it.
    FrmLogin login;
    PlexorSetupInfo info;
    testing::TestClock clock;
};

// Walks each setup type's path forward, one step back and forward again, then leaves without
// executing anything. One window is made per case.
TEST_P(WizardWindow, NextAndBackFollowTheStepFlowPerSetupType) {
    // The out-of-box schema carries the newer integration package: the URL step is shown.
    const struct {
        const char* name;
        SetupType chosen;
        Steps forward;  // the steps Next leads through
        // The step that Back reaches from the last entry of forward.
        Step backTarget;
    } cases[] = {
        {"integration status", SetupType::IntegrationStatus, {Step::Welcome, Step::WebUrls, Step::ChooseSetup, Step::IntegrationStatus},
         Step::ChooseSetup},
        {"custom", SetupType::Custom, {Step::Welcome, Step::WebUrls, Step::ChooseSetup, Step::ConfigureAssociations, Step::Review},
         Step::ConfigureAssociations},
        {"out-of-box", SetupType::OutOfBox, {Step::Welcome, Step::WebUrls, Step::ChooseSetup, Step::Review}, Step::ChooseSetup},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigned in place, so that the next case does not start with the previous one's setup
        // type.
        info = PlexorSetupInfo();
        const auto window = makeWindow();
        harness.runModal(*window, [&](ui::Form& shown) {
            expectShown(*window, Step::Welcome);
            EXPECT_FALSE(button(shown, 1).isEnabled());
            harness.type(shown, QStringLiteral("txtPWD"), TrackerFixture::kPassword);
            // Starts at 1 because the first entry is the step already shown: four entries mean
            // three clicks on Next. The option is clicked just before the Next that leaves
            // ChooseSetup.
            for (size_t i = 1; i < c.forward.size(); ++i) {
                if (c.forward[i - 1] == Step::ChooseSetup)
                    harness.click(shown, QStringLiteral("optSetupType(%1)").arg(static_cast<int>(c.chosen)));
                harness.click(shown, kNext);
                expectShown(*window, c.forward[i]);
            }
            harness.click(shown, kBack);
            expectShown(*window, c.backTarget);
            if (c.backTarget == Step::ChooseSetup) {
                // Step 2 selects the out-of-box setup again where it fits; the status is chosen anew.
                EXPECT_EQ(info.setupType(), c.chosen);
                // Option 0 is selected again although info still holds the type chosen before.
                // Without the click below, Next would follow option 0 and the integration status
                // case would end on the wrong step.
                EXPECT_TRUE(shown.control<ui::OptionButton>(QStringLiteral("optSetupType"), 0)->value());
                harness.click(shown, QStringLiteral("optSetupType(%1)").arg(static_cast<int>(c.chosen)));
            }
            harness.click(shown, kNext);
            const Step last = c.forward.back();
            expectShown(*window, last);
            if (c.chosen == SetupType::OutOfBox) {
                // The two out-of-box creates are to be executed; Cancel asks.
                EXPECT_EQ(button(shown, 2).caption(), text(104));
                EXPECT_EQ(textOf(shown, QStringLiteral("txtCommands")).count(text(12042)), 2);
                // The answer is queued before the click, because the click does not return until
                // the question has been answered. The expected text is given along with it.
                harness.answerNextMessageBox(kYes, text(11014));
                harness.click(shown, kCancel);
                return;
            }
            // Nothing to execute and only the empty new-association row: Next closes, no question.
            EXPECT_EQ(button(shown, 2).caption(), text(105));
            // Cancel is hidden where Next itself closes the window. The caption tells the two uses
            // of Next apart: text 104 when there are actions to execute, text 105 when it closes.
            EXPECT_FALSE(button(shown, 3).isVisible());
            if (last == Step::Review) {
                EXPECT_EQ(textOf(shown, QStringLiteral("txtCommands")), text(11018));
            }
            harness.click(shown, kNext);
        });
        EXPECT_FALSE(window->isVisible());
        // Holds for the out-of-box case too, since it was cancelled on the review step, before its
        // creates ran.
        EXPECT_TRUE(stored().empty());
        // Logging off and on to the admin project again gives the next case a fresh start.
        admin.shutDown();
        ASSERT_TRUE(admin.kaLogon(folder.filePath(QStringLiteral("Sample.adm"))));
    }
}

// The two path cases stand on either side of the limit: 150 characters pass and 151 are refused,
// with the length put into the message.
TEST_P(WizardWindow, TheWelcomeStepChecksThePathLengthAndBothLogons) {
    const QString adminFile = folder.filePath(QStringLiteral("Sample.adm"));
    const struct {
        const char* name;
        int pathLength;  // of the repository project path, reached through a link; 0: the sample's own
        bool secured;
        QString password;
        QStringList messages;  // none: the URL step follows
    } cases[] = {
        {"a path of 150 characters", 150, false, TrackerFixture::kPassword, {}},
        {"a path of 151 characters", 151, false, TrackerFixture::kPassword, {text(11024).replace(QStringLiteral("%1"), QStringLiteral("151"))}},
        {"the tracker refuses the password", 0, false, QStringLiteral("wrong"), {text(10013), text(11009)}},
        {"the repository refuses the password", 0, true, QStringLiteral("wrong"), {text(10011), text(11010)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString path = sample.mainPath();
        if (c.pathLength) {
            // Beside the sample project, whose file names its database link by a relative path.
            path = QFileInfo(sample.mainPath()).absoluteDir().filePath(QStringLiteral("p"));
            // Pads the name to the exact length, the 4 being the size of ".vls". With a start of
            // 40 characters, 150 - 40 - 4 = 106 letters are added. If the folder's path is already
            // too long, no letters are added and the size check below stops the test.
            path += QString(c.pathLength - path.size() - 4, u'x') + QStringLiteral(".vls");
            ASSERT_EQ(path.size(), c.pathLength);
            ASSERT_TRUE(QFile::link(sample.mainPath(), path));
        }
        // Nothing in the loop undoes this, so a case added after a secured one would run on the
        // secured project as well.
        if (c.secured)
            sample.secureMainProject();
        dovrel::admin::AdminProject::write(adminFile, {kAdminName, path, TrackerFixture::kDatabase, TrackerFixture::kSet, {}});
        ASSERT_TRUE(admin.kaLogon(adminFile));
        // Cleared for each case, so that the count after the window closes covers this case alone.
        harness.messageBoxes().clear();
        const auto window = makeWindow();
        harness.runModal(*window, [&](ui::Form& shown) {
            EXPECT_EQ(textOf(shown, QStringLiteral("txtVLProj")), path);
            EXPECT_EQ(textOf(shown, QStringLiteral("txtKAProj")), adminFile);
            EXPECT_EQ(textOf(shown, QStringLiteral("txtDVDB")), TrackerFixture::kDatabase);
            EXPECT_EQ(textOf(shown, QStringLiteral("txtUID")), QStringLiteral("admin"));
            harness.type(shown, QStringLiteral("txtPWD"), c.password);
            // Typing is enough to hand the password to admin for both systems; Next has not been
            // clicked yet.
            EXPECT_EQ(admin.dvPWD(), c.password);
            EXPECT_EQ(admin.ylPWD(), c.password);
            for (const QString& message : c.messages)
                harness.answerNextMessageBox(1, message);
            // A refused logon gives two messages and opens the logon dialog, whereas a path that
            // is too long gives one message and no dialog. The handler is set before the click
            // that brings the dialog up.
            if (c.messages.size() > 1)  // the logon's dialog, cancelled
                harness.whenShown(QStringLiteral("frmLogin"), [&](ui::Form& dialog) { harness.click(dialog, QStringLiteral("cmdCancel")); });
            harness.click(shown, kNext);
            EXPECT_EQ(window->currentStep(), c.messages.isEmpty() ? Step::WebUrls : Step::Welcome);
            // After a refusal Next has to be usable again, so that the user can correct the entry
            // and retry.
            EXPECT_TRUE(button(shown, 2).isEnabled());
            harness.click(shown, kCancel);
        });
        // Also shows that Cancel asked nothing on these early steps, since a question would be one
        // box more.
        EXPECT_EQ(harness.messageBoxes().shown().size(), c.messages.size());
        for (const auto& box : harness.messageBoxes().shown())
            EXPECT_FALSE(box.request.prompt.contains(TrackerFixture::kPassword));
        admin.shutDown();
    }
}

TEST_P(WizardWindow, TheStatusReportIsShownAndWrittenToItsLogFile) {
    storeAssociation();
    const auto window = makeWindow();
    harness.runModal(*window, [&](ui::Form& shown) {
        chooseSetup(shown, SetupType::IntegrationStatus);
        expectShown(*window, Step::IntegrationStatus);
        const QString report = textOf(shown, QStringLiteral("txtConfigStatus"));
        const QStringList lines = report.split(QStringLiteral("\r\n"));
        ASSERT_GE(lines.size(), 10);
        EXPECT_EQ(lines[0], text(11004));
        // The path starts with the admin project's name in the project's folder and ends in a
        // fixed suffix; the part between is left open.
        EXPECT_TRUE(lines[1].startsWith(folder.filePath(QStringLiteral("Sample.")))) << lines[1].toStdString();
        EXPECT_TRUE(lines[1].endsWith(QStringLiteral(".dvisetup.log")));
        EXPECT_EQ(lines.mid(2, 6), (QStringList{text(11003), text(11040), u'\t' + text(11042), text(11041), u'\t' + text(11042), text(11003)}));
        // The stored association's problem texts: the heading, then "no problems" indented.
        EXPECT_TRUE(lines[8].startsWith(text(11050))) << lines[8].toStdString();
        EXPECT_EQ(lines[9], u'\t' + text(11051));
        // The file holds the report as a single quoted field, so the report's own line breaks lie
        // inside the quotes and one more follows the closing quote.
        EXPECT_EQ(fileText(lines[1]), u'"' + report + QStringLiteral("\"\r\n"));
        EXPECT_FALSE(report.contains(TrackerFixture::kPassword));
        screenshot(shown, 3);
        // Associations are in the grid: closing asks.
        harness.answerNextMessageBox(kYes, text(11014));
        harness.click(shown, kNext);
    });
    EXPECT_FALSE(window->isVisible());
    // The report only reads: the association stored beforehand is still the one entry.
    EXPECT_EQ(stored().size(), 1u);
}

TEST_P(WizardWindow, TheOutOfBoxSetupReplacesTheStoredAssociation) {
    const int32_t old = storeAssociation();
    const auto window = makeWindow();
    harness.runModal(*window, [&](ui::Form& shown) {
        chooseSetup(shown, SetupType::OutOfBox);
        expectShown(*window, Step::Review);
        const QString review = textOf(shown, QStringLiteral("txtCommands"));
        // The stored association is to be removed once and the two out-of-box ones created, so the
        // review carries one remove text and two create texts.
        EXPECT_EQ(review.count(text(12043)), 1) << review.toStdString();
        EXPECT_EQ(review.count(text(12042)), 2);
        screenshot(shown, 5);
        harness.click(shown, kNext);
        const QString results = execute(shown);
        EXPECT_TRUE(results.contains(text(12101)));
        harness.click(shown, kNext);
    });
    // Two entries, neither with the old id, show that the stored association was removed and not
    // changed in place.
    const std::vector<Stored> entries = stored();
    ASSERT_EQ(entries.size(), 2u);
    for (const Stored& entry : entries)
        EXPECT_NE(entry.dbId, old);
}

TEST_P(WizardWindow, ACustomSetupMadeInTheGridRunsTheToolAndShowsItsLog) {
    const auto window = makeWindow();
    harness.runModal(*window, [&](ui::Form& shown) {
        screenshot(shown, 0);
        harness.type(shown, QStringLiteral("txtPWD"), TrackerFixture::kPassword);
        harness.click(shown, kNext);
        harness.type(shown, QStringLiteral("txtUrl(0)"), QStringLiteral("http://portal.example/"));
        harness.type(shown, QStringLiteral("txtUrl(1)"), QStringLiteral("http://web.example/DVWeb/login"));
        screenshot(shown, 1);
        harness.click(shown, kNext);
        screenshot(shown, 2);
        harness.click(shown, QStringLiteral("optSetupType(1)"));
        harness.click(shown, kNext);
        expectShown(*window, Step::ConfigureAssociations);
        // The empty row made into the Defect association, cell by cell.
        ui::FlexGrid& cells = grid(shown);
        // Two heading rows and the empty row, which makes row 2 the first that holds an
        // association.
        ASSERT_EQ(cells.rows(), 3);
        harness.click(shown, QStringLiteral("chkExpert"));
        // The order matters: the modify action stands last, and Next is expected to stay off
        // through the first five entries and to come on with the sixth.
        for (const auto& [col, entry] : {std::pair(G::ReqTypeCol, "FEAT"), std::pair(G::AttrCol, "Defect"), std::pair(G::EntityDefCol, "Defect"),
                                         std::pair(G::ReqListCol, "Requirements_List"), std::pair(G::BackRefCol, "Defects_List"),
                                         std::pair(G::DVActionCol, "Modify")}) {
            input::chooseInCell(cells, 2, col, QString::fromLatin1(entry));
            // Next waits until the new row is sound.
            EXPECT_EQ(button(shown, 2).isEnabled(), col == G::DVActionCol) << entry;
        }
        EXPECT_TRUE(button(shown, 2).isEnabled());
        // Each value of the edited row is shown whole: its text and the cell's margins fit the column.
        const int margins = 2 * (cells.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &cells) + 1);
        // The text's margins are the style's focus margin plus one pixel, on both sides: a style
        // margin of 2 gives 2 * (2 + 1) = 6 pixels on top of the text's width.
        for (int col = G::StatusCol; col <= G::DVHelpContextCol; ++col)
            EXPECT_LE(cells.fontMetrics().horizontalAdvance(cells.textMatrix(2, col)) + margins, cells.columnWidth(col)) << col;
        // A help file whose name holds quotes and a letter outside ASCII: the tool's record of
        // the setup brings it back whole.
        const QString helpFile = QStringLiteral("/opt/hilfe/\"DVI\" \u00DCbersicht.hlp");
        // The file dialog's answer has to be waiting before the cell's button is clicked.
        harness.services().fileOpen().answer(helpFile);
        input::clickCellButton(cells, 2, G::HelpFileCol);
        // The grid scrolled to the cell: once laid out, its headings scrolled with it, each over its column.
        QCoreApplication::processEvents();
        // The headings are drawn by a table view of their own inside the grid, so their scrolling
        // has to be kept in step with the cells'.
        const auto* headings = cells.findChild<QTableView*>();
        ASSERT_NE(headings, nullptr);
        // Without any scrolling the positions compared below would agree by themselves and prove
        // nothing.
        EXPECT_GT(cells.horizontalScrollBar()->value(), 0);
        for (int col = G::StatusCol; col <= G::DVHelpContextCol; ++col)
            EXPECT_EQ(headings->columnViewportPosition(col), cells.columnViewportPosition(col)) << col;
        screenshot(shown, 4);
        harness.click(shown, kNext);
        expectShown(*window, Step::Review);
        const QString review = textOf(shown, QStringLiteral("txtCommands"));
        EXPECT_EQ(review, PlexorSetupInfo::reviewAction(*window->assocGrid().action(2)));
        EXPECT_EQ(button(shown, 2).caption(), text(104));
        EXPECT_TRUE(button(shown, 3).isVisible());
        harness.click(shown, kNext);
        expectShown(*window, Step::Results);
        EXPECT_FALSE(button(shown, 1).isVisible());
        EXPECT_FALSE(button(shown, 3).isVisible());
        // Until the run is over the bar offers no way off the step: Back and Cancel are hidden and
        // Next is disabled.
        EXPECT_FALSE(button(shown, 2).isEnabled());
        const QString results = execute(shown);

        const QStringList lines = results.split(QStringLiteral("\r\n"));
        // Seven lines come before the tool's log and two after it, so nine is the least that the
        // indexes below can work with.
        ASSERT_GE(lines.size(), 9);
        const QString logFile = lines[1];
        EXPECT_EQ(lines[0], text(11004));
        EXPECT_EQ(lines[2], text(11003));
        EXPECT_EQ(lines.mid(3, 2).join(QStringLiteral("\r\n")), review);
        EXPECT_EQ(lines.mid(5, 2), (QStringList{text(11003), text(12100)}));
        EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{text(11003), text(12101)}));
        // Every field of the tool's log file is a line of the results.
        const QString log = fileText(logFile);
        // An unreadable log would come back empty, and the password check further down would then
        // pass without having looked at anything.
        ASSERT_FALSE(log.isEmpty());
        // From 12 lines, 12 - 9 = 3 belong to the log: those at index 7, 8 and 9.
        const QStringList logLines = lines.mid(7, lines.size() - 9);
        EXPECT_FALSE(logLines.isEmpty());
        // The log file doubles quotes inside a field while the results box shows them single. They
        // are doubled again here, so that "DVI" is looked for as ""DVI"".
        for (const QString& line : logLines)
            EXPECT_TRUE(log.contains(QString(line).replace(u'"', QStringLiteral("\"\"")))) << line.toStdString();
        EXPECT_TRUE(logLines.contains(QStringLiteral("Help file: ") + helpFile)) << results.toStdString();
        for (const QString& shownText : {results, review, log})
            EXPECT_FALSE(shownText.contains(TrackerFixture::kPassword));
        EXPECT_EQ(button(shown, 2).caption(), text(105));
        screenshot(shown, 6);
        // Help shows the step's topic and leaves Next enabled.
        harness.pressKey(shown, Qt::Key_F1);
        EXPECT_EQ(harness.services().help().topics(), QStringList{helpTopic(Step::Results)});
        EXPECT_TRUE(button(shown, 2).isEnabled());
        harness.click(shown, kNext);  // no question on step 6
    });
    EXPECT_FALSE(window->isVisible());
    const std::vector<Stored> entries = stored();
    ASSERT_EQ(entries.size(), 1u);
    // The window has closed but still exists, so its grid can be asked for the requirement type
    // that the stored entry must name.
    EXPECT_EQ(entries[0].typeGuid, com::getProperty(*window->assocGrid().action(2)->ylReqType(), u"GUID").toString());
    // The address typed on step 1 ended in DVWeb/login; it is kept without that last part and in
    // lower case.
    EXPECT_EQ(admin.getDVWebURL(), QStringLiteral("http://web.example/dvweb"));
}

// A modify is carried out as a create followed by a remove of the old association. The first case
// makes the create fail and checks that the old one survives; the second checks a plain remove.
TEST_P(WizardWindow, AStoredAssociationModifiedOrRemoved) {
    const struct {
        const char* name;
        std::function<void(FrmWizard&, ui::FlexGrid&)> edit;
        // Whether the association stored beforehand is still there after the run.
        bool kept;
    } cases[] = {
        // The tool refuses a create with a modify action the record type lacks.
        {"a modify whose create the tool refuses",
         [](FrmWizard& window, ui::FlexGrid& cells) {
             input::typeIntoCell(cells, 2, G::DialogTitleCol, QStringLiteral("Bugs"));
             // Set on the action itself, past the grid's cell, to get a name the record type does
             // not have as far as the tool.
             window.assocGrid().action(2)->setDVAction(QStringLiteral("NoSuchAction"));
         },
         true},
        {"a remove", [](FrmWizard&, ui::FlexGrid& cells) { input::chooseInCell(cells, 2, G::ActionCol, actionTypeText(DVIAction::Remove)); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored anew for each case, which works because the previous case left the store empty.
        const int32_t dbId = storeAssociation();
        const auto window = makeWindow();
        harness.runModal(*window, [&](ui::Form& shown) {
            chooseSetup(shown, SetupType::Custom);
            ASSERT_EQ(window->assocGrid().rows(), 4);  // headings, the stored row, the empty row
            EXPECT_EQ(window->assocGrid().action(2)->dbId(), dbId);
            harness.click(shown, QStringLiteral("chkExpert"));
            c.edit(*window, grid(shown));
            harness.click(shown, kNext);
            harness.click(shown, kNext);
            const QString results = execute(shown);
            // The closing text is written even when an action has failed, so it marks the end of
            // the run and not its success.
            EXPECT_TRUE(results.contains(text(12101)));
            // The modify's remove is left out after its create failed.
            EXPECT_EQ(results.count(text(12043)), c.kept ? 0 : 1) << results.toStdString();
            harness.click(shown, kNext);
        });
        const std::vector<Stored> entries = stored();
        ASSERT_EQ(entries.size(), c.kept ? 1u : 0u);
        for (const Stored& entry : entries) {
            // The same id as before shows that the entry was left alone and not created again.
            EXPECT_EQ(entry.dbId, dbId);
            // A remove needs no more than the id of the stored entry. Its outcome is not looked at
            // here; the check for an empty store after the loop does that.
            DVIAction remove(admin);
            remove.setActionType(DVIAction::Remove);
            remove.setDBID(entry.dbId);
            executeAction(remove, folder.filePath(QStringLiteral("cleanup.log")), admin);
        }
        ASSERT_TRUE(stored().empty());
        admin.shutDown();
        ASSERT_TRUE(admin.kaLogon(folder.filePath(QStringLiteral("Sample.adm"))));
    }
}

TEST_P(WizardWindow, ClosingAsksOnlyWithAssociationsAndOutsideTheResults) {
    storeAssociation();
    const auto window = makeWindow();
    harness.runModal(*window, [&](ui::Form& shown) {
        // An association is stored, but none has been loaded into the grid at step 0, so there is
        // nothing to ask about.
        harness.click(shown, kCancel);  // step 0: no question
    });
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(harness.messageBoxes().shown().size(), 0);

    // Closing did not destroy the window, so the same one is shown again, still on step 0, where
    // it was cancelled.
    harness.runModal(*window, [&](ui::Form& shown) {
        chooseSetup(shown, SetupType::Custom);
        ASSERT_EQ(window->assocGrid().rows(), 4);
        harness.answerNextMessageBox(kNo, text(11014));
        harness.click(shown, kCancel);
        // Answering No keeps the window open, and the buttons have to work again for the second
        // Cancel.
        EXPECT_TRUE(shown.isVisible());
        EXPECT_TRUE(button(shown, 3).isEnabled());
        EXPECT_TRUE(button(shown, 2).isEnabled());
        harness.answerNextMessageBox(kYes, text(11014));
        harness.click(shown, kCancel);
    });
    EXPECT_FALSE(window->isVisible());
    // The Windows message box flags for Yes and No buttons (4) and the question icon (32).
    EXPECT_EQ(harness.messageBoxes().last().request.style, 4 + 32);
}

TEST_P(WizardWindow, ClosingDuringTheExecutionWaitsForTheRunningActionThenCloses) {
    const auto window = makeWindow();
    harness.runModal(*window, [&](ui::Form& shown) {
        chooseSetup(shown, SetupType::OutOfBox);
        harness.click(shown, kNext);
        // The step is reached but its run has not begun, as the clock has not fired. The close is
        // therefore posted ahead of the run and not made at once.
        ASSERT_EQ(window->currentStep(), Step::Results);
        // The close box is clicked while the first of the two creates runs.
        QMetaObject::invokeMethod(&shown, [&] { shown.close(); }, Qt::QueuedConnection);
        // The posted close is delivered when events are processed during the run. It must not
        // break off the create in progress, and the window closes once that one is done.
        clock.fire();
    });
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->isExecuting());
    // One of the two creates was stored: the first ran to its end and the second was never
    // started.
    EXPECT_EQ(stored().size(), 1u);
    // On step 6 closing asks nothing, even in the middle of a run.
    EXPECT_EQ(harness.messageBoxes().shown().size(), 0);
}

// Runs every test once per engine. The prefix is left empty, so a test's name ends in the engine's
// label and has nothing put before it.
INSTANTIATE_TEST_SUITE_P(, WizardWindow, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace setupwizard
