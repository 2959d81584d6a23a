// Each action of the wizard to its finish step, as a user would, offscreen: the scheduling tool
// and the desktop client in their own processes, the sample project on SQLite and PostgreSQL.
// The saved schedule is read back from its file; the desktop client is asked to refresh.

#include "wizardfixture.h"
#include "wizardrun.h"

#include "wizardstate.h"

#include "ui/listview.h"
#include "ui/msgboxstyle.h"
#include "ui/optionbutton.h"
#include "ui/treeview.h"

#include <QFile>
#include <QTest>

namespace msprojectwiz {
namespace {

class VlMSProjectWizActions : public wizardtesting::WizardRun {
public:
    // The requirement view on the feature type: step 4 with its trace list.
    void toTraceList() {
        click(QStringLiteral("optSelAction(2)"));
        next();
        ASSERT_EQ(window->currentStep(), 3) << takeBoxes().join(u'\n').toStdString();
        harness.choose(*window, QStringLiteral("listReqtype"), QStringLiteral("FEAT: Feature"));
        next();
        ASSERT_EQ(window->currentStep(), 4) << takeBoxes().join(u'\n').toStdString();
    }
    int rowOf(const QString& textStart) {
        auto* list = harness.find<ui::ListView>(*window, QStringLiteral("lTrace"));
        for (int i = 0; i < list->itemCount(); ++i)
            if (list->itemText(i).startsWith(textStart))
                return i;
        return -1;
    }
    QStringList savedTaskNames() {
        QFile file(schedulePath);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray xml = file.readAll();
        QStringList names;
        for (qsizetype at = xml.indexOf("<Name>"); at >= 0; at = xml.indexOf("<Name>", at + 1)) {
            const qsizetype end = xml.indexOf("</Name>", at);
            names.append(QString::fromUtf8(xml.mid(at + 6, end - at - 6)));
        }
        return names;
    }
    // A click on a requirement row of the tree, as a user's.
    void clickTreeRow(const QString& text) {
        auto* tree = harness.find<ui::TreeView>(*window, QStringLiteral("lReqlist"));
        for (const ui::TreeNode& node : tree->nodes()) {
            if (node.text() != text)
                continue;
            const QRect r = tree->visualRect(node.modelIndex());
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.left() + 20, r.center().y()));
            return;
        }
        ADD_FAILURE() << "no tree row " << text.toStdString();
    }
    bool desktopAskedToRefresh() { return desktopControl.get("Calls").toString().contains(QStringLiteral("RefreshRequirements")); }
};

TEST_P(VlMSProjectWizActions, NewScheduleGetsTasksForTheChosenRequirements) {
    // An empty schedule: only the requirement view is offered.
    start({});
    toActionStep();
    EXPECT_FALSE(harness.find<ui::OptionButton>(*window, QStringLiteral("optSelAction(0)"))->isEnabled());
    EXPECT_FALSE(harness.find<ui::OptionButton>(*window, QStringLiteral("optSelAction(3)"))->isEnabled());
    toTraceList();
    const int row = rowOf(QStringLiteral("FEAT1:"));
    ASSERT_GT(row, 0);
    harness.chooseRows(*window, QStringLiteral("lTrace"), {row});
    ASSERT_TRUE(harness.find<ui::OptionButton>(*window, QStringLiteral("optSelectAction(0)"))->value());
    next();
    ASSERT_EQ(window->currentStep(), 6) << takeBoxes().join(u'\n').toStdString();
    EXPECT_EQ(int32_t(wizardState().action), 1);  // an empty schedule gets its first tasks
    if (GetParam() == repository::Engine::SQLite)
        wizardtesting::picture(*window, QStringLiteral("msprojectwiz-step6-new-schedule.png"));
    next();  // Finish
    ASSERT_EQ(window->currentStep(), 9) << takeBoxes().join(u'\n').toStdString();
    const QStringList names = savedTaskNames();
    ASSERT_FALSE(names.isEmpty());
    EXPECT_TRUE(names.join(u'|').contains(QStringLiteral("FEAT1"))) << names.join(u'|').toStdString();
    EXPECT_TRUE(desktopAskedToRefresh());
}

