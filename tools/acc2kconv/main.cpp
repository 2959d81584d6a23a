// VlAcc2KConv: its work needs no window; without a display its messages are lines on standard error.

#include "databaseswap.h"
#include "modmain.h"

#include "ui/application.h"
#include "ui/services.h"
#include "ui/unattendedservices.h"
#include "win/process.h"

#include <cstdlib>

namespace {

// The swap's mark of a finished conversion, removed as the process's last step.
QString g_swapped;

void removeSwapMark() {
    if (!g_swapped.isEmpty())
        acc2kconv::databaseswap::endSwap(g_swapped);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Registered first, so it runs after what the run made on its way (the application, the
    // registry's and the object runtime's ends): a kill before it still shows a finished conversion.
    std::atexit(removeSwapMark);
    const std::unique_ptr<QCoreApplication> app = ui::makeApplication(argc, argv);
    ui::UnattendedServices unattended(ui::Services::current());
    ui::Services& services = ui::canShowWindows() ? ui::Services::current() : unattended;
    acc2kconv::ModMain modMain(services.messageBoxes(), win::commandLine());
    modMain.keepSwapMark = true;
    const int code = modMain.main();
    g_swapped = modMain.swapped();
    return code;
}
