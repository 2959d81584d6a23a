// VlReqRefreshConfig: the refresh configuration window of one tracker
// database. One copy runs per user; a second one ends at once, silently.
#include "refresh/config/frmproject.h"

#include "notification/shared/programfolders.h"
#include "requiredcomponents.h"

#include "ui/application.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>

#include <array>

namespace {

// What the window creates: texts, the secured settings, the tracker and the repository.
const std::array<common::RequiredComponent, 4> kComponents{{
    {QStringLiteral("VlResourceServices.Resource"), QStringLiteral("VlResourceServices")},
    {QStringLiteral("VlGeneralServices.Restricted"), QStringLiteral("VlGeneralServices")},
    {QStringLiteral("Dovrel.Application2"), QStringLiteral("Dovrel")},
    {QStringLiteral("Veltra40.Application"), QStringLiteral("Veltra")},
}};

}  // namespace

int main(int argc, char* argv[]) {
    if (!ui::displayAvailableFor(QStringLiteral("VlReqRefreshConfig")))
        return ui::kExitNoDisplay;
    QApplication application(argc, argv);
    if (!common::requireComponents(QStringLiteral("VlReqRefreshConfig"), kComponents))
        return common::kExitComponentsNotRegistered;
    QLockFile running(QDir::temp().filePath(QStringLiteral("VlReqRefreshConfig-%1.lock").arg(QDir::home().dirName())));
    if (!running.tryLock(0))
        return 0;
    refresh::config::FrmProject window(notification::settingsFolder());
    QObject::connect(&window, &ui::Form::unloaded, &application, &QApplication::quit);
    if (!window.start())
        return 0;
    return application.exec();
}
