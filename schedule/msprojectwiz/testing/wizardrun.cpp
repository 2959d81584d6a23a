/*
 * Walks the wizard's window through its steps by clicks, against a scheduling tool and a desktop
 * client in other processes. SetUp resets the state, registers and starts the client and makes the
 * schedule object; start opens rows in it and shows the window. The step helpers then build on
 * each other, as each expects the step that the one before reached, and a wrong step number fails
 * with the texts of the boxes shown. TearDown ends the window first and the client last.
 */
#include "wizardrun.h"

#include "usersettings.h"
#include "wizardfixture.h"
#include "wizardstate.h"

#include "com/activation.h"
#include "com/remote/busycalls.h"
#include "repository/testing/printers.h"
#include "testing/processexit.h"
#include "testing/testmodule.h"
#include "ui/commandbutton.h"
#include "ui/listview.h"
#include "ui/userwindowdirectory.h"
#include "win/registry.h"

#include <QProcess>

#include <chrono>
#include <csignal>

namespace msprojectwiz::wizardtesting {

using namespace std::chrono_literals;

void WizardRun::SetUpTestSuite() { common::testing::registerComponents(); }

void WizardRun::SetUp() {
    resetState();
    // The tool's window is found among the user's windows, as the program finds it.
    harness.services().useWindowDirectory(std::make_unique<ui::UserWindowDirectory>());
    ASSERT_EQ(win::writeString(win::HKEY_CURRENT_USER, modReqMSPrj::settingskey::kApplication, QStringLiteral("LastLoginID"),
                               QStringLiteral("admin")),
              win::ERROR_SUCCESS);
    QProcess registration;
    registration.start(QStringLiteral(VL_DESKTOP_PATH), {QStringLiteral("-RegServer")});
    // The objects below are created by name, so the registering run has to be over, with exit code
    // 0, before the first of them is asked for.
    ASSERT_TRUE(registration.waitForFinished(30000));
    ASSERT_EQ(registration.exitCode(), 0);
    com::createObject(u"Veltra40.GUIApp");
    desktopControl = com::LateBound(com::createObject(u"VlDesktop.Control"));
    schedule = std::make_unique<enginetesting::StandInSchedule>();
}

void WizardRun::TearDown() {
    if (window && !window->ended())
        window->unload();
    window.reset();
    resetState();
    com::setServerBusyTimeout(0ms);
    schedule.reset();
    if (!desktopControl.isNothing()) {
        // The process id is read while the control can still answer; after Quit the object is
        // released and only the id is left to wait on.
        const int32_t pid = desktopControl.get("ProcessId").toLong();
        desktopControl.call("Quit");
        desktopControl = {};
        // A client that is still running after ten seconds is killed, so that it does not live on
        // into the next test.
        if (!testing_env::waitForExit(pid_t(pid), 10s))
            ::kill(pid_t(pid), SIGKILL);
    }
}

void WizardRun::start(const enginetesting::ScheduleRows& rows) {
    schedulePath = schedule->open(rows);
    window = std::make_unique<frmWizard>();
    window->showModeless();
}

void WizardRun::click(const QString& control) { harness.click(*window, control); }

QString WizardRun::navText(int index) {
    return harness.find<ui::CommandButton>(*window, QStringLiteral("cmdNav(%1)").arg(index))->text();
}

bool WizardRun::navEnabled(int index) {
    return harness.find<ui::CommandButton>(*window, QStringLiteral("cmdNav(%1)").arg(index))->isEnabled();
}

QStringList WizardRun::takeBoxes() { return wizardtesting::takeBoxes(harness); }

// A failed ASSERT leaves only this function, so a test that calls it runs on from whatever step
// the window is at.
void WizardRun::chooseFeatures(int nextStep) {
    ASSERT_EQ(window->currentStep(), 3) << takeBoxes().join(u'\n').toStdString();
    harness.choose(*window, QStringLiteral("listReqtype"), QStringLiteral("FEAT: Feature"));
    next();
    ASSERT_EQ(window->currentStep(), nextStep) << takeBoxes().join(u'\n').toStdString();
}

void WizardRun::toTraceList() {
    click(QStringLiteral("optSelAction(2)"));
    next();
    chooseFeatures(4);
}

int WizardRun::traceRowOf(const QString& textStart) {
    auto* list = harness.find<ui::ListView>(*window, QStringLiteral("lTrace"));
    // A missing list ends the loop before its first round and gives -1 as well.
    for (int i = 0; list && i < list->itemCount(); ++i)
        if (list->itemText(i).startsWith(textStart))
            return i;
    return -1;
}

void WizardRun::finishOnTasks(const QString& rows) {
    schedule->control.call("Select", rows);
    click(QStringLiteral("cmdRefresh"));
    next();
}

void WizardRun::toActionStep() {
    next();
    ASSERT_EQ(window->currentStep(), 1) << takeBoxes().join(u'\n').toStdString();
    window->setLocation(model.mainPath());
    // The dialog's answer is scripted before the click, because the click on Browse is what brings
    // the dialog up.
    schedule->control.call("ScriptDialog", schedulePath);
    click(QStringLiteral("cmdBrowseOrNew(0)"));
    ASSERT_EQ(window->txtProjectName(), schedulePath);
    next();
    if (window->currentStep() == 8)
        next();
    ASSERT_EQ(window->currentStep(), 2) << takeBoxes().join(u'\n').toStdString();
}

std::string engineName(const ::testing::TestParamInfo<repository::Engine>& info) {
    return repository::testing::engineLabel(info.param);
}

}  // namespace msprojectwiz::wizardtesting
