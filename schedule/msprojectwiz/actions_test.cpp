// Each action of the wizard to its finish step, as a user would, offscreen: the scheduling tool
// and the desktop client in their own processes, the sample project on SQLite and PostgreSQL.
// The saved schedule is read by the planner's import stylesheet; the desktop client is asked to
// refresh.

#include "wizardfixture.h"
#include "wizardrun.h"

#include "wizardstate.h"

#include "office/project/testing/plannerimport.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/listbox.h"
#include "ui/listview.h"
#include "ui/msgboxstyle.h"
#include "ui/optionbutton.h"
#include "ui/textbox.h"
#include "ui/treeview.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace msprojectwiz {
namespace {

// A second click this long after the double-click time is a click of its own.
constexpr int kPastDoubleClickMs = 100;

// Adds to the shared wizard run the views that the tests compare: the tasks in the saved file, the
// tasks live in the tool, and the calls the desktop client received. Both task lists use the same
// "name:number" form, so one can be checked directly against the other.
class VlMSProjectWizActions : public wizardtesting::WizardRun {
public:
    // The saved schedule as the planner reads it: "name:depth" per task, in the file's order.
    QStringList savedTasks() {
        const testing_env::PlannerTasks read = testing_env::plannerImport(schedulePath);
        // A failed import is reported without ending the test, so the outline is still returned
        // and the caller's own checks run as well.
        EXPECT_EQ(read.error, QString());
        return read.outline;
    }
    // The tool's tasks as "name:level" in row order.
    QStringList toolTasks() {
        QStringList tasks;
        const com::LateBound all = schedule->app.object("ActiveProject").object("Tasks");
        // Items count from 1, so the loop includes Count itself; an empty schedule gives an empty
        // list.
        for (int32_t row = 1; row <= all.get("Count").toLong(); ++row) {
            const com::LateBound task = all.object("Item", row);
            tasks.append(task.get("Name").toString() + u':' + task.get("OutlineLevel").toString());
        }
        return tasks;
    }
    // A click on a requirement row of the tree, as a user's.
    void clickTreeRow(const QString& text) {
        auto* tree = harness.find<ui::TreeView>(*window, QStringLiteral("lReqlist"));
        // The first node with exactly this text gets the click; a later node with the same text is
        // not reached.
        for (const ui::TreeNode& node : tree->nodes()) {
            if (node.text() != text)
                continue;
            // The rectangle is in viewport coordinates, so the click goes to the viewport, 20
            // pixels in from the row's left edge and halfway down. A row under a collapsed parent
            // has no rectangle to hit, so the parent is expanded beforehand.
            const QRect r = tree->visualRect(node.modelIndex());
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.left() + 20, r.center().y()));
            return;
        }
        ADD_FAILURE() << "no tree row " << text.toStdString();
    }
    // Searches the whole record of calls, so it tells that a refresh was asked for at some point,
    // not how often.
    bool desktopAskedToRefresh() { return desktopControl.get("Calls").toString().contains(QStringLiteral("RefreshRequirements")); }
};