TEST_P(VlMSProjectWizActions, AddTasksBelowTheSelectedTask) {
    start({{QStringLiteral("Design"), QString()}, {QStringLiteral("Build"), QString()}});
    toActionStep();
    toTraceList();
    if (GetParam() == repository::Engine::SQLite)
        wizardtesting::picture(*window, QStringLiteral("msprojectwiz-step4-requirement-view.png"));
    const int row = rowOf(QStringLiteral("FEAT2:"));
    ASSERT_GT(row, 0);
    harness.chooseRows(*window, QStringLiteral("lTrace"), {row});
    next();
    ASSERT_EQ(window->currentStep(), 6) << takeBoxes().join(u'\n').toStdString();
    EXPECT_EQ(int32_t(wizardState().action), 2);
    schedule->control.call("Select", QStringLiteral("1"));
    click(QStringLiteral("cmdRefresh"));
    EXPECT_EQ(window->selectedTaskUid(), 1);
    if (GetParam() == repository::Engine::SQLite)
        wizardtesting::picture(*window, QStringLiteral("msprojectwiz-step6-add-tasks.png"));
    next();  // Finish
    ASSERT_EQ(window->currentStep(), 9) << takeBoxes().join(u'\n').toStdString();
    const QStringList names = savedTaskNames();
    ASSERT_EQ(names.size(), 3) << names.join(u'|').toStdString();
    EXPECT_EQ(names[0], QStringLiteral("Design"));
    EXPECT_TRUE(names[1].contains(QStringLiteral("FEAT2"))) << names.join(u'|').toStdString();
    EXPECT_TRUE(desktopAskedToRefresh());
}

TEST_P(VlMSProjectWizActions, TracesCreatedAndRemovedFromTheRequirementView) {
    start({{QStringLiteral("Design"), QString()}, {QStringLiteral("Build"), QString()}});
    toActionStep();
    toTraceList();
    const int row = rowOf(QStringLiteral("FEAT3:"));
    ASSERT_GT(row, 0);
    harness.chooseRows(*window, QStringLiteral("lTrace"), {row});
    click(QStringLiteral("optSelectAction(1)"));
    next();
    ASSERT_EQ(window->currentStep(), 6) << takeBoxes().join(u'\n').toStdString();
    EXPECT_EQ(int32_t(wizardState().action), 4);
    EXPECT_TRUE(window->finishMode());
    schedule->control.call("Select", QStringLiteral("2"));
    click(QStringLiteral("cmdRefresh"));
    next();  // Finish
    ASSERT_EQ(window->currentStep(), 9) << takeBoxes().join(u'\n').toStdString();
    EXPECT_FALSE(schedule->task(2).call("GetField", 63).toString().isEmpty());

    // The link shows under the requirement; removing it is a Finish on the trace step.
    click(QStringLiteral("cmdAnotherAction"));
    ASSERT_EQ(window->currentStep(), 2);
    toTraceList();
    const int link = rowOf(QStringLiteral("Build"));
    ASSERT_GT(link, rowOf(QStringLiteral("FEAT3:")));
    harness.chooseRows(*window, QStringLiteral("lTrace"), {link});
    EXPECT_TRUE(window->finishMode() || navText(3) == wizardtesting::text(9964));
    EXPECT_TRUE(harness.find<ui::OptionButton>(*window, QStringLiteral("optSelectAction(2)"))->value());
    next();  // Finish
    ASSERT_EQ(window->currentStep(), 9) << takeBoxes().join(u'\n').toStdString();
    click(QStringLiteral("cmdAnotherAction"));
    toTraceList();
    EXPECT_EQ(rowOf(QStringLiteral("Build")), -1);
}

TEST_P(VlMSProjectWizActions, TracesCreatedAndRemovedFromTheTaskView) {
    start({{QStringLiteral("Design"), QString()}, {QStringLiteral("Build"), QString()}});
    toActionStep();
    click(QStringLiteral("optSelAction(3)"));
    next();
    ASSERT_EQ(window->currentStep(), 6);
    schedule->control.call("Select", QStringLiteral("1"));
    click(QStringLiteral("cmdRefresh"));
    ASSERT_TRUE(navEnabled(3));
    next();
    ASSERT_EQ(window->currentStep(), 4) << takeBoxes().join(u'\n').toStdString();
    if (GetParam() == repository::Engine::SQLite)
        wizardtesting::picture(*window, QStringLiteral("msprojectwiz-step4-task-view.png"));
    const int task = rowOf(QStringLiteral("Design"));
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
    const int linked = rowOf(rows.first().section(u':', 0, 0));
    ASSERT_GT(linked, rowOf(QStringLiteral("Design")));
    harness.chooseRows(*window, QStringLiteral("lTrace"), {linked});
    EXPECT_TRUE(harness.find<ui::OptionButton>(*window, QStringLiteral("optSelectAction(2)"))->value());
    next();  // Finish
    ASSERT_EQ(window->currentStep(), 9) << takeBoxes().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, VlMSProjectWizActions, ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL),
                         wizardtesting::engineName);

}  // namespace
}  // namespace msprojectwiz
