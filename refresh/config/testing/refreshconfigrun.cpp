// refreshconfig_run <tracker user> <repository user> <log file> <picture file>
// Drives the refresh configuration window as an administrator would, offscreen: the tracker's
// logon window and the password dialog answered with the tracker user and the password read as
// one line of standard input, the first
// listed project enabled through its logon window with the repository user (no password), the
// log file typed in and Save pressed. The settings are the machine-wide ones (VL_SETTINGS_DIR).
// Message boxes are lines on standard error (each answered with its default button); the
// picture of the window at the end goes to <picture file>. Exit codes: 0 saved, 1 a step failed,
// 2 usage.
#include "refresh/config/frmproject.h"

#include "notification/shared/programfolders.h"

#include "ui/form.h"
#include "ui/listview.h"
#include "ui/testing/driverservices.h"
#include "ui/testing/formanswers.h"
#include "win/console.h"

#include <QApplication>

#include <cstdio>
#include <utility>
#include <vector>

namespace {

enum ExitCode { kSaved = 0, kFailed = 1, kUsage = 2 };

int failed(const char* what) {
    std::fprintf(stderr, "refreshconfig_run: %s\n", what);
    return kFailed;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 4) {
        std::fputs("usage: refreshconfig_run <tracker user> <repository user> <log file> <picture file>\n"
                   "The tracker password is read from standard input.\n",
                   stderr);
        return kUsage;
    }
    const QString password = win::console::readSecretLine().value_or(QString());
    ui::testing::DriverServices services;
    ui::testing::Harness& harness = services.harness();
    const auto typedThenOk = [&harness](std::vector<std::pair<QString, QString>> boxes) {
        return [&harness, boxes](ui::Form& form) {
            for (const auto& [box, text] : boxes)
                harness.type(form, box, text);
            harness.click(form, QStringLiteral("cmdOK"));
        };
    };
    ui::testing::answerFormsByName(
        harness, QStringLiteral("refreshconfig_run"),
        {{QStringLiteral("frmDovrelLogon"), typedThenOk({{QStringLiteral("txtUser"), args[0]}, {QStringLiteral("txtPassword"), password}})},
         {QStringLiteral("DVLogon"), typedThenOk({{QStringLiteral("txtPassword"), password}})},
         {QStringLiteral("YLLogon"), typedThenOk({{QStringLiteral("txtUserName"), args[1]}})}});

    int result = kSaved;
    {
        refresh::config::FrmProject window(notification::settingsFolder());
        const bool started = window.start();
        const int before = services.boxesShown();
        if (!started)
            result = failed("the logon to the tracker database was not completed");
        else if (window.control<ui::ListView>(QStringLiteral("lvwProjectList"))->itemCount() == 0)
            result = failed("the tracker database lists no usable project");
        if (result == kSaved) {
            harness.choose(window, QStringLiteral("lvwProjectList"), 0);
            harness.click(window, QStringLiteral("cmdLogin"));
            harness.type(window, QStringLiteral("txtLogFile"), args[2]);
            harness.click(window, QStringLiteral("cmdSave"));
            if (window.isDirty() || services.boxesShown() > before)
                result = failed("the settings were not saved");
        }
        if (started) {
            if (!ui::testing::Harness::screenshot(window, args[3]))
                result = failed("the picture could not be written");
            window.unload();
        }
    }
    return result;
}
