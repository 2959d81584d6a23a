// The engine's fills of the trace list on the wizard's own window, with the scheduling tool in
// its own process and the sample project: rows, keys, kinds, images and order in the table and
// in the list; the message rows; stale proxies deleted by the requirement view, and nothing
// deleted when the schedule cannot be asked.

#include "clswizardutil.h"
#include "modreqmsprj.h"
#include "tracelists.h"
#include "windowprojecttest.h"

#include "ui/label.h"
#include "ui/listview.h"
#include "ui/optionbutton.h"

#include <gtest/gtest.h>

namespace {

using namespace msprojectwiz;
using com::LateBound;

// Each test starts with a schedule of three tasks at positions 1 to 3 (Plan, Draft, Ship) and with
// the window's query criteria set to the FEAT type, then calls a fill and reads the table and the
// list.
class VlMSProjectWizTraceLists : public wizardtesting::WindowScheduleTest {
protected:
    void SetUp() override {
        WindowScheduleTest::SetUp();
        path = schedule.open({{QStringLiteral("Plan"), {}}, {QStringLiteral("Draft"), {}}, {QStringLiteral("Ship"), {}}});
        feat = model.main().requirementTypes.value(QStringLiteral("FEAT"));
        // A reference, so the window's own criteria are changed. ReqKey is set before the query
        // string is constructed from the same object.
        clsQueryCriteria& criteria = window.queryCriteria();
        criteria.ReqKey = feat;
        criteria.QueryString = criteria.ConstructQueryString(true);
        list = harness.find<ui::ListView>(window, QStringLiteral("lTrace"));
    }
    int32_t featKey(const char* tag) const { return model.main().requirements.value(QString::fromLatin1(tag)); }
    // "<key> <data> <small image> <indent>" of each row in display order, from the table; the
    // list shows the same keys, images and indents.
    QStringList shown() {
        // A row reads like "R0-1 4|17 2 1": key R0-1, data 4|17, image 2, indent 1.
        QStringList out;
        const TraceRowTable& rows = window.traceRows();
        EXPECT_EQ(list->itemCount(), rows.itemCount());
        for (int32_t p = 0; p < rows.itemCount(); ++p) {
            const TraceRow& row = rows.rowAt(p);
            out.append(QStringLiteral("%1 %2 %3 %4").arg(row.Key, row.Data).arg(row.SmallIcon).arg(rows.indentLevel(p)));
            // The count check above does not stop the function, so this keeps it from reading past
            // the end of a shorter list.
            if (p < list->itemCount()) {
                // Data is taken from the table on both sides, so the comparison covers the key,
                // the image and the indent.
                EXPECT_EQ(QStringLiteral("%1 %2 %3 %4")
                              .arg(list->itemKey(p), row.Data)
                              .arg(list->smallIcon(p).toInt())
                              .arg(list->indent(p)),
                          out.back());
            }
        }
        return out;
    }

