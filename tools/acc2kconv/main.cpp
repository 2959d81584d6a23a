// VlAcc2KConv: its work needs no window; without a display its messages are lines on standard error.

#include "modmain.h"

#include "ui/application.h"
#include "ui/services.h"
#include "ui/unattendedservices.h"
#include "win/process.h"

int main(int argc, char* argv[]) {
    const std::unique_ptr<QCoreApplication> app = ui::makeApplication(argc, argv);
    ui::UnattendedServices unattended(ui::Services::current());
    ui::Services& services = ui::canShowWindows() ? ui::Services::current() : unattended;
    acc2kconv::ModMain modMain(services.messageBoxes(), win::commandLine());
    return modMain.main();
}
