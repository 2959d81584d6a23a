// VlReqNameConvWiz: the name conversion wizard; the program ends when its window closes.

#include "frmwizard.h"
#include "modmain.h"

#include "com/error.h"
#include "ui/application.h"
#include "win/interruption.h"

#include <QApplication>

namespace {

constexpr int32_t kCannotCreateObject = 429;
constexpr int kStartFailed = 1;

}  // namespace

int main(int argc, char* argv[]) {
    // Checked before QApplication is constructed, because that constructor aborts the process when
    // no display can be opened.
    if (!ui::displayAvailableFor(QStringLiteral("VlReqNameConvWiz")))
        return ui::kExitNoDisplay;
    QApplication app(argc, argv);
    try {
        // Thrown rather than reported here, so a missing resource library takes the same path as
        // any com::Error from the window.
        if (!reqnameconv::modMain::ResourcesLoaded())
            throw com::Error(kCannotCreateObject, QStringLiteral("VlResourceServices.Resource"), QString());
        reqnameconv::frmWizard window;
        window.showModal();
    } catch (const com::Error& e) {
        reqnameconv::modMain::ReportStartupFailure(e);
        return kStartFailed;
    }
    // Reached after the window has been destroyed, at the end of the try block.
    return win::interruptRequested() ? win::interruptedExitCode() : 0;
}
