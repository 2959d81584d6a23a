// The engine's trace actions on the wizard's own window, with the scheduling tool in its own
// process and the sample project: traces created from the requirement view (tasks selected in
// the tool), removed from both views, and the tasks of the selected trace rows.

#include "clswizardutil.h"
#include "stepoperations.h"
#include "traces.h"
#include "windowprojecttest.h"

#include "ui/listview.h"
#include "ui/msgboxstyle.h"

#include <gtest/gtest.h>

namespace {

using namespace msprojectwiz;
using com::LateBound;

// The second of the two tool versions under which the selected rows must give the same tasks.
constexpr int32_t kItemVersion = 8;

// Each test starts with three unlinked tasks open in the tool: Plan, Draft and Ship in rows 1, 2
// and 3. The tests link them to sample requirements first and then check both sides, the proxies
// and traces in the repository and the link fields of the task.
class VlMSProjectWizTraceActions : public wizardtesting::WindowScheduleTest {
protected:
    void SetUp() override {
        WindowScheduleTest::SetUp();
        schedule.open({{QStringLiteral("Plan"), {}}, {QStringLiteral("Draft"), {}}, {QStringLiteral("Ship"), {}}});
    }
    void select(const QString& rows) { schedule.control.call("Select", rows); }
    int32_t uid(int32_t row) const { return schedule.task(row).get("UniqueID").toLong(); }
    void selectTraceRows(const std::vector<int>& positions) {
        // The cases expect the given positions to be the whole selection, so the selection of the
        // case before must go first.
        window.selectTraceRow(-1);
        for (const int position : positions)
            harness.find<ui::ListView>(window, QStringLiteral("lTrace"))->setSelected(position, true);
    }
    // The requirement view's rows: the root, the requirement, its task row for the proxy; the
    // task row clicked.
    void requirementViewRows(int32_t requirementKey, int32_t proxyKey) {
        requirementRows({requirementKey});
        TraceRowTable& rows = window.traceRows();
        // The requirement is row 1, so its child lands in row 2, the row shown as clicked below.
        // Data holds a leading 2 and the proxy's key: proxy 57 gives "2|57".
        rows.record(rows.addChildItem(1, QStringLiteral("Task"))).Data = QStringLiteral("2|%1").arg(proxyKey);
        showTraceRows(2);
    }
    // Traces count in both directions, so the result does not depend on which end of the trace the
    // proxy is.
    int32_t tracesOf(int32_t proxyKey) const {
        const LateBound proxy = requirement(proxyKey);
        return proxy.object("TracesFrom").get("Count").toLong() + proxy.object("TracesTo").get("Count").toLong();
    }
};

TEST_P(VlMSProjectWizTraceActions, RequirementViewLinksTheSelectedTasks) {
    const int32_t first = sampleKey(0);
    const int32_t second = sampleKey(1);
    ASSERT_EQ(linkFromRequirementView(first, QStringLiteral("2")), 31);
    const std::vector<int32_t> drafted = proxiesOf(first);
    ASSERT_EQ(drafted.size(), 1u);
    EXPECT_EQ(requirement(drafted[0]).get("Name").toString(), QStringLiteral("Draft"));

    // Three selected, one linked already: two new proxies named after their tasks.
    EXPECT_EQ(linkFromRequirementView(second, QStringLiteral("1,2,3")), 31);
    const std::vector<int32_t> proxies = proxiesOf(second);
    ASSERT_EQ(proxies.size(), 3u);
    QStringList names;
    for (int32_t key : proxies)
        names.append(requirement(key).get("Name").toString());
    // Sorted, because the order in which the proxies come back is not part of the check.
    names.sort();
    EXPECT_EQ(names, QStringList({QStringLiteral("Draft"), QStringLiteral("Plan"), QStringLiteral("Ship")}));
    // A linked task holds three fields that belong together: the proxy's key, the project's key
    // and the project's path. The tests for unlinking expect all three to be empty again.
    for (int32_t row : {1, 2, 3}) {
        EXPECT_NE(field(row, taskfield::kProxyKey), QString()) << row;
        EXPECT_EQ(field(row, taskfield::kProjectKey), QString::number(project.get("Key").toLong())) << row;
        EXPECT_EQ(field(row, taskfield::kProjectPath), window.txtLocation()) << row;
    }
    // Draft still has the proxy of the first link: the second requirement got a trace to that
    // proxy, not another proxy for the same task.
    EXPECT_EQ(field(2, taskfield::kProxyKey), QString::number(drafted[0]));
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(takeBoxes(), QStringList());
}

TEST_P(VlMSProjectWizTraceActions, NothingSelectedOrOtherStepDoesNothing) {
    EXPECT_EQ(linkFromRequirementView(sampleKey(0), QString()), 0);
    // Now a task is selected, so it is the current step, 4, that has to keep the action from
    // linking.
    select(QStringLiteral("1"));
    window.setCurrentStep(4);
    EXPECT_EQ(modReqMSPrj::ExecuteCreateTraceAction(), 0);
    EXPECT_TRUE(proxiesOf(sampleKey(0)).empty());
    EXPECT_EQ(field(1, taskfield::kProxyKey), QString());
}

TEST_P(VlMSProjectWizTraceActions, TaskWhoseProxyIsGoneIsUnlinkedNotLinked) {
    ASSERT_EQ(linkFromRequirementView(sampleKey(0), QStringLiteral("1")), 31);
    const int32_t proxy = proxiesOf(sampleKey(0)).front();
    // Only the proxy in the repository is deleted. The task still holds its key, and that stale
    // link is what the next call meets: it clears the three fields, returns 0 and makes no new
    // proxy.
    requirement(proxy).call("Delete");
    EXPECT_EQ(linkFromRequirementView(sampleKey(1), QStringLiteral("1")), 0);
    for (int32_t number : {taskfield::kProxyKey, taskfield::kProjectKey, taskfield::kProjectPath})
        EXPECT_EQ(field(1, number), QString()) << number;
    EXPECT_TRUE(proxiesOf(sampleKey(1)).empty());
}

TEST_P(VlMSProjectWizTraceActions, TheSelectedRowsTasks) {
    ASSERT_EQ(linkFromRequirementView(sampleKey(0), QStringLiteral("2,3")), 31);
    const QString draft = field(2, taskfield::kProxyKey);
    const QString ship = field(3, taskfield::kProxyKey);
    // A requirement row, the task rows of "Ship" and "Draft" in that order, a proxy the
    // schedule has no task of.
    requirementRows({sampleKey(0)});
    TraceRowTable& rows = window.traceRows();
    for (const QString& proxy : {ship, draft, QStringLiteral("424242")})
        rows.record(rows.addChildItem(1, proxy)).Data = QStringLiteral("2|") + proxy;
    window.refreshTrace();

    // Selected positions and the unique ids expected for them. Row 0 is the root, 1 the
    // requirement, 2 Ship, 3 Draft and 4 the proxy without a task. The ids follow the order of the
    // rows, not of the schedule: selecting 1 to 4 gives task 3 before task 2, and rows 0, 1 and 4
    // add nothing.
    const std::vector<std::pair<std::vector<int>, std::vector<int32_t>>> cases = {
        {{1}, {}},
        {{1, 2, 3, 4}, {uid(3), uid(2)}},
        {{4}, {}},
        {{0, 3}, {uid(2)}},
    };
    for (const int32_t version : {4, kItemVersion}) {
        wizardState().msProjectVersion = version;
        for (const auto& [selected, uids] : cases) {
            selectTraceRows(selected);
            // The list is not empty at the call: GetSelectedTasks has to append and leave the
            // entry with id 7 in front, which is why the found ids are read from index 1.
            std::vector<clsTaskRef> tasks{clsTaskRef{7, QStringLiteral("kept")}};
            window.GetSelectedTasks(tasks);
            std::vector<int32_t> found;
            for (size_t i = 1; i < tasks.size(); ++i)
                found.push_back(tasks[i].m_UID);
            EXPECT_EQ(tasks.front().m_UID, 7);
            EXPECT_EQ(found, uids) << "version " << version << ", " << selected.size() << " rows from " << selected.front();
        }
    }
    EXPECT_EQ(takeBoxes(), QStringList());
}

TEST_P(VlMSProjectWizTraceActions, TheSelectedRowsTasksWithoutTheTool) {
    requirementRows({sampleKey(0)});
    TraceRowTable& rows = window.traceRows();
    rows.record(rows.addChildItem(1, QStringLiteral("Task"))).Data = QStringLiteral("2|1");
    showTraceRows(2);
    wizardState().msProject = {};
    // Without the tool's object the call ends in a message box, so the answer has to be in place
    // before it; the one box is counted below and the list stays empty.
    harness.answerNextMessageBox(ui::msgbox::AnswerOK, QStringLiteral("GetSelectedTasks"));
    std::vector<clsTaskRef> tasks;
    window.GetSelectedTasks(tasks);
    EXPECT_TRUE(tasks.empty());
    EXPECT_EQ(takeBoxes().size(), 1);
}

TEST_P(VlMSProjectWizTraceActions, RemovingTracesFromTheRequirementView) {
    const int32_t first = sampleKey(0);
    const int32_t second = sampleKey(1);
    ASSERT_EQ(linkFromRequirementView(first, QStringLiteral("1")), 31);
    // The same task linked to a second requirement shares its proxy, which therefore has two
    // traces below.
    ASSERT_EQ(linkFromRequirementView(second, QStringLiteral("1")), 31);
    const int32_t proxy = proxiesOf(first).front();
    ASSERT_EQ(tracesOf(proxy), 2);

    // One of two traces: the proxy and the link stay.
    requirementViewRows(first, proxy);
    EXPECT_EQ(modReqMSPrj::ExecuteRemoveTraceAction(), 31);
    EXPECT_TRUE(proxiesOf(first).empty());
    EXPECT_EQ(tracesOf(proxy), 1);
    EXPECT_EQ(field(1, taskfield::kProxyKey), QString::number(proxy));

    // The last trace: the proxy goes and the task is unlinked.
    requirementViewRows(second, proxy);
    EXPECT_EQ(modReqMSPrj::ExecuteRemoveTraceAction(), 31);
    EXPECT_FALSE(exists(proxy));
    for (int32_t number : {taskfield::kProxyKey, taskfield::kProjectKey, taskfield::kProjectPath})
        EXPECT_EQ(field(1, number), QString()) << number;
    EXPECT_EQ(takeBoxes(), QStringList());
}

TEST_P(VlMSProjectWizTraceActions, RemovingARowWhoseProxyIsGoneUnlinksItsTask) {
    ASSERT_EQ(linkFromRequirementView(sampleKey(0), QStringLiteral("2,3")), 31);
    const std::vector<int32_t> proxies = proxiesOf(sampleKey(0));
    ASSERT_EQ(proxies.size(), 2u);
    // The key is read from the task while the proxy still exists; the row built below goes on
    // naming that proxy after it is deleted.
    const int32_t gone = field(2, taskfield::kProxyKey).toInt();
    requirement(gone).call("Delete");
    requirementViewRows(sampleKey(0), gone);
    EXPECT_EQ(modReqMSPrj::ExecuteRemoveTraceAction(), 31);
    EXPECT_EQ(field(2, taskfield::kProxyKey), QString());
    // Only the task of the clicked row loses its link; Ship was linked in the same call and keeps
    // its proxy.
    EXPECT_NE(field(3, taskfield::kProxyKey), QString());
    EXPECT_EQ(proxiesOf(sampleKey(0)).size(), 1u);
}

TEST_P(VlMSProjectWizTraceActions, RemovingTracesFromTheTaskView) {
    const int32_t first = sampleKey(0);
    const int32_t second = sampleKey(1);
    ASSERT_EQ(linkFromRequirementView(first, QStringLiteral("3")), 31);
    ASSERT_EQ(linkFromRequirementView(second, QStringLiteral("3")), 31);
    const int32_t proxy = field(3, taskfield::kProxyKey).toInt();
    TraceRowTable& rows = window.traceRows();
    // Row 0 is the schedule, 1 the task Ship, and 2 and 3 the two requirements traced to it. A
    // task row's Data is "4|" and the task's unique id, a requirement row's "5|", the
    // requirement's key and the proxy's key: requirement 12 and proxy 57 give "5|12|57". The rows
    // are built again later because the removal in between changes what they show.
    const auto taskViewRows = [&] {
        rows.clear();
        rows.addRowData(1, QStringLiteral("R0"), QStringLiteral("schedule"), 0, 1, 0).Data = QStringLiteral("3");
        rows.record(rows.addChildItem(0, QStringLiteral("Ship"))).Data = QStringLiteral("4|%1").arg(uid(3));
        rows.record(rows.addChildItem(1, QStringLiteral("first"))).Data = QStringLiteral("5|%1|%2").arg(first).arg(proxy);
        rows.record(rows.addChildItem(1, QStringLiteral("second"))).Data = QStringLiteral("5|%1|%2").arg(second).arg(proxy);
        window.refreshTrace();
    };

    // The clicked row decides: a task row of this view removes nothing.
    taskViewRows();
    // Both requirement rows are selected, yet nothing may be removed while the clicked row is the
    // task row.
    selectTraceRows({2, 3});
    wizardState().selectedTraceRow = 1;
    EXPECT_EQ(modReqMSPrj::ExecuteRemoveTraceAction(), 0);
    EXPECT_EQ(tracesOf(proxy), 2);

    // Only the clicked row changes; the selection of rows 2 and 3 still stands, and both traces
    // go. With the second one the proxy has no trace left, so it is deleted and the task unlinked.
    // The result is 0 here as in the case above, so the proxy and the task's field tell the two
    // apart.
    wizardState().selectedTraceRow = 2;
    EXPECT_EQ(modReqMSPrj::ExecuteRemoveTraceAction(), 0);
    EXPECT_FALSE(exists(proxy));
    EXPECT_EQ(field(3, taskfield::kProxyKey), QString());

    // A selected row that is no requirement row under a task is reported.
    taskViewRows();
    // The clicked row is still 2, so the action goes on to the selected rows and meets the task
    // row there.
    selectTraceRows({1});
    harness.answerNextMessageBox(ui::msgbox::AnswerOK, QStringLiteral("ExecuteRemoveIthTrace"));
    EXPECT_EQ(modReqMSPrj::ExecuteRemoveTraceAction(), 0);
    EXPECT_EQ(takeBoxes().size(), 1);
}

// Each test runs once for each engine. The empty first argument leaves the suite name without a
// prefix, and engineName supplies the end of each test's name.
INSTANTIATE_TEST_SUITE_P(, VlMSProjectWizTraceActions,
                         ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL),
                         enginetesting::engineName);

}  // namespace