// The shortest way through the wizard: one requirement chosen and then Finish, after which the
// same single task must be found in the tool and in the saved file.
TEST_P(VlMSProjectWizActions, NewScheduleGetsTasksForTheChosenRequirements) {
    // An empty schedule: only the requirement view is offered.
    start({});
    toActionStep();
    EXPECT_FALSE(harness.find<ui::OptionButton>(*window, QStringLiteral("optSelAction(0)"))->isEnabled());
    EXPECT_FALSE(harness.find<ui::OptionButton>(*window, QStringLiteral("optSelAction(3)"))->isEnabled());
    toTraceList();
    const int row = traceRowOf(QStringLiteral("FEAT1:"));
    // A row that is not found comes back as -1, so the test stops here instead of choosing a row
    // that does not exist.
    ASSERT_GT(row, 0);
    harness.chooseRows(*window, QStringLiteral("lTrace"), {row});
    // Option 0 has to be preselected, since the test goes on to the next step without clicking an
    // option.
    ASSERT_TRUE(harness.find<ui::OptionButton>(*window, QStringLiteral("optSelectAction(0)"))->value());
    next();
    ASSERT_EQ(window->currentStep(), 6) << takeBoxes().join(u'\n').toStdString();
    EXPECT_EQ(int32_t(wizardState().action), 1);  // an empty schedule gets its first tasks
    // The file name does not carry the engine, so the picture is taken in one of the two runs
    // only.
    if (GetParam() == repository::Engine::SQLite)
        wizardtesting::picture(*window, QStringLiteral("msprojectwiz-step6-new-schedule.png"));
    next();  // Finish
    ASSERT_EQ(window->currentStep(), 9) << takeBoxes().join(u'\n').toStdString();
    EXPECT_TRUE(desktopAskedToRefresh());
    // The wizard's steps and the refresh have been checked by now; without the stylesheets only
    // the checks on the saved file are left out.
    if (!testing_env::plannerImportAvailable())
        GTEST_SKIP() << "xsltproc or the planner's stylesheets (planner-data) are not installed";
    // The new task under its requirement's tag, at the top level.
    const QStringList tasks = savedTasks();
    ASSERT_EQ(tasks.size(), 1) << tasks.join(u'\n').toStdString();
    // Only the tag in front and the depth at the end are fixed; the text between them is left
    // open.
    EXPECT_TRUE(tasks[0].startsWith(u"FEAT1: ") && tasks[0].endsWith(u":1")) << tasks[0].toStdString();
    EXPECT_EQ(tasks, toolTasks());
}

// A save that fails must not strand the user: one message appears, then the finish step with a
// usable window, and the new task is still in the tool.
TEST_P(VlMSProjectWizActions, FinishAfterAFailingSaveReachesTheFinishStep) {
    start({});
    toActionStep();
    toTraceList();
    const int row = traceRowOf(QStringLiteral("FEAT1:"));
    ASSERT_GT(row, 0);
    harness.chooseRows(*window, QStringLiteral("lTrace"), {row});
    next();
    ASSERT_EQ(window->currentStep(), 6) << takeBoxes().join(u'\n').toStdString();
    // The fault is set just before Finish and cleared right after it, so the earlier steps and the
    // later reads of the tool's tasks do not meet it.
    schedule->control.call("Fault", QStringLiteral("Application"), QStringLiteral("FileSave"), int32_t(1004), int32_t(-1));
    // The answer is arranged before the click that brings up the box, because next() has not
    // returned while the box waits.
    harness.answerNextMessageBox(ui::msgbox::AnswerOK);
    next();  // Finish
    schedule->control.call("ClearFaults");
    // The whole list is compared, so a second message about the same failure would fail the test
    // too.
    EXPECT_EQ(takeBoxes(), QStringList{QStringLiteral("The schedule has not been saved.")});
    ASSERT_EQ(window->currentStep(), 9);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(navEnabled(2));
    // Button 3 is the one that reads Next or Finish; while it is off, the action cannot be started
    // again from this step.
    EXPECT_FALSE(navEnabled(3));
    EXPECT_TRUE(navEnabled(4));
    // The action ran once: one task, left unsaved in the tool.
    const QStringList tasks = toolTasks();
    ASSERT_EQ(tasks.size(), 1) << tasks.join(u'\n').toStdString();
    EXPECT_TRUE(tasks[0].startsWith(u"FEAT1: ")) << tasks[0].toStdString();
    EXPECT_FALSE(schedule->app.object("ActiveProject").get("Saved").toBool());
}

