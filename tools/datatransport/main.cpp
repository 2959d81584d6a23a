// VlDataTransportWiz: the wizard window; the program ends when the user leaves it.

#include "frmwizard.h"

#include "ui/application.h"

#include <QApplication>

int main(int argc, char** argv) {
    if (!ui::displayAvailableFor(QStringLiteral("VlDataTransportWiz")))
        return ui::kExitNoDisplay;
    QApplication app(argc, argv);
    datatransport::frmWizard window;
    QObject::connect(&window, &ui::Form::unloaded, &app, &QCoreApplication::quit);
    window.showModeless();
    if (!window.isLoaded())
        return 0;
    return app.exec();
}
