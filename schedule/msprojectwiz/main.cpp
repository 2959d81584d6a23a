// VlMSProjectWiz: the schedule integration wizard. The program lives as long as its window.

#include "componentcheck.h"
#include "frmwizard.h"
#include "mdlmain.h"
#include "runningcopy.h"

#include "com/error.h"
#include "ui/application.h"

#include <QApplication>

#include <cstdio>

namespace {

// An error nothing in the program answered (a registry that cannot be read, for one).
constexpr int kExitFailed = 4;

int run(QApplication& app) {
    const msprojectwiz::RunningCopy copy;
    if (copy.another()) {
        // No server has been started: the first copy comes forward and this one ends.
        copy.bringOtherForward();
        return 0;
    }
    if (const QString missing = msprojectwiz::unregisteredComponents(QCoreApplication::applicationDirPath()); !missing.isEmpty()) {
        std::fputs(missing.toLocal8Bit().constData(), stderr);
        return msprojectwiz::kExitComponentsNotRegistered;
    }
    msprojectwiz::mdlMain::Main();
    msprojectwiz::frmWizard window;
    QObject::connect(&window, &ui::Form::unloaded, &app, &QCoreApplication::quit);
    window.showModeless();
    if (!window.isLoaded() || window.ended())
        return 0;
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (!ui::displayAvailableFor(QStringLiteral("VlMSProjectWiz")))
        return ui::kExitNoDisplay;
    QApplication app(argc, argv);
    try {
        return run(app);
    } catch (const com::Error& e) {
        std::fprintf(stderr, "VlMSProjectWiz: %s (%d)\n", e.description().toLocal8Bit().constData(), int(e.number()));
        return kExitFailed;
    }
}
