// VlCreateProjFromBL: a new project from a baseline folder, through the wizard window; one
// instance per user; the single argument "SKIPDOCS" leaves the document files uncopied.
#include "frmwizard.h"
#include "plainimportcontext.h"
#include "startup.h"

#include "repository/model/application.h"
#include "ui/application.h"
#include "win/singleinstance.h"

#include <QApplication>
#include <QMessageBox>

namespace {

const QString kProgram = QStringLiteral("VlCreateProjFromBL");
// The message that names the install-folder setting and how to store it.
constexpr int32_t kInstallFolderNotSet = 20119;

}  // namespace

int main(int argc, char** argv) {
    // Has to come before QApplication, whose constructor aborts the process when no platform
    // plugin can start.
    if (!ui::displayAvailableFor(kProgram))
        return ui::kExitNoDisplay;
    QApplication app(argc, argv);
    // mid(1) drops the program path, so only real arguments are examined.
    const bool skipDocuments = createprojfrombl::modWizard::SkipDocumentsRequested(app.arguments().mid(1));
    // A named local, so it lives until main returns and covers the whole event loop.
    const win::SingleInstance instance(kProgram);
    if (instance.prevInstance()) {
        QMessageBox::information(nullptr, kProgram, QStringLiteral("Another instance of the Create Project from Baseline application is already running."));
        return 0;
    }
    std::optional<createprojfrombl::modWizard::DriverList> drivers;
    try {
        drivers = createprojfrombl::modWizard::RetrieveDrivers();
        // An empty result is thrown as the same error type a failed read raises, so both end in
        // the one message box and exit code 1. The sum stays negative as an int32_t: the box shows
        // -2147221428.
        if (!drivers)
            throw com::Error(int32_t(0x80040000) + 76, QStringLiteral("ModWizard.RetrieveDrivers"),
                             createprojfrombl::PlainImportContext::programText(kInstallFolderNotSet));
    } catch (const com::Error& error) {
        constexpr int32_t kErrorBox = 20083;
        QMessageBox::information(nullptr, createprojfrombl::PlainImportContext::programText(200),
                                 createprojfrombl::PlainImportContext::programText(
                                     kErrorBox, {QStringLiteral("Modwizard.InitGlobalObjects"), QString::number(error.number()),
                                                 error.description(), QString()}));
        return 1;
    }
    createprojfrombl::frmWizard window(com::makeObject<repository::Application>(), std::move(drivers), skipDocuments);
    QObject::connect(&window, &ui::Form::unloaded, &app, &QCoreApplication::quit);
    window.showModeless();
    // The form can already be unloaded when showModeless() returns. Its quit() then came before
    // the event loop ran and had no effect, so exec() would wait with no window left to end it.
    if (!window.isLoaded())
        return 0;
    return app.exec();
}
