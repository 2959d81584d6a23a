// The question for a requirement that has a task already, asked by the wizard's own box while
// the engine makes tasks, with the scheduling tool in its own process and the sample project:
// Yes, Skip, Skip All, Apply to All, in a new schedule and below a chosen task.

#include "windowprojecttest.h"

#include "ui/combobox.h"
#include "ui/label.h"
#include "ui/listview.h"
#include "ui/msgboxstyle.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

using namespace msprojectwiz;

class VlMSProjectWizTaskQuestion : public wizardtesting::WindowScheduleTest {
protected:
    QString tag(int32_t key) const { return requirement(key).get("Tag", 2).toString(); }
    // The requirements' rows chosen in the trace list.
    void chooseRequirements(const std::vector<int32_t>& keys) {
        requirementRows(keys);
        window.refreshTrace();
        window.selectTraceRow(-1);
        for (int row = 1; row <= int(keys.size()); ++row)
            harness.find<ui::ListView>(window, QStringLiteral("lTrace"))->setSelected(row, true);
    }
};

TEST_P(VlMSProjectWizTaskQuestion, RequirementWithATaskIsAskedFor) {
    schedule.open({});
    const int32_t linked = sampleKey(0);
    const int32_t other = sampleKey(1);
    chooseRequirements({linked});
    ASSERT_EQ(modReqMSPrj::ExecuteNewScheduleAction(false), 31);
    ASSERT_EQ(rowCount(), 1);
    const QString question = resourceText(8037) + tag(linked) + resourceText(8038);

    // Yes makes another task with a proxy of the next free number.
    struct Case {
        const char* button;  // of the question box
        bool applyToAll;
        bool addTasks;  // below row 1 instead of a new schedule
        std::vector<int32_t> keys;
        int32_t rowsAdded;
        int32_t questions;
        int32_t failures;
    };
    const Case cases[] = {
        {"Command4", false, false, {linked}, 1, 1, 0},  // Yes
        {"Command5", false, false, {linked}, 0, 1, 0},  // Skip
        // Apply to All with Yes: the second requirement with a task is not asked for.
        {"Command4", true, false, {linked, linked}, 2, 1, 0},
        // Skip All in a new schedule skips only that one; adding below a task stops there.
        {"Command1", false, false, {linked, other, linked}, 1, 2, 0},
        {"Command5", true, true, {linked, sampleKey(5)}, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.applyToAll ? " for all" : "") + (c.addTasks ? " below a task" : ""));
        int32_t questions = 0;
        for (int32_t i = 0; i < c.questions; ++i) {
            harness.whenShown(QStringLiteral("frmCustomMsgBox"), [&](ui::Form& box) {
                ++questions;
                EXPECT_EQ(harness.find<ui::Label>(box, QStringLiteral("lblMessage"))->caption(), question);
                EXPECT_EQ(box.caption(), resourceText(8100));
                if (c.applyToAll)
                    harness.click(box, QStringLiteral("chkApplyAll"));
                harness.click(box, QString::fromLatin1(c.button));
            });
        }
        for (int32_t i = 0; i < c.failures; ++i)
            harness.answerNextMessageBox(ui::msgbox::AnswerOK, QStringLiteral("CreateProxyReq"));
        wizardState().skipAll = false;
        const int32_t before = rowCount();
        chooseRequirements(c.keys);
        if (c.addTasks) {
            window.setSelectedTaskUid(schedule.task(1).get("UniqueID").toLong());
            harness.find<ui::ComboBox>(window, QStringLiteral("cmbOutlineLevel"))->setText(resourceText(9960));
            EXPECT_EQ(modReqMSPrj::ExecuteAddTasksAction(false), 31);
        } else {
            EXPECT_EQ(modReqMSPrj::ExecuteNewScheduleAction(false), 31);
        }
        EXPECT_EQ(rowCount() - before, c.rowsAdded);
        EXPECT_EQ(questions, c.questions);
        EXPECT_EQ(takeBoxes().size(), c.failures);
    }
    QStringList names;
    for (const int32_t proxy : proxiesOf(linked))
        names.append(requirement(proxy).get("Name").toString());
    names.sort();
    const QString base = QStringLiteral("Task for ") + tag(linked);
    EXPECT_EQ(names, (QStringList{base, base + QStringLiteral(" (2)"), base + QStringLiteral(" (3)"), base + QStringLiteral(" (4)")}));
    EXPECT_EQ(proxiesOf(other).size(), 1u);
    // Every task of the schedule links a proxy of its own.
    QSet<QString> links;
    for (int32_t row = 1; row <= rowCount(); ++row)
        links.insert(schedule.task(row).call("GetField", 63).toString());
    EXPECT_EQ(links.size(), rowCount());
}

INSTANTIATE_TEST_SUITE_P(, VlMSProjectWizTaskQuestion,
                         ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL),
                         enginetesting::engineName);

}  // namespace
