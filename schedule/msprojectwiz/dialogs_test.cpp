// The logon, question and progress dialogs offscreen: their answers, the close boxes, and
// pictures of each.

#include "dialogs.h"
#include "frmwizard.h"
#include "wizardfixture.h"

#include "mdlmain.h"
#include "wizardstate.h"

#include "testing/testmodule.h"
#include "ui/label.h"
#include "ui/msgboxstyle.h"
#include "ui/progressbar.h"
#include "ui/testing/harness.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include <gtest/gtest.h>

namespace msprojectwiz {
namespace {

using wizardtesting::text;

// The wizard's state is shared between tests, so it is reset before each one. The harness plays
// the user in dialogs that hold up the calling code.
class VlMSProjectWizDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() { common::testing::registerComponents(); }
    void SetUp() override { wizardtesting::resetState(); }
    ui::testing::Harness harness;
};

TEST_F(VlMSProjectWizDialogs, LogonAnswers) {
    frmWizard wizard;
    // Each step runs while the logon is open and has to end by closing it, or runLogin would not
    // return.
    const struct {
        const char* name;
        std::function<void(ui::Form&)> step;
        bool ok;
        const char* user;
    } cases[] = {
        {"OK with a user name",
         [this](ui::Form& d) {
             harness.type(d, QStringLiteral("txtUserName"), QStringLiteral("admin"));
             harness.type(d, QStringLiteral("txtPassword"), QStringLiteral("admin-pw"));
             wizardtesting::picture(d, QStringLiteral("msprojectwiz-logon.png"));
             harness.click(d, QStringLiteral("cmdOK"));
         },
         true, "admin"},
        {"OK without one asks again, then Cancel",
         [this](ui::Form& d) {
             harness.type(d, QStringLiteral("txtUserName"), QString());
             // The answer is arranged before the click, because the message box opens while the
             // click is still being handled.
             harness.answerNextMessageBox(ui::msgbox::AnswerOK, text(8084));
             harness.click(d, QStringLiteral("cmdOK"));
             // A refused OK must leave the logon open, so that the name can still be entered.
             EXPECT_TRUE(d.isVisible());
             harness.click(d, QStringLiteral("cmdCancel"));
         },
         false, ""},
        {"the close box is Cancel",
         [](ui::Form& d) {
             // A close event takes the way of the window's close box through onQueryUnload, not
             // through the Cancel button's handler.
             QCloseEvent close;
             QCoreApplication::sendEvent(&d, &close);
         },
         false, "MSProjectIntegration"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Registered ahead of runLogin, which returns only when the dialog is done.
        harness.whenShown(QStringLiteral("frmLogin"), c.step);
        QString user = QStringLiteral("MSProjectIntegration");
        QString password;
        EXPECT_EQ(wizard.runLogin(user, password), c.ok);
        if (c.ok) {
            EXPECT_EQ(user, QString::fromLatin1(c.user));
        }
    }
}

TEST_F(VlMSProjectWizDialogs, QuestionAnswersAndItsCloseBox) {
    frmWizard wizard;
    // The shared state points to a wizard that is local to this test, so the pointer is taken back
    // at the end.
    wizardState().window = &wizard;
    const struct {
        const char* name;
        const char* button;  // nullptr: the close box
        bool applyAll;
        int32_t answer;
    } cases[] = {
        {"yes", "Command4", false, mdlMain::kCustomYes},
        {"skip for all", "Command5", true, mdlMain::kCustomSkip},
        {"skip all", "Command1", false, mdlMain::kCustomSkipAll},
        {"closed", nullptr, true, mdlMain::kCustomSkipAll},
    };
    // Only the first case is pictured, with Apply to All unticked.
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        harness.whenShown(QStringLiteral("frmCustomMsgBox"), [&](ui::Form& d) {
            EXPECT_EQ(harness.find<ui::Label>(d, QStringLiteral("lblMessage"))->caption(), QStringLiteral("Task for FEAT1 exists."));
            if (c.applyAll)
                harness.click(d, QStringLiteral("chkApplyAll"));
            if (first)
                wizardtesting::picture(d, QStringLiteral("msprojectwiz-question.png"));
            first = false;
            if (c.button) {
                harness.click(d, QString::fromLatin1(c.button));
            } else {
                QCloseEvent close;
                QCoreApplication::sendEvent(&d, &close);
            }
        });
        // Starts as the opposite of what is expected, so a call that left the variable untouched
        // would fail the check below.
        bool applyAll = !c.applyAll;
        EXPECT_EQ(mdlMain::CustomMsgBox(QStringLiteral("Task for FEAT1 exists."), text(8100), applyAll), c.answer);
        EXPECT_EQ(applyAll, c.applyAll);
    }
    wizardState().window = nullptr;
}

// Follows one log from showing its window to hiding it, checking the bar after each call.
TEST_F(VlMSProjectWizDialogs, ProgressWindowFollowsTheLog) {
    frmWizard wizard;
    ProgressLog& log = wizard.log();
    log.showStatusWindow(true, wizard);
    // The cast is by reference, so a log of another type throws std::bad_cast and the test fails
    // here.
    auto& window = dynamic_cast<clsLog&>(log).window();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isEnabled());
    EXPECT_EQ(window.caption(), text(8100) + text(9965));
    log.status(QStringLiteral("Building the change report..."));
    const struct {
        int32_t call;  // maximum when set, then position
        bool isMaximum;
        int shown;
    } steps[] = {{0, true, 0}, {40, true, 0}, {10, false, 10}, {0, false, 10}, {41, false, 10}, {40, false, 40}};
    // The bar starts with a maximum of 100. A maximum of 0 is ignored and 40 is taken; then 10
    // moves the bar, 0 and 41 are dropped and leave it at 10, and 40, the upper end itself, is
    // accepted.
    for (const auto& s : steps) {
        if (s.isMaximum)
            log.maxProgress(s.call);
        else
            log.position(s.call);
        EXPECT_EQ(window.ProgressBar->value(), s.shown) << s.call;
    }
    EXPECT_EQ(window.ProgressBar->maximum(), 40);
    // The steps ended with a full bar. Moving it back to 20 gives complete() something to do, so
    // the check for 40 afterwards proves that it moved the bar.
    log.position(20);
    EXPECT_EQ(window.lblStatus->caption(), QStringLiteral("Building the change report..."));
    wizardtesting::picture(window, QStringLiteral("msprojectwiz-progress.png"));
    log.complete();
    EXPECT_EQ(window.ProgressBar->value(), 40);
    log.showStatusWindow(false, wizard);
    EXPECT_FALSE(window.isVisible());
}

