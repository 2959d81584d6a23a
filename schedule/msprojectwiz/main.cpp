// VlMSProjectWiz: the schedule integration wizard. The program lives as long as its window.

#include "frmwizard.h"
#include "mdlmain.h"
#include "runningcopy.h"

#include "ui/application.h"

#include <QApplication>

int main(int argc, char** argv) {
    if (!ui::displayAvailableFor(QStringLiteral("VlMSProjectWiz")))
        return ui::kExitNoDisplay;
    QApplication app(argc, argv);
    const msprojectwiz::RunningCopy copy;
    if (copy.another()) {
        // No server has been started: the first copy comes forward and this one ends.
        copy.bringOtherForward();
        return 0;
    }
    msprojectwiz::mdlMain::Main();
    msprojectwiz::frmWizard window;
    QObject::connect(&window, &ui::Form::unloaded, &app, &QCoreApplication::quit);
    window.showModeless();
    if (!window.isLoaded() || window.ended())
        return 0;
    return app.exec();
}
