// Traces between requirements and tasks on the sample project with the schedule application in
// its own process: created from the requirement view (tasks selected in the schedule) and from
// the task view (requirements selected in the tree), removed from both views.

#include "clswizardutil.h"
#include "scheduleprojecttest.h"
#include "stepoperations.h"
#include "traces.h"

#include <gtest/gtest.h>

namespace {

using namespace msprojectwiz;
using com::LateBound;

constexpr int32_t kTasksStep = 6;
constexpr int32_t kRequirementsStep = 5;

class VlMSProjectWizTraces : public enginetesting::ScheduleProjectTest {
protected:
    void SetUp() override {
        ScheduleProjectTest::SetUp();
        schedule.open({{QStringLiteral("Plan"), {}}, {QStringLiteral("Draft"), {}}, {QStringLiteral("Ship"), {}}});
    }
    void select(const QString& rows) { schedule.control.call("Select", rows); }
    int32_t uid(int32_t row) const { return schedule.task(row).get("UniqueID").toLong(); }
    // Links the requirement with the tasks of the rows from the requirement view.
    int32_t linkFromRequirementView(int32_t requirementKey, const QString& rows) {
        select(rows);
        window.selectedReqs = {requirementKey};
        window.setCurrentStep(kTasksStep);
        return modReqMSPrj::ExecuteCreateTraceAction();
    }
    // The requirement view's rows: the root, the requirement, its task row for the proxy.
    void requirementViewRows(int32_t requirementKey, int32_t proxyKey) {
        TraceRowTable& rows = window.traceRows();
        rows.clear();
        rows.addRowData(1, QStringLiteral("R0"), QStringLiteral("Features"), 0, 0, 0).Data = QStringLiteral("0|0");
        rows.record(rows.addChildItem(0, QStringLiteral("FEAT"))).Data = QStringLiteral("1|%1").arg(requirementKey);
        rows.record(rows.addChildItem(1, QStringLiteral("Task"))).Data = QStringLiteral("2|%1").arg(proxyKey);
        window.selectedRows = {2};
        wizardState().selectedTraceRow = 2;
    }
    int32_t tracesOf(int32_t proxyKey) const {
        const LateBound proxy = requirement(proxyKey);
        return proxy.object("TracesFrom").get("Count").toLong() + proxy.object("TracesTo").get("Count").toLong();
    }
};

TEST_P(VlMSProjectWizTraces, RequirementViewLinksTheSelectedTasks) {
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
    names.sort();
    EXPECT_EQ(names, QStringList({QStringLiteral("Draft"), QStringLiteral("Plan"), QStringLiteral("Ship")}));
    for (int32_t row : {1, 2, 3}) {
        EXPECT_NE(field(row, taskfield::kProxyKey), QString()) << row;
        EXPECT_EQ(field(row, taskfield::kProjectKey), QString::number(project.get("Key").toLong())) << row;
        EXPECT_EQ(field(row, taskfield::kProjectPath), window.txtLocation()) << row;
    }
    EXPECT_EQ(field(2, taskfield::kProxyKey), QString::number(drafted[0]));
    EXPECT_TRUE(window.isEnabled());
    EXPECT_TRUE(window.boxes.isEmpty()) << window.boxes.first().text.toStdString();
}

TEST_P(VlMSProjectWizTraces, NothingSelectedOrOtherStepDoesNothing) {
    EXPECT_EQ(linkFromRequirementView(sampleKey(0), QString()), 0);
    select(QStringLiteral("1"));
    window.setCurrentStep(4);
    EXPECT_EQ(modReqMSPrj::ExecuteCreateTraceAction(), 0);
    EXPECT_TRUE(proxiesOf(sampleKey(0)).empty());
    EXPECT_EQ(field(1, taskfield::kProxyKey), QString());
}

TEST_P(VlMSProjectWizTraces, TaskWhoseProxyIsGoneIsUnlinkedNotLinked) {
    ASSERT_EQ(linkFromRequirementView(sampleKey(0), QStringLiteral("1")), 31);
    const int32_t proxy = proxiesOf(sampleKey(0)).front();
    requirement(proxy).call("Delete");
    EXPECT_EQ(linkFromRequirementView(sampleKey(1), QStringLiteral("1")), 0);
    for (int32_t number : {taskfield::kProxyKey, taskfield::kProjectKey, taskfield::kProjectPath})
        EXPECT_EQ(field(1, number), QString()) << number;
    EXPECT_TRUE(proxiesOf(sampleKey(1)).empty());
}

TEST_P(VlMSProjectWizTraces, TaskViewMakesOneProxyForTheTreesRequirements) {
    ScheduleWizardState& state = wizardState();
    state.reqNodeData = {QStringLiteral("1|0")};
    window.treeNodes = {{0, false}};
    for (int32_t i = 0; i < 4; ++i) {
        state.reqNodeData.append(QStringLiteral("1|%1").arg(sampleKey(size_t(i))));
        window.treeNodes.append({i + 1, i != 2});  // the third is not selected
    }
    TraceRowTable& rows = window.traceRows();
    rows.addRowData(1, QStringLiteral("R0"), QStringLiteral("schedule"), 0, 1, 0).Data = QStringLiteral("3");
    rows.record(rows.addChildItem(0, QStringLiteral("Ship"))).Data = QStringLiteral("4|%1").arg(uid(3));
    window.selectedRows = {1};
    window.setCurrentStep(kRequirementsStep);
    EXPECT_EQ(modReqMSPrj::ExecuteCreateTraceAction(), 31);
    const int32_t proxy = field(3, taskfield::kProxyKey).toInt();
    ASSERT_NE(proxy, 0);
    EXPECT_EQ(requirement(proxy).get("Name").toString(), QStringLiteral("Ship"));
    EXPECT_EQ(requirement(proxy).object("TracesFrom").get("Count").toLong(), 3);
    EXPECT_TRUE(proxiesOf(sampleKey(2)).empty());

    // A requirement of the tree that is gone stops the walk with a message.
    requirement(sampleKey(1)).call("Delete");
    EXPECT_EQ(modReqMSPrj::ExecuteCreateTraceAction(), 0);
    ASSERT_EQ(window.boxes.size(), 1);
    EXPECT_TRUE(window.boxes[0].text.startsWith(resourceText(8098)));
}

TEST_P(VlMSProjectWizTraces, RemovingTracesFromTheRequirementView) {
    const int32_t first = sampleKey(0);
    const int32_t second = sampleKey(1);
    ASSERT_EQ(linkFromRequirementView(first, QStringLiteral("1")), 31);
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
    EXPECT_TRUE(window.boxes.isEmpty()) << window.boxes.first().text.toStdString();
}

TEST_P(VlMSProjectWizTraces, RemovingARowWhoseProxyIsGoneUnlinksItsTask) {
    ASSERT_EQ(linkFromRequirementView(sampleKey(0), QStringLiteral("2,3")), 31);
    const std::vector<int32_t> proxies = proxiesOf(sampleKey(0));
    ASSERT_EQ(proxies.size(), 2u);
    const int32_t gone = field(2, taskfield::kProxyKey).toInt();
    requirement(gone).call("Delete");
    requirementViewRows(sampleKey(0), gone);
    EXPECT_EQ(modReqMSPrj::ExecuteRemoveTraceAction(), 31);
    EXPECT_EQ(field(2, taskfield::kProxyKey), QString());
    EXPECT_NE(field(3, taskfield::kProxyKey), QString());
    EXPECT_EQ(proxiesOf(sampleKey(0)).size(), 1u);
}

TEST_P(VlMSProjectWizTraces, RemovingTracesFromTheTaskView) {
    const int32_t first = sampleKey(0);
    const int32_t second = sampleKey(1);
    ASSERT_EQ(linkFromRequirementView(first, QStringLiteral("3")), 31);
    ASSERT_EQ(linkFromRequirementView(second, QStringLiteral("3")), 31);
    const int32_t proxy = field(3, taskfield::kProxyKey).toInt();
    TraceRowTable& rows = window.traceRows();
    const auto taskViewRows = [&] {
        rows.clear();
        rows.addRowData(1, QStringLiteral("R0"), QStringLiteral("schedule"), 0, 1, 0).Data = QStringLiteral("3");
        rows.record(rows.addChildItem(0, QStringLiteral("Ship"))).Data = QStringLiteral("4|%1").arg(uid(3));
        rows.record(rows.addChildItem(1, QStringLiteral("first"))).Data = QStringLiteral("5|%1|%2").arg(first).arg(proxy);
        rows.record(rows.addChildItem(1, QStringLiteral("second"))).Data = QStringLiteral("5|%1|%2").arg(second).arg(proxy);
    };

    // The clicked row decides: a task row of this view removes nothing.
    taskViewRows();
    window.selectedRows = {2, 3};
    wizardState().selectedTraceRow = 1;
    EXPECT_EQ(modReqMSPrj::ExecuteRemoveTraceAction(), 0);
    EXPECT_EQ(tracesOf(proxy), 2);

    wizardState().selectedTraceRow = 2;
    EXPECT_EQ(modReqMSPrj::ExecuteRemoveTraceAction(), 0);
    EXPECT_FALSE(exists(proxy));
    EXPECT_EQ(field(3, taskfield::kProxyKey), QString());

    // A selected row that is no requirement row under a task is reported.
    taskViewRows();
    window.selectedRows = {1};
    EXPECT_EQ(modReqMSPrj::ExecuteRemoveTraceAction(), 0);
    ASSERT_EQ(window.boxes.size(), 1);
    EXPECT_TRUE(window.boxes[0].text.contains(QStringLiteral("ExecuteRemoveIthTrace")));
}

TEST_P(VlMSProjectWizTraces, RowKeysAndParents) {
    TraceRowTable& rows = window.traceRows();
    rows.addRowData(1, QStringLiteral("R0"), QStringLiteral("Features"), 0, 0, 0).Data = QStringLiteral("0|0");
    rows.record(rows.addChildItem(0, QStringLiteral("A"))).Data = QStringLiteral("1|17");
    rows.record(rows.addChildItem(1, QStringLiteral("task"))).Data = QStringLiteral("2|") + QString(120, QLatin1Char('9'));
    EXPECT_EQ(modReqMSPrj::GetRowDataKey(1), QStringLiteral("17"));
    EXPECT_EQ(modReqMSPrj::GetRowDataKey(2).size(), 100);
    EXPECT_EQ(modReqMSPrj::GetRelatedReqKey(2), QStringLiteral("17"));
    EXPECT_EQ(modReqMSPrj::GetRelatedReqKey(1), QStringLiteral("0"));
    EXPECT_EQ(modReqMSPrj::GetRelatedReqKey(0), QString());
}

INSTANTIATE_TEST_SUITE_P(, VlMSProjectWizTraces,
                         ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL),
                         enginetesting::engineName);

}  // namespace
