// emailconfig_run <project file> <smtp server> <sender address> <picture file>
// Drives the configuration window as an administrator would, offscreen: the project added
// through Add, its mail settings typed in (SMTP through <smtp server>, hourly) and saved, then
// Start, waiting until the scheduler's processor has run for the project, and Stop. Message
// boxes are lines on standard error (each answered with its default button); the picture of
// the window at the end goes to <picture file>. The settings are the machine-wide ones
// (VL_SETTINGS_DIR), the processor the one beside this program. Exit codes: 0 the settings were
// saved and the project processed, 1 a step failed, 2 usage.
#include "notification/config/frmproject.h"
#include "notification/config/scheduler.h"
#include "notification/shared/processorlock.h"
#include "notification/shared/programfolders.h"
#include "notification/xmlreader/application.h"
#include "notification/xmlreader/project.h"

#include "ui/listview.h"
#include "ui/testing/driverservices.h"
#include "win/process.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

enum ExitCode { kDone = 0, kFailed = 1, kUsage = 2 };
constexpr int kProcessedWithinMs = 60000;

int failed(const char* what) {
    std::fprintf(stderr, "emailconfig_run: %s\n", what);
    return kFailed;
}

int64_t lastNotification(const QString& project) {
    return notification::reader::Application(notification::settingsFolder())
        .getProject(project)
        ->schedule()
        .lastNotificationTime();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 4) {
        std::fputs("usage: emailconfig_run <project file> <smtp server> <sender address> <picture file>\n", stderr);
        return kUsage;
    }
    const QString project = QFileInfo(args[0]).absoluteFilePath();
    const QString emailFile = QFileInfo(project).absoluteDir().filePath(QStringLiteral("email.xml"));

    ui::testing::DriverServices services;
    ui::testing::Harness& harness = services.harness();
    int result = kDone;
    {
        notification::config::FrmProject window({notification::settingsFolder(),
                                                 notification::stateFolder(QStringLiteral("VlReqEmailConfig")),
                                                 notification::config::processorPath(win::applicationFolder())});
        window.showModeless();
        const int before = services.boxesShown();
        harness.services().fileOpen().answer(project);
        harness.click(window, QStringLiteral("cmdAdd"));
        if (window.control<ui::ListView>(QStringLiteral("lvwProjectList"))->itemCount() == 0)
            result = failed("the project was not added");
        if (result == kDone) {
            harness.type(window, QStringLiteral("txtHost"), args[1]);
            harness.type(window, QStringLiteral("txtEMailAddress"), args[2]);
            harness.type(window, QStringLiteral("txtRealName"), QStringLiteral("Change notification"));
            harness.type(window, QStringLiteral("txtInterval"), QStringLiteral("1"));
            harness.click(window, QStringLiteral("cmdSave"));
            if (window.isDirty() || services.boxesShown() > before)
                result = failed("the settings were not saved");
        }
        if (result == kDone) {
            const int64_t saved = lastNotification(project);
            harness.click(window, QStringLiteral("cmdStartStop"));
            if (!window.isSchedulerRunning())
                result = failed("the scheduler did not start");
            else if (!harness.waitFor([&] { return lastNotification(project) > saved && !notification::processorRunning(emailFile); },
                                      kProcessedWithinMs))
                result = failed("the processor did not finish a run for the project");
            if (window.isSchedulerRunning())
                harness.click(window, QStringLiteral("cmdStartStop"));
        }
        if (!ui::testing::Harness::screenshot(window, args[3]))
            result = failed("the picture could not be written");
        window.unload();
    }
    return result;
}
