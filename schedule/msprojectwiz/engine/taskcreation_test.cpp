// Tasks made for requirements in the schedule application (its own process) on the sample
// project: appended to an empty schedule, placed below a chosen task at a chosen level, and a
// task whose proxy cannot be made. (The question for a requirement that has a task already is
// asked on the wizard's window: taskquestion_test.cpp.)

#include "clswizardutil.h"
#include "modreqmsprj.h"
#include "scheduleprojecttest.h"
#include "stepoperations.h"

#include <gtest/gtest.h>

namespace {

using namespace msprojectwiz;
using com::LateBound;

class VlMSProjectWizTaskCreation : public enginetesting::ScheduleProjectTest {
protected:
    QString tag(int32_t key) const { return requirement(key).get("Tag", 2).toString(); }
    QString name(int32_t row) const { return schedule.task(row).get("Name").toString(); }
    int32_t level(int32_t row) const { return schedule.task(row).get("OutlineLevel").toLong(); }
    // Plan (1), Draft (2, below Plan), Ship (1).
    void openOutline() {
        schedule.open({{QStringLiteral("Plan"), {}}, {QStringLiteral("Draft"), {}}, {QStringLiteral("Ship"), {}}});
        schedule.task(2).call("OutlineIndent");
        // A fatal check leaves only the function it stands in, and it needs one that returns void,
        // as this helper does.
        ASSERT_EQ(level(2), 2);
    }
    // The level is chosen by the text of its entry, as on the window, and not by a number. The
    // result is the code of the action.
    int32_t addBelow(int32_t row, const QString& choice, const QList<int32_t>& keys) {
        window.setSelectedTaskUid(schedule.task(row).get("UniqueID").toLong());
        window.outlineLevelText = choice;
        window.selectedReqs = keys;
        return modReqMSPrj::ExecuteAddTasksAction(false);
    }
};

TEST_P(VlMSProjectWizTaskCreation, NewScheduleMakesLinkedTasks) {
    schedule.open({});
    const int32_t first = sampleKey(0);
    const int32_t second = sampleKey(1);
    LateBound edited = requirement(second);
    // Carriage return, line feed and tab each become one blank, which gives the two blanks after
    // "one" below. The 300 letters push the name past the 255 characters it is cut to.
    edited.let("Text", QStringLiteral("Line one\r\nline\ttwo ") + QString(300, QLatin1Char('x')));
    // Saved, because the action fetches the requirement itself and would not see a change held in
    // this object alone.
    edited.call("Save");
    window.selectedReqs = {first, second};
    EXPECT_EQ(modReqMSPrj::ExecuteNewScheduleAction(false), 31);
    ASSERT_EQ(rowCount(), 2);
    EXPECT_EQ(name(1), modReqMSPrj::FlattenLineBreaks(tag(first) + QStringLiteral(": ") +
                                                     requirement(first).get("Text").toString()));
    EXPECT_TRUE(name(2).startsWith(tag(second) + QStringLiteral(": Line one  line two x")));
    EXPECT_EQ(name(2).size(), 255);
    for (int32_t row : {1, 2}) {
        const int32_t key = row == 1 ? first : second;
        const std::vector<int32_t> proxies = proxiesOf(key);
        ASSERT_EQ(proxies.size(), 1u) << row;
        EXPECT_EQ(field(row, taskfield::kProxyKey), QString::number(proxies[0]));
        EXPECT_EQ(field(row, taskfield::kProjectKey), QString::number(project.get("Key").toLong()));
        EXPECT_EQ(field(row, taskfield::kProjectPath), window.txtLocation());
        const LateBound proxy = requirement(proxies[0]);
        EXPECT_EQ(proxy.get("Name").toString(), resourceText(9944) + tag(key));
        // The proxy records the unique ID of its task, not the row number, which changes when rows
        // are inserted above.
        EXPECT_EQ(proxy.object("AttrValues").object("Item", QStringLiteral("TaskId"), 4).get("Text").toString(),
                  schedule.task(row).get("UniqueID").toString());
    }
    EXPECT_EQ(level(1), 1);
    // The action must leave the window usable again, with its status display hidden.
    EXPECT_TRUE(window.isEnabled());
    EXPECT_FALSE(window.statusShown);
    EXPECT_TRUE(window.boxes.isEmpty()) << window.boxes.first().text.toStdString();
}

TEST_P(VlMSProjectWizTaskCreation, AddedTasksStandBelowTheChosenTask) {
    struct Case {
        int32_t anchorRow;
        int32_t choice;
        int32_t level;
        int32_t firstNewRow;
    };
    // Below Draft (level 2) one level down; above Plan (level 1) stays 1; the same level as Plan,
    // which has a subtask: the new tasks come between Plan and Draft.
    size_t next = 2;
    // For the first case the arithmetic is 2 + 1 = 3 for the level and 2 + 1 = 3 for the first new
    // row, as Draft stands in row 2.
    for (const Case& c : {Case{2, 9959, 3, 3}, Case{1, 9958, 1, 2}, Case{1, 9960, 1, 2}}) {
        openOutline();
        // Each case takes two sample requirements not used before. One that already had a task
        // would bring up the question box.
        const int32_t first = sampleKey(next++);
        const int32_t second = sampleKey(next++);
        const QString anchorName = name(c.anchorRow);
        EXPECT_EQ(addBelow(c.anchorRow, resourceText(c.choice), {first, second}), 31) << c.choice;
        ASSERT_EQ(rowCount(), 5) << c.choice;
        EXPECT_EQ(name(c.anchorRow), anchorName);
        EXPECT_TRUE(name(c.firstNewRow).startsWith(tag(first) + QLatin1Char(':'))) << c.choice;
        // The second task follows the first and does not push in between it and the anchor, which
        // shows that the anchor moved on.
        EXPECT_TRUE(name(c.firstNewRow + 1).startsWith(tag(second) + QLatin1Char(':'))) << c.choice;
        EXPECT_EQ(level(c.firstNewRow), c.level) << c.choice;
        EXPECT_EQ(level(c.firstNewRow + 1), c.level) << c.choice;
    }
}

// Two refusals that must leave schedule and repository untouched: the chosen task was deleted
// after it was picked (30), and the schedule belongs to another project (32).
TEST_P(VlMSProjectWizTaskCreation, AnchorGoneOrOtherProjectCreatesNothing) {
    openOutline();
    // The unique ID is noted before the task is deleted, so the action looks for a task that no
    // longer exists.
    window.setSelectedTaskUid(schedule.task(3).get("UniqueID").toLong());
    schedule.task(3).call("Delete");
    window.selectedReqs = {sampleKey(2)};
    EXPECT_EQ(modReqMSPrj::ExecuteAddTasksAction(false), 30);
    EXPECT_EQ(rowCount(), 2);
    EXPECT_TRUE(proxiesOf(sampleKey(2)).empty());

    schedule.task(1).call("SetField", taskfield::kProjectPath, QStringLiteral("/elsewhere/Other.vls"));
    // Both trace actions have the same signature and must refuse a foreign schedule with the same
    // message, so one loop covers them.
    for (auto action : {&modReqMSPrj::ExecuteCreateTraceAction, &modReqMSPrj::ExecuteRemoveTraceAction}) {
        window.boxes.clear();
        EXPECT_EQ(action(), 32);
        ASSERT_EQ(window.boxes.size(), 1);
        EXPECT_EQ(window.boxes[0].text, resourceText(8002));
    }
    EXPECT_EQ(addBelow(1, resourceText(9960), {sampleKey(2)}), 32);
    EXPECT_EQ(rowCount(), 2);
}

TEST_P(VlMSProjectWizTaskCreation, TaskWithoutProxyIsRemoved) {
    schedule.open({{QStringLiteral("Plan"), {}}});
    clsWizardUtil util;
    LateBound anchor = schedule.task(1);
    // This call succeeds. It moves the anchor to the new row 2 and makes the helper read the proxy
    // names, which it then keeps.
    util.AddReqToMSProject(requirement(sampleKey(1)), anchor, 1);
    ASSERT_EQ(rowCount(), 2);
    const QString before = anchor.get("Name").toString();
    // A proxy of the name the requirement's would take, made elsewhere after the action read the
    // proxies' names: the name is refused.
    const int32_t key = sampleKey(0);
    // A separate, temporary helper makes the proxy, so the names kept in util do not include it
    // and the clash shows up when the proxy is created.
    ASSERT_FALSE(clsWizardUtil().CreateProxyReq(project, QStringLiteral("Task for ") + tag(key)).isNothing());
    util.AddReqToMSProject(requirement(key), anchor, 1);
    // Row 3 was added and deleted again, and the anchor went back to row 2, so a further task
    // would be placed correctly.
    EXPECT_EQ(rowCount(), 2);
    EXPECT_EQ(anchor.get("Name").toString(), before);
    EXPECT_EQ(window.boxes.size(), 1);
}

// Another task for a requirement that has one gets a proxy of the next free number.
TEST_P(VlMSProjectWizTaskCreation, AnotherTaskGetsTheNextFreeProxyName) {
    schedule.open({});
    clsWizardUtil util;
    const int32_t key = sampleKey(0);
    const QString base = QStringLiteral("Task for ") + tag(key);
    // One helper serves all three rounds, so each round also depends on the names it reserved in
    // the rounds before.
    for (const QString& expected : {base, base + QStringLiteral(" (2)"), base + QStringLiteral(" (3)")}) {
        LateBound none;
        util.AddReqToMSProject(requirement(key), none, 1);
        // With an empty anchor the task is appended, so the last row is the one just made.
        const int32_t proxy = field(rowCount(), taskfield::kProxyKey).toInt();
        ASSERT_GT(proxy, 0) << expected.toStdString();
        EXPECT_EQ(requirement(proxy).get("Name").toString(), expected);
    }
    EXPECT_EQ(rowCount(), 3);
    // AddReqToMSProject does not ask about existing tasks; that is left to the loops calling it.
    // Hence three proxies and no box.
    EXPECT_EQ(proxiesOf(key).size(), 3u);
    EXPECT_TRUE(window.boxes.isEmpty()) << window.boxes.first().text.toStdString();
}

TEST_P(VlMSProjectWizTaskCreation, GoneRequirementStopsAddingBelowATask) {
    openOutline();
    // The key is taken before the deletion and still stands in the selection, as when someone else
    // deletes the requirement while the wizard is open.
    const int32_t gone = sampleKey(4);
    requirement(gone).call("Delete");
    // The message takes its label from this row, since the requirement can no longer be asked for
    // its tag: "Gone: text" is cut at the colon to "Gone".
    window.traceRows().addRowData(1, QStringLiteral("R0"), QStringLiteral("Gone: text"), 0, 0, 0);
    window.selectedRows = {0};
    // The missing requirement comes first in the selection, so the second, which exists, is not
    // reached and the three rows remain.
    EXPECT_EQ(addBelow(1, resourceText(9960), {gone, sampleKey(2)}), 0);
    EXPECT_EQ(rowCount(), 3);
    ASSERT_EQ(window.boxes.size(), 1);
    EXPECT_EQ(window.boxes[0].text, resourceText(8098) + QStringLiteral(" Gone ") + resourceText(8099));
}

// The whole suite runs against both engines, as creating and refusing proxies goes through the
// repository.
INSTANTIATE_TEST_SUITE_P(, VlMSProjectWizTaskCreation,
                         ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL),
                         enginetesting::engineName);

}  // namespace
