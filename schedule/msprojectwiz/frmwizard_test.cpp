// The wizard window driven as a user would, offscreen, with the scheduling tool and the desktop
// client in their own processes and the sample project on SQLite and PostgreSQL: the step machine
// as one table, the help topics, Cancel, and pictures of the steps.

#include "wizardfixture.h"
#include "wizardrun.h"

#include "wizardstate.h"

#include "ui/testing/scriptedhelp.h"
#include "ui/msgboxstyle.h"

#include <functional>

namespace msprojectwiz {
namespace {

using wizardtesting::text;

constexpr int kHelp = 1;
constexpr int kBack = 2;
constexpr int kNext = 3;
constexpr int kCancel = 4;
const QString kHelpRoot = QStringLiteral("com.kordan.veltra.help/reference/wizards/ms_project/");

class VlMSProjectWizWindow : public wizardtesting::WizardRun {};

struct StepRow {
    const char* name;
    std::function<void(VlMSProjectWizWindow&)> event;
    int32_t box;  // the resource text of the one box shown, 0 for none
    int32_t step;
    bool back;
    bool next;
    bool finish;  // Next shows Finish
    const char* topic;
    const char* picture;  // nullptr: no picture
};

TEST_P(VlMSProjectWizWindow, StepMachine) {
    start({{QStringLiteral("Design"), QString()}, {QStringLiteral("Build"), QString()}});
    const auto nextPress = [](VlMSProjectWizWindow& t) { t.next(); };
    const auto backPress = [](VlMSProjectWizWindow& t) { t.back(); };
    const auto choose = [](const char* option) {
        return [option](VlMSProjectWizWindow& t) {
            t.click(QString::fromLatin1(option));
            t.next();
        };
    };
    const bool sqlite = GetParam() == repository::Engine::SQLite;
    const StepRow rows[] = {
        {"loaded", [](VlMSProjectWizWindow&) {}, 0, 0, false, true, false, "c_msp_wiz_introduction.html",
         "msprojectwiz-step0-introduction.png"},
        {"servers started", nextPress, 0, 1, true, true, false, "t_msp_wiz_select_proj_files.html", nullptr},
        {"no project", nextPress, 8030, 1, true, true, false, nullptr, nullptr},
        {"no schedule",
         [](VlMSProjectWizWindow& t) {
             // The step shows the active schedule; without one the name is empty.
             EXPECT_EQ(t.window->txtProjectName(), t.schedulePath);
             t.window->setProjectName(QString());
             t.window->setLocation(t.model.mainPath());
             t.next();
         },
         8031, 1, true, true, false, nullptr, nullptr},
        {"schedule browsed",
         [](VlMSProjectWizWindow& t) {
             t.schedule->control.call("ScriptDialog", t.schedulePath);
             t.click(QStringLiteral("cmdBrowseOrNew(0)"));
         },
         0, 1, true, true, false, nullptr, "msprojectwiz-step1-project-and-schedule.png"},
        {"project taken, the new proxy type told once", nextPress, 0, 8, true, true, false, "r_msp_wiz_mspt_info.html",
         "msprojectwiz-step8-task-requirement-type.png"},
        {"on to the action step", nextPress, 0, 2, true, true, false, "t_msp_wiz_select_action.html",
         "msprojectwiz-step2-action.png"},
        {"back to the project step", backPress, 0, 1, true, true, false, nullptr, nullptr},
        {"no second proxy type step", nextPress, 0, 2, true, true, false, nullptr, nullptr},
        {"refresh", choose("optSelAction(0)"), 0, 7, true, true, true, "r_msp_wiz_refresh.html", "msprojectwiz-step7-refresh.png"},
        {"refresh left", backPress, 0, 2, true, true, false, nullptr, nullptr},
        // Nothing is selected in the schedule: Next waits for a selection.
        {"task view", choose("optSelAction(3)"), 0, 6, true, false, false, "t_msp_wiz_tasks_select_tasks.html",
         "msprojectwiz-step6-task-view.png"},
        {"task view left", backPress, 0, 2, true, true, false, nullptr, nullptr},
        {"requirement view", choose("optSelAction(2)"), 0, 3, true, true, false, "t_msp_wiz_requirement_type.html",
         "msprojectwiz-step3-requirement-type.png"},
        {"requirement view left", backPress, 0, 2, true, true, false, nullptr, nullptr},
        {"refresh again", choose("optSelAction(0)"), 0, 7, true, true, true, nullptr, nullptr},
        {"refresh finished", nextPress, 0, 9, true, false, false, "t_msp_wiz_finished.html", "msprojectwiz-step9-finished.png"},
        {"back from the finish step", backPress, 0, 7, true, true, true, nullptr, nullptr},
        {"finished again", nextPress, 0, 9, true, false, false, nullptr, nullptr},
        {"another action", [](VlMSProjectWizWindow& t) { t.click(QStringLiteral("cmdAnotherAction")); }, 0, 2, true, true, false,
         nullptr, nullptr},
        {"cancel answered no",
         [](VlMSProjectWizWindow& t) {
             t.harness.answerNextMessageBox(ui::msgbox::AnswerNo);
             t.click(QStringLiteral("cmdNav(4)"));
         },
         8083, 2, true, true, false, nullptr, nullptr},
    };
    for (const StepRow& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.box && row.box != 8083)
            harness.answerNextMessageBox(ui::msgbox::AnswerOK);
        row.event(*this);
        const QStringList boxes = takeBoxes();
        if (row.box) {
            ASSERT_EQ(boxes.size(), 1) << boxes.join(u'\n').toStdString();
            EXPECT_EQ(boxes[0], text(row.box));
        } else {
            ASSERT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
        }
        ASSERT_EQ(window->currentStep(), row.step);
        EXPECT_EQ(navEnabled(kBack), row.back);
        EXPECT_EQ(navEnabled(kNext), row.next);
        EXPECT_EQ(navText(kNext), text(row.finish ? 9964 : 1006));
        EXPECT_EQ(navText(kCancel), text(row.step == 9 ? 1008 : 1007));
        EXPECT_EQ(window->caption(), text(8100) + QStringLiteral(" - ") + text(
                                         std::array{1000, 2000, 2039, 2004, 9987, 2006, 9981, 2014, 9976, 3000}[size_t(row.step)]));
        if (row.topic) {
            harness.services().help().clear();
            click(QStringLiteral("cmdNav(1)"));
            ASSERT_EQ(harness.services().help().topics(), QStringList{kHelpRoot + QLatin1String(row.topic)});
        }
        if (row.picture && sqlite)
            wizardtesting::picture(*window, QString::fromLatin1(row.picture));
    }
    // F1 asks for the same topic as the Help button.
    harness.services().help().clear();
    harness.pressKey(*window, Qt::Key_F1);
    EXPECT_EQ(harness.services().help().topics(), QStringList{kHelpRoot + QStringLiteral("t_msp_wiz_select_action.html")});

    // The refresh stamped the schedule and saved it.
    EXPECT_TRUE(schedule->app.object("ActiveProject").get("Saved").toBool());

    // Cancel answered Yes ends the program; the own project's lock is given back.
    harness.answerNextMessageBox(ui::msgbox::AnswerYes);
    click(QStringLiteral("cmdNav(4)"));
    EXPECT_TRUE(window->ended());
    EXPECT_TRUE(wizardState().project.isNothing());
    EXPECT_TRUE(wizardState().lockId.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, VlMSProjectWizWindow, ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL),
                         wizardtesting::engineName);

}  // namespace
}  // namespace msprojectwiz
