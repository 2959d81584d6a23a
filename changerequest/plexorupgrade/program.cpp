#include "program.h"

#include "upgrade.h"
#include "upgrademodule.h"

#include "com/error.h"
#include "ui/services.h"
#include "vb/errobject.h"

namespace plexorupgrade {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

void showError(const com::Error& error) {
    vb::err().clear();
    ui::Services::current().messageBoxes().show(QString::number(error.number()) + QStringLiteral(": ") + error.description());
}

}  // namespace

QString helpText() {
    return QStringLiteral("PlexorUpgrade") + text(22109) + kCrLf + kCrLf + text(22107) + kCrLf + text(22108) + kCrLf + kCrLf
           + text(22104);
}

int run(const QStringList& argv, const UpgradeConsole& console) {
    try {
        const QString first = argv.value(0).toLower();
        if (!argv.isEmpty() && (first == QLatin1String("help") || first == QLatin1String("/?"))) {
            console.print(helpText());
            console.wait();
            return 0;
        }
        if (argv.size() != 1)
            raiseOwn("Entry", "Main", 22007);
        Upgrade(console).upgrade(argv.front());
        return 0;
    } catch (const com::Error& error) {
        showError(error);
        return 1;
    }
}

}  // namespace plexorupgrade
