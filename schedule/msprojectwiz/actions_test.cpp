// Each action of the wizard to its finish step, as a user would, offscreen: the scheduling tool
// and the desktop client in their own processes, the sample project on SQLite and PostgreSQL.
// The saved schedule is read back from its file; the desktop client is asked to refresh.

#include "wizardfixture.h"
#include "wizardrun.h"

#include "wizardstate.h"

#include "ui/listview.h"
#include "ui/msgboxstyle.h"
#include "ui/optionbutton.h"

#include <QFile>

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

INSTANTIATE_TEST_SUITE_P(Engines, VlMSProjectWizActions, ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL),
                         wizardtesting::engineName);

}  // namespace
}  // namespace msprojectwiz
