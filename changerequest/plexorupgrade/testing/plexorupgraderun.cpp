// plexorupgrade_run <administration project file> <tracker user> <repository user>
// Runs the upgrade as a user would, offscreen: the tracker's logon window answered with the
// tracker user and the password read as one line of standard input, each repository logon
// window with the repository user (no password). The upgrade's report goes to standard output, its message boxes are lines on
// standard error. The exit code is the upgrade's (0 after a complete run, 1 after an error),
// 2 for usage.
#include "program.h"

#include "ui/form.h"
#include "ui/testing/driverservices.h"
#include "ui/testing/formanswers.h"
#include "win/console.h"

#include <QApplication>

#include <cstdio>

namespace {

constexpr int kUsage = 2;

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 3) {
        std::fputs("usage: plexorupgrade_run <administration project file> <tracker user> <repository user>\n"
                   "The tracker password is read from standard input.\n",
                   stderr);
        return kUsage;
    }
    const QString password = win::console::readSecretLine().value_or(QString());
    ui::testing::DriverServices services;
    ui::testing::Harness& harness = services.harness();
    // Every logon window is answered, however many projects ask.
    ui::testing::answerFormsByName(harness, QStringLiteral("plexorupgrade_run"),
                                   {{QStringLiteral("frmDovrelLogon"),
                                     [&](ui::Form& form) {
                                         harness.type(form, QStringLiteral("txtUser"), args[1]);
                                         harness.type(form, QStringLiteral("txtPassword"), password);
                                         harness.click(form, QStringLiteral("cmdOK"));
                                     }},
                                    {QStringLiteral("YLLogon"), [&](ui::Form& form) {
                                         harness.type(form, QStringLiteral("txtUserName"), args[2]);
                                         harness.click(form, QStringLiteral("cmdOK"));
                                     }}});
    return plexorupgrade::run({args[0]});
}