// The task selected in the tool decides where the new one goes. With Design and Build in rows 1
// and 2 and row 1 selected, the order must become Design, FEAT2, Build, all at level 1.
TEST_P(VlMSProjectWizActions, AddTasksBelowTheSelectedTask) {
    start({{QStringLiteral("Design"), QString()}, {QStringLiteral("Build"), QString()}});
    toActionStep();
    toTraceList();
    if (GetParam() == repository::Engine::SQLite)
        wizardtesting::picture(*window, QStringLiteral("msprojectwiz-step4-requirement-view.png"));
    const int row = traceRowOf(QStringLiteral("FEAT2:"));
    ASSERT_GT(row, 0);
    harness.chooseRows(*window, QStringLiteral("lTrace"), {row});
    next();
    ASSERT_EQ(window->currentStep(), 6) << takeBoxes().join(u'\n').toStdString();
    // The same choice of a requirement row gives action 2 here, where an empty schedule gives 1,
    // because there are tasks to place the new one against.
    EXPECT_EQ(int32_t(wizardState().action), 2);
    // The selection is changed in the tool first and cmdRefresh then makes the wizard read it; in
    // the opposite order the wizard would still hold the earlier selection.
    schedule->control.call("Select", QStringLiteral("1"));
    click(QStringLiteral("cmdRefresh"));
    EXPECT_EQ(window->selectedTaskUid(), 1);
    if (GetParam() == repository::Engine::SQLite)
        wizardtesting::picture(*window, QStringLiteral("msprojectwiz-step6-add-tasks.png"));
    next();  // Finish
    ASSERT_EQ(window->currentStep(), 9) << takeBoxes().join(u'\n').toStdString();
    EXPECT_TRUE(desktopAskedToRefresh());
    if (!testing_env::plannerImportAvailable())
        GTEST_SKIP() << "xsltproc or the planner's stylesheets (planner-data) are not installed";
    // The new task right below the chosen one, at its level.
    const QStringList tasks = savedTasks();
    ASSERT_EQ(tasks.size(), 3) << tasks.join(u'\n').toStdString();
    EXPECT_EQ(tasks[0], QStringLiteral("Design:1"));
    EXPECT_TRUE(tasks[1].startsWith(u"FEAT2: ") && tasks[1].endsWith(u":1")) << tasks[1].toStdString();
    EXPECT_EQ(tasks[2], QStringLiteral("Build:1"));
    EXPECT_EQ(tasks, toolTasks());
}

