// VlAcc2KConv: its work needs no window; without a display its messages are lines on standard error.

#include "databaseswap.h"
#include "modmain.h"

#include "ui/application.h"
#include "ui/services.h"
#include "ui/unattendedservices.h"
#include "win/process.h"

int main(int argc, char* argv[]) {
    int code = 0;
    QString swapped;
    {
        const std::unique_ptr<QCoreApplication> app = ui::makeApplication(argc, argv);
        ui::UnattendedServices unattended(ui::Services::current());
        ui::Services& services = ui::canShowWindows() ? ui::Services::current() : unattended;
        acc2kconv::ModMain modMain(services.messageBoxes(), win::commandLine());
        modMain.keepSwapMark = true;
        code = modMain.main();
        swapped = modMain.swapped();
    }
    // The conversion's last trace goes once the application has ended.
    if (!swapped.isEmpty())
        acc2kconv::databaseswap::endSwap(swapped);
    return code;
}
