// VlDataTransportWiz: the wizard window; the program ends when the user leaves it.

#include "frmwizard.h"

#include "ui/application.h"

#include <QApplication>

namespace {

constexpr int32_t kDatabaseSetupFailed = int32_t(0x8004426A);

// The product's database set-up dialog is not part of this program yet: choosing a destination
// reports that the set-up could not run.
com::Ptr<repository::ProjectFile> noDatabaseSetup(const QString&, int32_t&) {
    throw com::Error(kDatabaseSetupFailed, QStringLiteral("VlProductDialogs"), QStringLiteral("The database set-up dialog is not available."));
}

}  // namespace

int main(int argc, char** argv) {
    if (!ui::displayAvailableFor(QStringLiteral("VlDataTransportWiz")))
        return ui::kExitNoDisplay;
    QApplication app(argc, argv);
    datatransport::frmWizard window(noDatabaseSetup);
    QObject::connect(&window, &ui::Form::unloaded, &app, &QCoreApplication::quit);
    window.showModeless();
    if (!window.isLoaded())
        return 0;
    return app.exec();
}
