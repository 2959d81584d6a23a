// refreshconfig_run <tracker user> <tracker password> <repository user> <log file> <picture file>
// Drives the refresh configuration window as an administrator would, offscreen: the tracker's
// logon window and the password dialog answered with the tracker user and password, the first
// listed project enabled through its logon window with the repository user (no password), the
// log file typed in and Save pressed. The settings are the machine-wide ones (VL_SETTINGS_DIR).
// Message boxes are lines on standard error (each answered with its default button); the
// picture of the window at the end goes to <picture file>. Exit codes: 0 saved, 1 a step failed,
// 2 usage.
#include "refresh/config/frmproject.h"

#include "notification/shared/programfolders.h"

#include "ui/form.h"
#include "ui/formevents.h"
#include "ui/listview.h"
#include "ui/testing/harness.h"
#include "ui/unattendedservices.h"

#include <QApplication>

#include <cstdio>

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
    if (args.size() != 5) {
        std::fputs("usage: refreshconfig_run <tracker user> <tracker password> <repository user> <log file> <picture file>\n",
                   stderr);
        return kUsage;
    }
    ui::testing::Harness harness;
    ui::UnattendedServices unattended(harness.services());
    ui::Services* scripted = ui::Services::install(&unattended);
    QObject::disconnect(&ui::FormEvents::instance(), nullptr, &harness, nullptr);
    QObject::connect(&ui::FormEvents::instance(), &ui::FormEvents::waiting, &harness, [&](ui::Form* form) {
        const QString name = form->objectName();
        if (name == QLatin1String("frmDovrelLogon")) {
            harness.type(*form, QStringLiteral("txtUser"), args[0]);
            harness.type(*form, QStringLiteral("txtPassword"), args[1]);
        } else if (name == QLatin1String("DVLogon")) {
            harness.type(*form, QStringLiteral("txtPassword"), args[1]);
        } else if (name == QLatin1String("YLLogon")) {
            harness.type(*form, QStringLiteral("txtUserName"), args[2]);
        } else {
            std::fprintf(stderr, "refreshconfig_run: the window %s was not expected\n", qPrintable(name));
            form->hide();
            return;
        }
        harness.click(*form, QStringLiteral("cmdOK"));
    });

    int result = kSaved;
    {
        refresh::config::FrmProject window(notification::settingsFolder());
        if (!window.start())
            return failed("the logon to the tracker database was not completed");
        const int before = unattended.messageBoxes().linesWritten();
        if (window.control<ui::ListView>(QStringLiteral("lvwProjectList"))->itemCount() == 0)
            result = failed("the tracker database lists no usable project");
        if (result == kSaved) {
            harness.choose(window, QStringLiteral("lvwProjectList"), 0);
            harness.click(window, QStringLiteral("cmdLogin"));
            harness.type(window, QStringLiteral("txtLogFile"), args[3]);
            harness.click(window, QStringLiteral("cmdSave"));
            if (window.isDirty() || unattended.messageBoxes().linesWritten() > before)
                result = failed("the settings were not saved");
        }
        if (!ui::testing::Harness::screenshot(window, args[4]))
            result = failed("the picture could not be written");
        window.unload();
    }
    ui::Services::install(scripted);
    return result;
}
