#include "encryption.h"

#include "ui/application.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    if (!ui::displayAvailableFor(QStringLiteral("VlProjectEncryption")))
        return ui::kExitNoDisplay;
    QApplication app(argc, argv);
    projectencryption::encryption window;
    window.showModal();
    return 0;
}
