// VlReqRefreshConfig: the refresh configuration window of one tracker
// database. One copy runs per user; a second one ends at once, silently.
#include "refresh/config/frmproject.h"

#include "notification/shared/programfolders.h"

#include "ui/application.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>

int main(int argc, char* argv[]) {
    if (!ui::displayAvailableFor(QStringLiteral("VlReqRefreshConfig")))
        return ui::kExitNoDisplay;
    QApplication application(argc, argv);
    QLockFile running(QDir::temp().filePath(QStringLiteral("VlReqRefreshConfig-%1.lock").arg(QDir::home().dirName())));
    if (!running.tryLock(0))
        return 0;
    refresh::config::FrmProject window(notification::settingsFolder());
    QObject::connect(&window, &ui::Form::unloaded, &application, &QApplication::quit);
    if (!window.start())
        return 0;
    return application.exec();
}
