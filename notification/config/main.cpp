// VlReqEmailConfig: the change notification's configuration window and
// scheduler. One copy runs per user; a second one ends at once.
#include "notification/config/frmproject.h"
#include "notification/shared/programfolders.h"

#include "ui/application.h"
#include "win/process.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>

int main(int argc, char* argv[]) {
    // The check must precede QApplication, since constructing that without a usable display aborts
    // the process instead of returning an exit code.
    if (!ui::displayAvailableFor(QStringLiteral("VlReqEmailConfig")))
        return ui::kExitNoDisplay;
    QApplication application(argc, argv);
    // The home folder's name keeps users who share one temp folder from blocking each other. The
    // lock is held until main returns.
    QLockFile running(QDir::temp().filePath(QStringLiteral("VlReqEmailConfig-%1.lock").arg(QDir::home().dirName())));
    // Waiting 0 ms makes a second copy give up at once, with a success code.
    if (!running.tryLock(0))
        return 0;
    notification::config::FrmProject window({notification::settingsFolder(),
                                             notification::stateFolder(QStringLiteral("VlReqEmailConfig")),
                                             notification::config::processorPath(win::applicationFolder())});
    QObject::connect(&window, &ui::Form::unloaded, &application, &QApplication::quit);
    window.showModeless();
    return application.exec();
}
