/*
 * Runs the command line of the upgrade and turns its outcome into an exit code. A request for help
 * is answered first; then the number of arguments, the file and the display are checked in that
 * order, and Upgrade does the work. Refusals and failures alike arrive as com::Error at the one
 * catch in run, which shows them and returns 1.
 */
#include "program.h"

#include "upgrade.h"
#include "upgrademodule.h"

#include "errornumber.h"

#include "com/error.h"
#include "ui/application.h"
#include "ui/services.h"
#include "vb/errobject.h"

#include <QFileInfo>

namespace plexorupgrade {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

// In a message box, or on standard error where no window can be shown.
void showError(const com::Error& error, const UpgradeConsole& console) {
    vb::err().clear();
    const QString shown = common::errorNumberText(error.number()) + QStringLiteral(": ") + error.description();
    if (ui::canShowWindows())
        ui::Services::current().messageBoxes().show(shown);
    else
        console.error(shown);
}

}  // namespace

QString helpText() {
    return QStringLiteral("PlexorUpgrade") + text(22109) + kCrLf + kCrLf + text(22107) + kCrLf + text(22108) + kCrLf + kCrLf
           + text(22104);
}

int run(const QStringList& argv, const UpgradeConsole& console) {
    try {
        const QString first = argv.value(0).toLower();
        // Tested before the arguments are counted, so help followed by a file still prints the
        // help.
        if (!argv.isEmpty() && (first == QLatin1String("help") || first == QLatin1String("/?"))) {
            console.print(helpText());
            console.wait();
            return 0;
        }
        if (argv.size() != 1)
            raiseOwn("Entry", "Main", 22007);
        if (!QFileInfo(argv.front()).isFile())
            raiseOwn("Entry", "Main", 22018, argv.front());
        if (!ui::canShowWindows())
            raiseOwn("Entry", "Main", 22017);  // the logons are windows
        Upgrade(console).upgrade(argv.front());
        return 0;
    } catch (const com::Error& error) {
        showError(error, console);
        return 1;
    }
}

}  // namespace plexorupgrade