// The first progress call of a run shows the window before it is asked to; the minimum is
// never below 0, for the caller too.
TEST_F(VlMSProjectWizDialogs, TheFirstProgressCallShowsTheWindow) {
    frmWizard wizard;
    ProgressLog& log = wizard.log();
    // No showStatusWindow(true) goes before this: creating the log is enough to show the window.
    log.status(QStringLiteral("Reading the schedule..."));
    auto& window = dynamic_cast<clsLog&>(log).window();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.lblStatus->caption(), QStringLiteral("Reading the schedule..."));
    const struct {
        int32_t given;
        int32_t kept;
    } minima[] = {{-5, 0}, {3, 3}, {0, 0}};
    for (const auto& m : minima) {
        // A separate variable, because minProgress writes the corrected value back; both it and
        // the bar are compared with the kept value.
        int32_t minimum = m.given;
        log.minProgress(minimum);
        EXPECT_EQ(minimum, m.kept) << m.given;
        EXPECT_EQ(window.ProgressBar->minimum(), m.kept) << m.given;
    }
    log.showStatusWindow(false, wizard);
    EXPECT_FALSE(window.isVisible());
    // 5 lies within the bar's range of 0 to 100, so the call is carried out and not dropped, and
    // still the hidden window stays hidden.
    log.position(5);
    EXPECT_FALSE(window.isVisible());  // only the first call shows it
}

// Every window of the program takes the resource library's font at 9 points.
TEST_F(VlMSProjectWizDialogs, WindowsTakeTheResourceFont) {
    frmWizard wizard;
    wizardState().window = &wizard;
    wizard.load();
    // ASSERT_TRUE returns from this lambda only: a control that is not found ends its own check
    // before the null pointer is used, and the controls after it are still checked.
    const auto expectFont = [this](QWidget& form, const QString& control) {
        const auto* widget = harness.find<QWidget>(form, control);
        ASSERT_TRUE(widget) << control.toStdString();
        EXPECT_EQ(widget->font().family(), QStringLiteral("DejaVu Sans")) << control.toStdString();
        EXPECT_EQ(widget->font().pointSizeF(), 9.0) << control.toStdString();
    };
    for (const char* control : {"cmdNav(3)", "lTrace", "cmbOutlineLevel"})
        expectFont(wizard, QString::fromLatin1(control));
    expectFont(dynamic_cast<clsLog&>(wizard.log()).window(), QStringLiteral("lblStatus"));
    // The font is checked while the logon is open; Cancel then closes it so that runLogin can
    // return.
    harness.whenShown(QStringLiteral("frmLogin"), [&](ui::Form& d) {
        expectFont(d, QStringLiteral("txtUserName"));
        harness.click(d, QStringLiteral("cmdCancel"));
    });
    QString user;
    QString password;
    wizard.runLogin(user, password);
    // Which answer is given does not matter here. The click only ends the question so that
    // CustomMsgBox returns.
    harness.whenShown(QStringLiteral("frmCustomMsgBox"), [&](ui::Form& d) {
        expectFont(d, QStringLiteral("Command4"));
        harness.click(d, QStringLiteral("Command4"));
    });
    bool applyAll = false;
    mdlMain::CustomMsgBox(QStringLiteral("Task for FEAT1 exists."), text(8100), applyAll);
    // The wizard is destroyed when the test ends, while the shared state lives on and must not
    // keep pointing to it.
    wizardState().window = nullptr;
}

}  // namespace
}  // namespace msprojectwiz
