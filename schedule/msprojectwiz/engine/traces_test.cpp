// Traces between requirements and tasks on the sample project with the schedule application in
// its own process: created from the task view (requirements selected in the tree); the trace
// rows' keys. (The other trace actions run on the wizard's window: traceactions_test.cpp.)

#include "clswizardutil.h"
#include "scheduleprojecttest.h"
#include "stepoperations.h"
#include "traces.h"

#include <gtest/gtest.h>

namespace {

using namespace msprojectwiz;
using com::LateBound;

constexpr int32_t kRequirementsStep = 5;

class VlMSProjectWizTraces : public enginetesting::ScheduleProjectTest {
protected:
    void SetUp() override {
        enginetesting::ScheduleProjectTest::SetUp();
        schedule.open({{QStringLiteral("Plan"), {}}, {QStringLiteral("Draft"), {}}, {QStringLiteral("Ship"), {}}});
    }
    int32_t uid(int32_t row) const { return schedule.task(row).get("UniqueID").toLong(); }
};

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