    QString path;
    int32_t feat = 0;
    ui::ListView* list = nullptr;
};

TEST_P(VlMSProjectWizTraceLists, TaskViewShowsTheSelectedTasksAndTheirRequirements) {
    const int32_t first = featKey("FEAT1");
    const int32_t second = featKey("FEAT2");
    // Both requirements are linked to the same task, and the expected rows below show them sharing
    // one proxy.
    ASSERT_EQ(linkFromRequirementView(first, QStringLiteral("3")), 31);
    ASSERT_EQ(linkFromRequirementView(second, QStringLiteral("3")), 31);
    const int32_t proxy = field(3, taskfield::kProxyKey).toInt();
    clsWizardUtil util;
    util.SetupTraceToRelation(requirement(proxy), requirement(featKey("FEAT3")), false);  // the proxy traces out

    // Task 3 is named before task 1, and the expected rows keep that order: Ship is R0-1 and Plan
    // is R0-2.
    schedule.control.call("Select", QStringLiteral("3,1"));
    modReqMSPrj::PopulateTlistForTaskView();
    const QString uid3 = schedule.task(3).get("UniqueID").toString();
    const QString uid1 = schedule.task(1).get("UniqueID").toString();
    // The requirement rows carry the requirement's key and then the proxy's. FEAT1 and FEAT2,
    // linked from the requirement view, have image 5; FEAT3, which the proxy traces to, has image
    // 4.
    const QStringList expected = {
        QStringLiteral("R0 3 1 0"),
        QStringLiteral("R0-1 4|%1 2 1").arg(uid3),
        QStringLiteral("R0-1-1 5|%1|%2 5 2").arg(first).arg(proxy),
        QStringLiteral("R0-1-2 5|%1|%2 5 2").arg(second).arg(proxy),
        QStringLiteral("R0-1-3 5|%1|%2 4 2").arg(featKey("FEAT3")).arg(proxy),
        QStringLiteral("R0-2 4|%1 2 1").arg(uid1),
    };
    EXPECT_EQ(shown(), expected);
    EXPECT_EQ(list->itemText(0), schedule.app.object("ActiveProject").get("FullName").toString());
    EXPECT_EQ(list->itemText(1), QStringLiteral("Ship"));
    EXPECT_EQ(list->itemText(2),
              modReqMSPrj::FlattenLineBreaks(QStringLiteral("FEAT1: ") + requirement(first).get("Name").toString()));
    EXPECT_EQ(harness.find<ui::Label>(window, QStringLiteral("lblStep(20)"))->caption(), resourceText(8052));
    // The fill leaves the root row selected, and option 0 is expected to be off there.
    EXPECT_EQ(window.selectedTraceRows(), QList<int32_t>{0});
    EXPECT_FALSE(harness.find<ui::OptionButton>(window, QStringLiteral("optSelectAction(0)"))->isEnabled());
    EXPECT_EQ(window.mousePointer(), ui::MousePointer::Default);
    EXPECT_EQ(takeBoxes(), QStringList());
}

TEST_P(VlMSProjectWizTraceLists, TaskViewMessageRows) {
    // An empty selection gives the root and one message row. The project without tasks opened
    // further down gives the same two rows with another message.
    schedule.control.call("Select", QString());
    modReqMSPrj::PopulateTlistForTaskView();
    ASSERT_EQ(list->itemCount(), 2);
    EXPECT_EQ(list->itemText(1), QStringLiteral("No tasks selected."));
    schedule.open({});
    modReqMSPrj::PopulateTlistForTaskView();
    ASSERT_EQ(list->itemCount(), 2);
    EXPECT_EQ(list->itemText(1), resourceText(8056));
    // A message row has no data, so it carries no key of a task or requirement.
    EXPECT_EQ(window.traceRows().rowAt(1).Data, QString());
}

TEST_P(VlMSProjectWizTraceLists, RequirementViewShowsLinkedTasksAndDeletesStaleProxies) {
    const int32_t first = featKey("FEAT1");
    ASSERT_EQ(linkFromRequirementView(first, QStringLiteral("1")), 31);
    ASSERT_EQ(linkFromRequirementView(featKey("FEAT2"), QStringLiteral("2")), 31);
    // Both proxy keys are read from the tasks' fields before the deletion: afterwards the field of
    // the deleted task is gone and the task behind it moves up to position 2.
    const int32_t kept = field(1, taskfield::kProxyKey).toInt();
    const int32_t stale = field(2, taskfield::kProxyKey).toInt();
    schedule.task(2).call("Delete");

    modReqMSPrj::PopulateTListForReqView();
    const QStringList rows = shown();
    // Stops the test before rows[0] to rows[2] are read, and prints the message boxes as a hint to
    // the cause.
    ASSERT_GE(rows.size(), 3) << takeBoxes().join(u'\n').toStdString();
    EXPECT_EQ(rows[0], QStringLiteral("R0 0|0 0 0"));
    EXPECT_EQ(rows[1], QStringLiteral("R0-1 1|%1 3 1").arg(first));
    EXPECT_EQ(rows[2], QStringLiteral("R0-1-1 2|%1 6 2").arg(kept));
    EXPECT_EQ(list->itemText(2), QStringLiteral("Plan"));
    EXPECT_EQ(list->itemText(0), project.object("ReqType", feat, 1).get("Name").toString());
    EXPECT_FALSE(exists(stale));
    EXPECT_TRUE(exists(kept));
    // Deleting the stale proxy is not enough; its row must be missing from this same fill as well.
    for (const QString& row : rows)
        EXPECT_FALSE(row.contains(QStringLiteral("2|%1").arg(stale))) << row.toStdString();
    // FEAT3's child is shown under it, one level deeper.
    const int32_t child = featKey("FEAT3.1");
    bool childShown = false;
    // The leading space ties the match to the start of the data field: data 1|child, image 3,
    // indent 2.
    for (const QString& row : rows)
        childShown |= row.contains(QStringLiteral(" 1|%1 3 2").arg(child));
    EXPECT_TRUE(childShown);
    EXPECT_EQ(window.selectedTraceRows(), QList<int32_t>{0});
    EXPECT_EQ(window.mousePointer(), ui::MousePointer::Default);
    EXPECT_EQ(takeBoxes(), QStringList());
}

TEST_P(VlMSProjectWizTraceLists, RequirementViewDeletesNothingWhenTheLookupFails) {
    ASSERT_EQ(linkFromRequirementView(featKey("FEAT1"), QStringLiteral("1")), 31);
    const int32_t proxy = field(1, taskfield::kProxyKey).toInt();
    // Makes the lookup of tasks by UniqueID fail while the fill runs.
    schedule.control.call("Fault", QStringLiteral("Tasks"), QStringLiteral("UniqueID"), int32_t(5), int32_t(-1));
    modReqMSPrj::PopulateTListForReqView();
    // Cleared before the checks so that they do not run with the fault still set.
    schedule.control.call("ClearFaults");
    // A failed lookup does not show that the task is gone, so the proxy has to survive. Its row is
    // left out of the list all the same.
    EXPECT_TRUE(exists(proxy));
    EXPECT_FALSE(shown().join(QLatin1Char('\n')).contains(QStringLiteral("2|%1").arg(proxy)));
    takeBoxes();
}

// Runs the four tests once per database engine, eight runs in all, named after the engine.
INSTANTIATE_TEST_SUITE_P(, VlMSProjectWizTraceLists,
                         ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL),
                         enginetesting::engineName);

}  // namespace