// The task step: a blank first row of the tool's selection skips only itself; the outline chooser
// is rebuilt when it drops down, the level above only with subtasks, and takes no typing.
TEST_P(VlMSProjectWizActions, TaskStepSelectionAndTheOutlineChooser) {
    start({{QString(), QString()}, {QStringLiteral("Design"), QString()}, {QStringLiteral("Build"), QString()}});
    // Build moves one level in and becomes a subtask of Design, so that the case "1,2,3" has a
    // subtask in its selection and the other two have none.
    schedule->task(3).call("OutlineIndent");
    toActionStep();
    toTraceList();
    const int row = traceRowOf(QStringLiteral("FEAT2:"));
    ASSERT_GT(row, 0);
    harness.chooseRows(*window, QStringLiteral("lTrace"), {row});
    next();
    ASSERT_EQ(window->currentStep(), 6) << takeBoxes().join(u'\n').toStdString();
    auto* chooser = harness.find<ui::ComboBox>(*window, QStringLiteral("cmbOutlineLevel"));
    auto* tasks = harness.find<ui::ListBox>(*window, QStringLiteral("lTaskList"));
    const QString same = QStringLiteral("At the level of the selected task");
    const QString below = QStringLiteral("One level below the selected task");
    const QString above = QStringLiteral("One level above the selected task");
    // `rows` is the selection made in the tool, `listed` the tasks the wizard must show and
    // `entries` the chooser's content. Row 1 is blank, so "1,2" lists Design alone; "1,2,3" adds
    // Build and with it the entry for the level above. The last case goes back to two entries, so
    // one left over from the case before would be noticed.
    const struct {
        const char* rows;
        QStringList listed;
        QStringList entries;
    } cases[] = {
        {"1,2", {QStringLiteral("Design")}, {same, below}},
        {"1,2,3", {QStringLiteral("Design"), QStringLiteral("Build")}, {same, below, above}},
        {"2", {QStringLiteral("Design")}, {same, below}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        schedule->control.call("Select", QString::fromLatin1(c.rows));
        click(QStringLiteral("cmdRefresh"));
        QStringList listed;
        for (int i = 0; i < tasks->listCount(); ++i)
            listed.append(tasks->list(i));
        EXPECT_EQ(listed, c.listed);
        // A blank row selected beside a real one must not block Next.
        EXPECT_TRUE(navEnabled(3));
        // The second entry is chosen before the list drops down. Without that, the text would read
        // `same` already, and the last check in the loop could not show that the rebuild returns
        // the choice to the first entry.
        chooser->setListIndex(1);
        chooser->showPopup();
        QStringList entries;
        for (int i = 0; i < chooser->listCount(); ++i)
            entries.append(chooser->list(i));
        chooser->hidePopup();
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(chooser->text(), same);
    }
    // The last case leaves row 2 selected, so the chosen task must be Design. Its id is read from
    // the tool because it need not equal the row number.
    EXPECT_EQ(window->selectedTaskUid(), schedule->task(2).get("UniqueID").toLong());
    chooser->setFocus();
    // Adding and deleting are both tried: a field that refuses letters could still lose its last
    // character to Backspace.
    QTest::keyClicks(chooser->lineEdit(), QStringLiteral("typed"));
    QTest::keyClick(chooser->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(chooser->text(), same);
    EXPECT_TRUE(takeBoxes().isEmpty());
}

// The trace list in the task view: without a focus row nothing is enabled or chosen, Next reads
// Next and the jump is off; a task count that cannot be read leaves option 1 enabled.
TEST_P(VlMSProjectWizActions, TraceListWithoutAFocusRowOrATaskCount) {
    start({{QStringLiteral("Design"), QString()}, {QStringLiteral("Build"), QString()}});
    toActionStep();
    click(QStringLiteral("optSelAction(3)"));
    next();
    ASSERT_EQ(window->currentStep(), 6);
    // Despite the helper's name no action ends here: in the task view the wizard goes on from the
    // task step to the trace list, step 4.
    finishOnTasks(QStringLiteral("1"));
    ASSERT_EQ(window->currentStep(), 4) << takeBoxes().join(u'\n').toStdString();
    const int task = traceRowOf(QStringLiteral("Design"));
    ASSERT_GT(task, 0);
    const auto option = [this](int i) { return harness.find<ui::OptionButton>(*window, QStringLiteral("optSelectAction(%1)").arg(i)); };
    const auto jump = [this] { return harness.find<ui::CommandButton>(*window, QStringLiteral("cmdJump")); };
    harness.chooseRows(*window, QStringLiteral("lTrace"), {task});
    // Option 1 and the jump must be on at this point, so that the checks after the row is lost
    // show a change and not a state that was there from the start.
    ASSERT_TRUE(option(1)->isEnabled() && option(1)->value());
    ASSERT_TRUE(jump()->isEnabled());
    const QString shown = harness.find<ui::TextBox>(*window, QStringLiteral("lblListText"))->text();

    // The list changed under the refresh: its click row is gone.
    auto* list = harness.find<ui::ListView>(*window, QStringLiteral("lTrace"));
    for (const int row : list->selectedRows())
        list->setSelected(row, false);
    // The remembered row is set past the end of the list. No click can land on such a row, so the
    // handler is called directly.
    wizardState().selectedTraceRow = list->itemCount() + 1;
    window->lTrace_Click();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(option(i)->isEnabled()) << i;
        EXPECT_FALSE(option(i)->value()) << i;
    }
    EXPECT_EQ(navText(3), QStringLiteral("&Next >"));
    EXPECT_FALSE(jump()->isEnabled());
    // Losing the row does not empty the text box; it keeps the text of the row shown last.
    EXPECT_EQ(harness.find<ui::TextBox>(*window, QStringLiteral("lblListText"))->text(), shown);

    // The fault has to be in place while the row is chosen, as the options are set by that choice.
    // It is cleared before the checks, which read the wizard's controls only.
    schedule->control.call("Fault", QStringLiteral("Tasks"), QStringLiteral("Count"), int32_t(5), int32_t(-1));
    harness.chooseRows(*window, QStringLiteral("lTrace"), {task});
    schedule->control.call("ClearFaults");
    EXPECT_TRUE(option(1)->isEnabled());
    EXPECT_TRUE(option(1)->value());
    EXPECT_TRUE(takeBoxes().isEmpty());
}

// The text box below the list: the chosen row's text, or a note when several rows are chosen.
TEST_P(VlMSProjectWizActions, TheRowTextOrANoteForSeveralRows) {
    start({});
    toActionStep();
    toTraceList();
    const int first = traceRowOf(QStringLiteral("FEAT1:"));
    const int second = traceRowOf(QStringLiteral("FEAT2:"));
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    // Looks up the text box at each call, so every check sees the text after the latest choice.
    const auto shown = [&] { return harness.find<ui::TextBox>(*window, QStringLiteral("lblListText"))->text(); };
    harness.chooseRows(*window, QStringLiteral("lTrace"), {second});
    EXPECT_EQ(shown(), harness.find<ui::ListView>(*window, QStringLiteral("lTrace"))->itemText(second));
    harness.chooseRows(*window, QStringLiteral("lTrace"), {first, second});
    EXPECT_EQ(shown(), QStringLiteral("Several rows are selected."));
    // A plain click on one of the chosen rows chooses it alone (no label editing starts).
    auto* list = harness.find<ui::ListView>(*window, QStringLiteral("lTrace"));
    // Without the pause this click could be joined with the one before it into a double-click. The
    // wait follows the interval in force: 400 ms would give 500 ms in all.
    QTest::qWait(QApplication::doubleClickInterval() + kPastDoubleClickMs);
    harness.chooseRows(*window, QStringLiteral("lTrace"), {first});
    // The single choice may take effect only after the click has returned, so the text is waited
    // for and not read at once.
    EXPECT_TRUE(harness.waitFor([&] { return shown() == list->itemText(first); })) << shown().toStdString();
    // The right text alone would not prove that the other row was dropped, so the selection itself
    // is compared.
    EXPECT_EQ(list->selectedRows(), std::vector<int>{first});
    EXPECT_EQ(takeBoxes(), QStringList());
}

// Guards the layout against cut-off texts by comparing the width an option asks for with the width
// it has. An option that asks for 200 pixels passes at a width of 200 and fails at 199.
TEST_P(VlMSProjectWizActions, TheActionOptionsShowTheirWholeTexts) {
    start({});
    toActionStep();
    toTraceList();
    for (int i = 0; i < 3; ++i) {
        auto* option = harness.find<ui::OptionButton>(*window, QStringLiteral("optSelectAction(%1)").arg(i));
        // Ends the test when the option is missing, before the pointer is used below.
        ASSERT_NE(option, nullptr);
        EXPECT_LE(option->sizeHint().width(), option->width()) << option->text().toStdString();
    }
}

// Links a requirement with a task that already exists, then finds that link in the trace list and
// removes it. The removal works on what the first round created, so the two halves cannot be
// swapped.
TEST_P(VlMSProjectWizActions, TracesCreatedAndRemovedFromTheRequirementView) {
    start({{QStringLiteral("Design"), QString()}, {QStringLiteral("Build"), QString()}});
    toActionStep();
    toTraceList();
    const int row = traceRowOf(QStringLiteral("FEAT3:"));
    ASSERT_GT(row, 0);
    harness.chooseRows(*window, QStringLiteral("lTrace"), {row});
    // Option 1 links to an existing task. It has to be clicked, since going on without a click
    // leads to a new task, as the tests above do.
    click(QStringLiteral("optSelectAction(1)"));
    next();
    ASSERT_EQ(window->currentStep(), 6) << takeBoxes().join(u'\n').toStdString();
    EXPECT_EQ(int32_t(wizardState().action), 4);
    // Nothing further is asked for a link from this view, so the task step is already the last one
    // and the next click runs the action.
    EXPECT_TRUE(window->finishMode());
    schedule->control.call("Select", QStringLiteral("2"));
    click(QStringLiteral("cmdRefresh"));
    next();  // Finish
    ASSERT_EQ(window->currentStep(), 9) << takeBoxes().join(u'\n').toStdString();
    // Task 2 is Build, the row selected above; an empty field would mean that the link left no
    // mark on the task.
    EXPECT_FALSE(schedule->task(2).call("GetField", 63).toString().isEmpty());

    // The link shows under the requirement; removing it is a Finish on the trace step.
    click(QStringLiteral("cmdAnotherAction"));
    ASSERT_EQ(window->currentStep(), 2);
    // The new round goes through the action step again to reach the trace list, which must now
    // show the link as a row of its own.
    toTraceList();
    const int link = traceRowOf(QStringLiteral("Build"));
    // The link's row has to lie below its requirement. This also stops the test when no such row
    // exists, as -1 is never greater.
    ASSERT_GT(link, traceRowOf(QStringLiteral("FEAT3:")));
    harness.chooseRows(*window, QStringLiteral("lTrace"), {link});
    // Either sign of a finishing step is accepted: the window's own state or the button's text,
    // message 9964.
    EXPECT_TRUE(window->finishMode() || navText(3) == wizardtesting::text(9964));
    EXPECT_TRUE(harness.find<ui::OptionButton>(*window, QStringLiteral("optSelectAction(2)"))->value());
    next();  // Finish
    ASSERT_EQ(window->currentStep(), 9) << takeBoxes().join(u'\n').toStdString();
    click(QStringLiteral("cmdAnotherAction"));
    toTraceList();
    // With the link removed, no row of the list names the task any more, and the search answers
    // -1.
    EXPECT_EQ(traceRowOf(QStringLiteral("Build")), -1);
}

// "Show Schedule" on the task step brings the scheduling tool to the front.
TEST_P(VlMSProjectWizActions, ShowScheduleBringsTheToolForward) {
    start({{QStringLiteral("Design"), QString()}});
    toActionStep();
    click(QStringLiteral("optSelAction(3)"));
    next();
    ASSERT_EQ(window->currentStep(), 6) << takeBoxes().join(u'\n').toStdString();
    auto* show = harness.find<QWidget>(*window, QStringLiteral("Command1"));
    // isHidden asks about the button alone, while isVisible would also depend on whether its
    // parents are shown.
    ASSERT_FALSE(show->isHidden());
    ASSERT_TRUE(show->isEnabled());
    // Earlier steps may have made calls of their own; emptying the record ties what is found below
    // to this one click.
    schedule->control.call("ClearCalls");
    click(QStringLiteral("Command1"));
    const QString calls = schedule->control.get("Calls").toString();
    EXPECT_TRUE(calls.contains(QStringLiteral("AppExecute"))) << calls.toStdString();
    EXPECT_TRUE(calls.contains(QStringLiteral("AppRestore"))) << calls.toStdString();
    EXPECT_TRUE(takeBoxes().isEmpty());
    // Showing the tool is no step of the wizard: the task step stays open and no message appears.
    EXPECT_EQ(window->currentStep(), 6);
}

// From the task view the order is turned round: the task is chosen first (step 6), then come the
// trace list (4), the requirement type (3) and the requirement tree (5), where Finish runs the
// action. The second round removes the link again.
TEST_P(VlMSProjectWizActions, TracesCreatedAndRemovedFromTheTaskView) {
    start({{QStringLiteral("Design"), QString()}, {QStringLiteral("Build"), QString()}});
    toActionStep();
    click(QStringLiteral("optSelAction(3)"));
    next();
    ASSERT_EQ(window->currentStep(), 6);
    schedule->control.call("Select", QStringLiteral("1"));
    click(QStringLiteral("cmdRefresh"));
    // Next must be on before it is clicked; otherwise the failure would show up only as a wrong
    // step number further on.
    ASSERT_TRUE(navEnabled(3));
    next();
    ASSERT_EQ(window->currentStep(), 4) << takeBoxes().join(u'\n').toStdString();
    if (GetParam() == repository::Engine::SQLite)
        wizardtesting::picture(*window, QStringLiteral("msprojectwiz-step4-task-view.png"));
    const int task = traceRowOf(QStringLiteral("Design"));
    ASSERT_GT(task, 0);
    harness.chooseRows(*window, QStringLiteral("lTrace"), {task});
    EXPECT_TRUE(harness.find<ui::OptionButton>(*window, QStringLiteral("optSelectAction(1)"))->value());
    // The jump selects the row's task in the tool.
    schedule->control.call("ClearCalls");
    click(QStringLiteral("cmdJump"));
    EXPECT_TRUE(schedule->control.get("Calls").toString().contains(QStringLiteral("SelectRow")));
    next();
    ASSERT_EQ(window->currentStep(), 3) << takeBoxes().join(u'\n').toStdString();
    harness.choose(*window, QStringLiteral("listReqtype"), QStringLiteral("FEAT: Feature"));
    next();
    ASSERT_EQ(window->currentStep(), 5) << takeBoxes().join(u'\n').toStdString();
    ASSERT_TRUE(window->finishMode());
    // Finish without a requirement: 8080 and the step stays.
    harness.answerNextMessageBox(ui::msgbox::AnswerOK);
    next();
    EXPECT_EQ(takeBoxes(), QStringList{wizardtesting::text(8080)});
    ASSERT_EQ(window->currentStep(), 5);
    harness.expand(*window, QStringLiteral("lReqlist"), QStringLiteral("Feature"));
    const QStringList rows = harness.children(*window, QStringLiteral("lReqlist"), QStringLiteral("Feature"));
    // rows.first() is used for the click and again for the tag, so at least one requirement is
    // needed.
    ASSERT_FALSE(rows.isEmpty());
    if (GetParam() == repository::Engine::SQLite)
        wizardtesting::picture(*window, QStringLiteral("msprojectwiz-step5-requirements.png"));
    clickTreeRow(rows.first());
    next();  // Finish
    ASSERT_EQ(window->currentStep(), 9) << takeBoxes().join(u'\n').toStdString();
    EXPECT_FALSE(schedule->task(1).call("GetField", 63).toString().isEmpty());

    // The requirement shows under the task; removing the link.
    click(QStringLiteral("cmdAnotherAction"));
    click(QStringLiteral("optSelAction(3)"));
    next();
    schedule->control.call("Select", QStringLiteral("1"));
    click(QStringLiteral("cmdRefresh"));
    next();
    ASSERT_EQ(window->currentStep(), 4) << takeBoxes().join(u'\n').toStdString();
    // The text up to the first colon is the tag: a row "FEAT1: Login" is looked for as "FEAT1".
    const int linked = traceRowOf(rows.first().section(u':', 0, 0));
    // The requirement has to stand below the task here, the reverse of the requirement view, where
    // the task stands below.
    ASSERT_GT(linked, traceRowOf(QStringLiteral("Design")));
    harness.chooseRows(*window, QStringLiteral("lTrace"), {linked});
    EXPECT_TRUE(harness.find<ui::OptionButton>(*window, QStringLiteral("optSelectAction(2)"))->value());
    next();  // Finish
    ASSERT_EQ(window->currentStep(), 9) << takeBoxes().join(u'\n').toStdString();
}

// A proxy named after a requirement's task can outlive that requirement's link (a second
// requirement traces to it): a new task for the requirement takes the next free name.
TEST_P(VlMSProjectWizActions, ANewTaskTakesANameNoProxyOfTheProjectHolds) {
    start({});
    toActionStep();
    toTraceList();
    harness.chooseRows(*window, QStringLiteral("lTrace"), {traceRowOf(QStringLiteral("FEAT1:"))});
    next();
    ASSERT_EQ(window->currentStep(), 6) << takeBoxes().join(u'\n').toStdString();
    next();  // Finish: the task for FEAT1
    ASSERT_EQ(window->currentStep(), 9) << takeBoxes().join(u'\n').toStdString();
    // Kept to show later that the first task still has the same proxy after FEAT1's link is gone.
    const QString firstProxy = schedule->task(1).call("GetField", 63).toString();

    // FEAT2 is linked with that task too, then FEAT1's link is removed.
    click(QStringLiteral("cmdAnotherAction"));
    toTraceList();
    harness.chooseRows(*window, QStringLiteral("lTrace"), {traceRowOf(QStringLiteral("FEAT2:"))});
    click(QStringLiteral("optSelectAction(1)"));
    next();
    ASSERT_EQ(window->currentStep(), 6) << takeBoxes().join(u'\n').toStdString();
    // Row 1 is the task made for FEAT1, so both requirements now trace to the same proxy.
    finishOnTasks(QStringLiteral("1"));
    ASSERT_EQ(window->currentStep(), 9) << takeBoxes().join(u'\n').toStdString();
    click(QStringLiteral("cmdAnotherAction"));
    toTraceList();
    // The link is the row right below FEAT1 and is reached by position: the task's name starts
    // with "FEAT1:" as well, so a search by that text would stop at the requirement.
    harness.chooseRows(*window, QStringLiteral("lTrace"), {traceRowOf(QStringLiteral("FEAT1:")) + 1});
    // Option 2 comes up for a link row, which confirms that the row below was the link and not the
    // next requirement.
    ASSERT_TRUE(harness.find<ui::OptionButton>(*window, QStringLiteral("optSelectAction(2)"))->value());
    next();  // Finish
    ASSERT_EQ(window->currentStep(), 9) << takeBoxes().join(u'\n').toStdString();
    // The link from FEAT2 has kept the proxy, so its name is still taken when the next task is
    // made.
    ASSERT_EQ(schedule->task(1).call("GetField", 63).toString(), firstProxy);

    // A task for FEAT1 again, below the first.
    click(QStringLiteral("cmdAnotherAction"));
    toTraceList();
    harness.chooseRows(*window, QStringLiteral("lTrace"), {traceRowOf(QStringLiteral("FEAT1:"))});
    next();
    ASSERT_EQ(window->currentStep(), 6) << takeBoxes().join(u'\n').toStdString();
    // Row 1 is selected once more, which puts the new task in row 2, where the checks below look
    // for it.
    finishOnTasks(QStringLiteral("1"));
    ASSERT_EQ(window->currentStep(), 9) << takeBoxes().join(u'\n').toStdString();
    EXPECT_EQ(takeBoxes(), QStringList());
    ASSERT_EQ(toolTasks().size(), 2) << toolTasks().join(u'\n').toStdString();
    const com::LateBound proxy = wizardState().project.object("GetRequirement", schedule->task(2).call("GetField", 63), 1, 2, 0);
    ASSERT_FALSE(proxy.isNothing());
    // The tag is read from the project, so the expected name follows its actual form. With the tag
    // "FEAT1" the first proxy holds "Task for FEAT1" and the new one must be "Task for FEAT1 (2)".
    const QString tag = wizardState().project.object("GetRequirement", QStringLiteral("FEAT1"), 2, 2, 0).get("Tag", 2).toString();
    EXPECT_EQ(proxy.get("Name").toString(), QStringLiteral("Task for ") + tag + QStringLiteral(" (2)"));
}

// Each test of the suite runs once per engine; engineName supplies the ending that tells the two
// runs apart.
INSTANTIATE_TEST_SUITE_P(Engines, VlMSProjectWizActions, ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL),
                         wizardtesting::engineName);

}  // namespace
}  // namespace msprojectwiz
