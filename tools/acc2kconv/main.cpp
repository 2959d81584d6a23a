#include "modmain.h"

#include "ui/services.h"
#include "win/process.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    const QApplication app(argc, argv);
    acc2kconv::ModMain modMain(ui::Services::current().messageBoxes(), win::commandLine());
    return modMain.main();
}
