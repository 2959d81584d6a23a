/*
 * Runs the main window and returns 0, or the interruption's exit code if one was requested.
 */
#include "encryption.h"

#include "ui/application.h"
#include "win/interruption.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // Checked before QApplication is built, because its constructor aborts without a usable
    // display.
    if (!ui::displayAvailableFor(QStringLiteral("VlProjectEncryption")))
        return ui::kExitNoDisplay;
    QApplication app(argc, argv);
    projectencryption::encryption window;
    window.showModal();
    return win::interruptRequested() ? win::interruptedExitCode() : 0;
}
